// The endless mode's reward gauge. GamePopupCeiling shows the gauge of the reward being earned with a button to the
// next stage or, while earned rewards wait, a full gauge with a claim button that pays them one at a time: pay,
// let the reward fly, open again with the next. GamePopupCeilingGuide introduces the endless mode once, in place of
// the first stage start window after the last numbered stage.
#pragma once

#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/widget.h"
#include "popups/game_popup_base.h"

namespace dorvy {

struct tagCEILINGREWARDDATA;

class GamePopupCeiling : public GamePopupBase {
 public:
  static constexpr int kTitleText = 246, kDescriptionText = 247, kPlayText = 134, kClaimText = 174;
  static constexpr float kSlideTime = 0.5f;
  static constexpr float kReopenPause = 0.3f;  // after the reward's flight

  void fnInit() override;
  void setVisible(bool show) override;
  void CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  void fnOpenAction();
  void fnGageAndRewardSetting();
  // Pays the oldest waiting reward, then hides and opens again once its flight has landed.
  void CBGageFull();
  // Fills the gauge in the popup with the clear still pending: the bar runs from the old count to the new one,
  // then the reward is claimed. The lobby's gauge does this filling in play; this is the popup's own way.
  void CBGageUpdateAction();
  static constexpr float kFillTime = 0.5f, kFullPause = 0.5f;
  void fnCloseAction() {}

  int waiting() const { return waiting_; }
  engine::Node* mainButton() const { return buttons_[0].get(); }
  engine::ProgressTimer* gauge() const { return gauge_.get(); }
  engine::Label* countLabel() const { return count_.get(); }
  engine::Sprite* rewardPicture() const { return reward_.get(); }

 private:
  void close();

  const tagCEILINGREWARDDATA* row_ = nullptr;
  int waiting_ = 0;
  engine::Handle<engine::Node> titlePlate_, gaugeFrame_, picture_;
  engine::Handle<engine::Label> description_;
  engine::Handle<engine::ProgressTimer> gauge_;
  engine::Handle<engine::Label> count_;
  engine::Handle<engine::Sprite> reward_;
};

class GamePopupCeilingGuide : public GamePopupBase {
 public:
  static constexpr int kTitleText = 246, kDescriptionText = 248, kPlayText = 91;

  void fnInit() override;
  void setVisible(bool show) override;
  // Either button opens the stage start window and closes the guide.
  void CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  void fnOpenAction() {}
  void fnCloseAction() {}

  engine::Node* playButton() const { return buttons_[0].get(); }
};

}  // namespace dorvy
