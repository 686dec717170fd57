// GamePopupMgr: owns the live-event popups above every window. A popup is created when it opens, stacked by its
// popup number (ePOPUP_NUMBER, 0 meaning none), laid over the others in stack order and removed when it has hidden.
// Only the top popup's buttons act; while any popup is stacked the HUD and the board take no touches.
// Created on first use as a child of GameManager at z 30000.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/node.h"

namespace dorvy {

class GamePopupBase;
class GamePopupButlerExplicate;

class GamePopupMgr : public engine::Layer {
 public:
  // Popup numbers.
  static constexpr int kPopupMagicPass = 1;
  static constexpr int kPopupMagicPassGuide = 2;
  static constexpr int kPopupMagicPassStart = 4;
  static constexpr int kPopupPropeller = 5;
  static constexpr int kPopupPropellerFail = 7;
  static constexpr int kPopupPiggyBank = 8;
  static constexpr int kPopupPiggyBankGuide = 9;
  static constexpr int kPopupADSEvent = 10;
  static constexpr int kPopupButlerExplicate = 11;
  static constexpr int kPopupButlerFail = 12;
  static constexpr int kPopupConfigGift = 13;
  static constexpr int kPopupAppUpdate = 15;
  static constexpr int kPopupCeiling = 16;
  static constexpr int kPopupCeilingGuide = 17;
  static constexpr int kPopupBoosterADS = 18;
  static constexpr int kPopupNotic = 19;
  static constexpr int kManagerZ = 30000;

  // The one popup manager, added to GameManager at z 30000 on first use; null without a GameManager.
  static GamePopupMgr* getShareGamePopupMgr();

  GamePopupMgr();
  ~GamePopupMgr() override;

  // ---- The stack ----------------------------------------------------------------------------------------------------
  const std::vector<int>& openPopups() const { return stack_; }
  bool isEmpty() const { return stack_.empty(); }
  int topPopup() const { return stack_.empty() ? 0 : stack_.back(); }
  bool isOpen(int number) const;
  // The popup of a number while it exists; null otherwise.
  GamePopupBase* popup(int number) const;

  // ---- Openers ------------------------------------------------------------------------------------------------------
  void fnGamePopupMagicPassStart(bool show);
  void fnGamePopupFirebaseConfigGift(int version, int kind1, int count1, int kind2, int count2, int titleText,
                                     int bodyText);
  void fnGamePopupAppUpdate();
  // The stage is left with a butler streak or an unfinished propeller day running: the loss is shown first.
  void fnGamePopupButlerFail(bool show);
  void fnGamePopupPropellerFail(bool show);
  void fnGamePopupBoosterADS(int stage);
  // The notice, opened once in place of the first screen; viewType is the screen that follows it.
  void fnGamePopupNotic(int viewType);
  void fnGamePopupNotice(int viewType) { fnGamePopupNotic(viewType); }
  // The lobby's event popups, each opened beside its own popup.
  void fnGamePopupMagicPass(bool show);
  // The season pass guide, over the season pass window (game_popup_magic_pass.cpp, like the window's opener).
  void fnGamePopupMagicPassGuide(bool show);
  void fnGamePopupPropeller(bool show, bool claim, bool noPlay);
  void fnGamePopupADSEvent(bool show);
  void fnGamePopupPiggyBank(bool show);
  void fnGamePopupPiggyBankGuide(bool show);
  void fnGamePopupButlerExplicate(bool show);
  // The endless mode's reward gauge and its one-time introduction (game_popup_mgr_daily.cpp, with the propeller and
  // butler openers).
  void fnGamePopupCeiling(bool show);
  void fnGamePopupCeilingGuide(bool show);

  // ---- Closing and the stack order ----------------------------------------------------------------------------------
  // Asks an open popup to hide; a number that is not open only refreshes the order.
  void fnClosePopup(int number);
  // A popup has hidden: its number leaves the stack at once and, unless kept, the popup leaves the scene (it is
  // freed at the end of the step).
  void fnReleasePopup(int number, bool videoFlag, bool keep);
  // Local z by stack position, touch only for the top, global z 1000 for all.
  void fnZOrderValue();
  // The back key: true when a popup took it.
  bool fnBackKey();
  // A rewarded video asked for by a popup has paid.
  void fnCompleteWatchRewardADS(int number);
  void fnTick(float dt);
  void fnAllClosePopup();
  void fnOutSideTocuhClose(engine::Vec2, int);
  void fnCoinUpdate() {}
  void fnPopupDestroy();
  // Older name: closes the top popup.
  void closeTop() { fnBackKey(); }

  bool getRewardPass() const { return rewardPass_; }
  void setRewardPass(bool on) { rewardPass_ = on; }
  // The butler explanation popup as held under its number (null when not made); the setter only replaces what is
  // held and leaves the scene and the stack alone.
  GamePopupButlerExplicate* getGamePopupButlerExplicate() const;
  void setGamePopupButlerExplicate(GamePopupButlerExplicate* popup);

  // The common opening: does nothing when the number is already on top or its popup is closing; creates the popup
  // when missing, runs show on it and stacks the number only when the popup is visible afterwards. A popup that
  // refused to show is removed again.
  template <class T>
  T* openPopup(int number, const std::function<void(T&)>& show);
  // Shows the popup (made on first use) or closes it, for the kinds whose show takes no arguments.
  template <class T>
  void showOrClose(bool show, int number) {
    if (!show) return fnClosePopup(number);
    openPopup<T>(number, [](T& p) { p.setVisible(true); });
  }

 private:
  GamePopupBase* adopt(int number, std::unique_ptr<GamePopupBase> created);
  void stackShown(int number, GamePopupBase* shown);
  // The hide form of each popup kind.
  void hide(int number, GamePopupBase* shown);

  std::vector<int> stack_;
  std::map<int, engine::Handle<GamePopupBase>> popups_;
  bool rewardPass_ = false;
};

template <class T>
T* GamePopupMgr::openPopup(int number, const std::function<void(T&)>& show) {
  if (topPopup() == number) return nullptr;
  GamePopupBase* existing = popup(number);
  if (!existing) existing = adopt(number, std::make_unique<T>());
  auto* typed = dynamic_cast<T*>(existing);
  if (!typed || typed->getCloseAction()) return nullptr;
  show(*typed);
  stackShown(number, typed);
  return isOpen(number) ? typed : nullptr;
}

}  // namespace dorvy
