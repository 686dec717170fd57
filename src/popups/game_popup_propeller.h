// GamePopupPropeller: the day's propeller event. The day's title and a countdown to midnight, a large picture of
// what is to be collected on a pulsing glow, the gauge with the count against the target and the reward at its
// end, the description and a play button. Opened in three views: normal (play and close), the first showing
// (close only) and the claim view (no buttons), which fills the gauge, pays the reward once and closes.
#pragma once

#include <cstdint>

#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/widget.h"
#include "popups/game_popup_base.h"

namespace dorvy {

struct tagPROPELLEREVENTDATA;
struct tagPROPELLERUSERDATA;

class GamePopupPropeller : public GamePopupBase {
 public:
  static constexpr int kTitleText = 201, kDescriptionText = 202, kPlayText = 134;
  static constexpr float kSlideTime = 0.5f;
  static constexpr float kClaimSecondsPerPercent = 0.02f;
  static constexpr float kClaimHold = 1;

  GamePopupPropeller();

  void fnInit() override;
  // The manager's hide and the back key.
  void setVisible(bool show) override { setVisible(show, false, false); }
  virtual void setVisible(bool show, bool claim, bool noPlay);
  void fnTick(float dt);
  void CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);

  void fnBigIconImgChange();
  void fnRewardSetting();
  void fnLabelSetting();
  void fnGageSetting(bool claim);
  void fnOpenAction();
  void fnCloseAction() {}
  // The end of the claim: pays the day's reward unless it was taken already, marks it taken and closes.
  void fnRewardAction();
  void fnBigIconEffect(engine::Sprite* streak);

  bool claimView() const { return claim_; }
  engine::Node* playButton() const { return buttons_[0].get(); }
  engine::ProgressTimer* gauge() const { return gauge_.get(); }
  engine::Label* countLabel() const { return count_.get(); }
  engine::Label* timerLabel() const { return timer_.get(); }
  engine::Sprite* bigPicture() const { return bigIcon_.get(); }
  engine::Sprite* glow() const { return glow_.get(); }
  engine::Sprite* rewardPicture() const { return reward_.get(); }
  int shineStreaks() const;

 private:
  void close();
  void buildShine(engine::Sprite* picture);
  void runStreak(engine::Sprite* streak, float wait, bool first);

  const tagPROPELLEREVENTDATA* row_ = nullptr;
  const tagPROPELLERUSERDATA* day_ = nullptr;
  bool claim_ = false;
  int target_ = 0;
  int glowAngle_ = 0;
  std::int32_t dayEnd_ = 0;  // the midnight of the day on show
  engine::Handle<engine::Node> titlePlate_, timerPlate_, gaugeFrame_;
  engine::Handle<engine::Label> title_, timer_, count_, description_;
  engine::Handle<engine::ProgressTimer> gauge_;
  engine::Handle<engine::Sprite> bigIcon_, glow_, gaugeIcon_, reward_, shine_;
};

}  // namespace dorvy
