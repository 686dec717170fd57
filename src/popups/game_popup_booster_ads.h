// GamePopupBoosterADS: between the stage start window and a stage above 10. It offers a free start booster for a
// rewarded video: after the video a roulette runs over the three boosters and stops on one drawn at random, which is
// stored as the coming stage's video booster. Closing, Play or the back key start the stage. A video reported
// after the popup has closed comes too late for that stage: its booster goes to the player's stock instead.
#pragma once

#include "engine/ui/widget.h"
#include "popups/game_popup_base.h"

namespace engine {
class Label;
}

namespace dorvy {

class GamePopupBoosterADS : public GamePopupBase {
 public:
  // Roulette timing, seconds: the first steps, the moment the slowdown begins, the slowdown factor per step.
  static constexpr float kFastStep = 0.05f;
  static constexpr float kStopAfter = 0.6f;
  static constexpr float kSlowdown = 1.7f;
  static constexpr int kStepsAfterStop = 5;

  GamePopupBoosterADS();
  ~GamePopupBoosterADS() override;
  void fnInit() override;
  using GamePopupBase::setVisible;
  void setVisible(bool show, int stage);
  void CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  void fnCompleteWatchRewardADS() override;
  // The report of a video started from a popup that has closed since: one start booster drawn at random into the
  // stock, flown to the HUD; nothing unless the host has a video of ours outstanding.
  static void fnCompleteWithoutPopup();
  void fnBackKeyPress();
  float fnOpenAction();
  float fnCloseAction();
  void fnGetBoosterItemPDStart();
  void fnGetBoosterItemPDStop() { stopping_ = true; }
  void fnGetBoosterItemPDFinish();

  int stage() const { return stage_; }
  int highlighted() const { return highlighted_; }
  int target() const { return target_; }
  bool rouletteDone() const { return done_; }
  engine::Node* playButton() const { return buttons_[2].get(); }
  engine::Node* watchButton() const { return buttons_[3].get(); }

 private:
  // Closes and starts the stage.
  void closeAndPlay();
  engine::Vec2 design(engine::Vec2 p) const;
  float iconScale(engine::Node* icon) const;

  engine::Handle<engine::Node> plate_, frame_, cover_, text_;
  engine::Handle<engine::Node> icons_[3];
  int highlighted_ = 0;
  int target_ = 0;
  int stepsLeft_ = kStepsAfterStop;
  int stage_ = 0;
  float stepDelay_ = 0;
  bool stopping_ = false;
  bool done_ = false;
};

}  // namespace dorvy
