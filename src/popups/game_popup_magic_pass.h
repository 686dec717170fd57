// GamePopupMagicPass: the season pass window (popup 1). A term runs for fixed dates; within it the player climbs a
// ladder of steps, one per level, each reached by clearing a number of stages and each with a free and a gold
// reward to collect here. The window shows the term's remaining time, the level with its progress gauge, the
// player's coins and the ladder as a list of rows (GamePopupMagicPassItem). Steps reached since the last look are
// played by the level-up production (game_popup_magic_pass_levelup.cpp) before the player may act.
//
// Built by the popup manager on each opening and destroyed on closing; only GameData and UserSaveData keep what it
// did. Closing with its close button may open one follow-up popup or window.
#pragma once

#include <string>
#include <vector>

#include "core/game_data_records.h"
#include "engine/plist.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "popups/game_popup_base.h"

namespace dorvy {

class GamePopupMagicPassItem;

class GamePopupMagicPass : public GamePopupBase {
 public:
  // The board slides in from above for this long; buttons wait for it.
  static constexpr float kOpenTime = 0.7f;
  // The board shrinks away and comes back around a collection in this long.
  static constexpr float kBoardTime = 0.3f;
  // The level-up production starts this long after the window is shown.
  static constexpr float kProductionDelay = 2.4f;
  static constexpr int kTimeDaysText = 171, kTimeClockText = 172, kStatusText = 181, kTitleText = 180;
  // The countdown's width on the time box, design units.
  static constexpr float kTimeWidth = 77;

  GamePopupMagicPass();
  ~GamePopupMagicPass() override;

  void fnInit() override;
  void setVisible(bool show) override;
  virtual bool getLevelUpPD() const { return levelUpPD_; }
  virtual void setLevelUpPD(bool on) { levelUpPD_ = on; }

  float fnOpenAction();
  void fnCloseAction() {}
  void fnInfoUpdate();
  void fnCoinUpdate();
  void fnTick(float dt);
  void CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  // Hides (false) or brings back (true) the board around a reward collection.
  void CBGetItemPD(bool show);

  // ---- The level-up production (game_popup_magic_pass_levelup.cpp) ------------------------------------------------
  void CBProductionStart();
  void CBProductionStep2();
  void CBProductionStep3();
  void CBLineLockEffect(engine::Vec2 world);

  // ---- Texts, as pure functions of their numbers -------------------------------------------------------------------
  // The countdown for the seconds left: days and hours from a day on, else hours, minutes and seconds.
  static std::string timeText(long long remaining);
  // The coin count with separators, and the scale it is drawn at.
  static std::string coinText(int coins);
  static float coinScale(int coins);

  // ---- What the rows and the tests look at --------------------------------------------------------------------------
  const std::vector<engine::Handle<GamePopupMagicPassItem>>& rows() const { return rows_; }
  // The row of a step order; null when the ladder has none.
  GamePopupMagicPassItem* rowOf(int order) const;
  tagMAGIC_PASS_REWARD* currentStep() const { return current_; }
  bool firstOpen() const { return firstOpen_; }
  engine::Node* guideButton() const { return guide_.get(); }
  engine::ProgressTimer* gauge() const { return gauge_.get(); }
  engine::Label* gaugeText() const { return gaugeText_.get(); }
  engine::Label* levelText() const { return levelText_.get(); }
  engine::Label* timeLabel() const { return timeText_.get(); }
  engine::Label* coinLabel() const { return coinText_.get(); }
  engine::Sprite* board() const { return board_.get(); }

 private:
  // Centres the row of a step order (nothing when the ladder has no such row); animated over `seconds` unless 0.
  void centreRow(int order, float seconds);
  void showStep(const tagMAGIC_PASS_REWARD& step);
  void updateRows(int mark, bool firstOpen);
  // Opens, after a close by the close button, the first follow-up that applies.
  void followUp();
  engine::Vec2 design(engine::Vec2 p) const;
  float restScale() const;
  // The level-up flight of CBProductionStart towards a row; `extraDelay` is variant A's pause before it flies.
  void levelUpFlight(GamePopupMagicPassItem* target, float extraDelay);
  // The production stops where it stands: the buttons work again.
  void endProduction();

  engine::Handle<engine::Sprite> board_, coinPanel_, levelBadge_, badgeGlow_, statusCheck_;
  engine::Handle<engine::Label> coinText_, gaugeText_, levelText_, timeText_, statusText_;
  engine::Handle<engine::Node> guide_;
  engine::Handle<engine::ProgressTimer> gauge_;
  engine::Handle<engine::ui::ListView> list_;
  std::vector<engine::Handle<GamePopupMagicPassItem>> rows_;
  tagMAGIC_PASS_PERIOD* term_ = nullptr;
  tagMAGIC_PASS_REWARD* current_ = nullptr;
  engine::ValueMap levelUpParticle_;
  bool levelUpPD_ = false;
  bool firstOpen_ = false;
  bool listLive_ = true;
};

}  // namespace dorvy
