// GamePopupMgr: the popups of the live events above the windows, with the stack of open popup numbers
// (ePOPUP_NUMBER); an empty stack means no popup is open. Created on first use as a child of GameManager.
#pragma once

#include <vector>

#include "engine/node.h"

namespace dorvy {

class GamePopupMgr : public engine::Layer {
 public:
  // Popup numbers used by the start-up.
  static constexpr int kPopupMagicPassStart = 4;
  static constexpr int kPopupConfigGift = 13;
  static constexpr int kPopupAppUpdate = 15;
  static constexpr int kPopupNotice = 16;

  // The one popup manager, added to GameManager at z 30000 on first use; null without a GameManager.
  static GamePopupMgr* getShareGamePopupMgr();

  ~GamePopupMgr() override;
  const std::vector<int>& openPopups() const { return stack_; }
  bool isEmpty() const { return stack_.empty(); }
  int topPopup() const { return stack_.empty() ? 0 : stack_.back(); }
  // The back key: the top popup closes. False when none is open.
  bool fnBackKey();
  void fnGamePopupFirebaseConfigGift(int version, int kind1, int count1, int kind2, int count2, int titleText,
                                     int bodyText);
  void fnGamePopupAppUpdate();
  void fnGamePopupMagicPassStart(bool show);
  // The notice, opened once in place of the first screen; kind is the screen that follows it.
  void fnGamePopupNotice(int kind);
  // A rewarded video offered by that popup finished: its own completion runs, then it closes, except the daily
  // video event (10) and the booster-for-video popup (18), which stay open.
  void fnCompleteWatchRewardADS(int popup);
  // Closes the top popup; the update popup's closing continues the start-up.
  void closeTop();

 private:
  void push(int popup);
  std::vector<int> stack_;
};

}  // namespace dorvy
