// The warnings before a stage is given up, on one cream board: a title, a picture of what would be lost beside a
// description, a keep-playing button and a give-up button (the close mark). GamePopupPropellerFail speaks for
// today's propeller reward, GamePopupButlerFail for the butler's streak. Keep playing (or the back key) closes the
// warning and play goes on; give up goes on to the butler's warning or the failure result.
#pragma once

#include <string>

#include "engine/sprite.h"
#include "engine/ui/widget.h"
#include "popups/game_popup_base.h"

namespace dorvy {

class GamePopupStageLoss : public GamePopupBase {
 public:
  static constexpr int kTitleText = 225, kKeepText = 94;
  static constexpr float kPictureSide = 140;  // the picture fits a square of this side

  void CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  void fnOpenAction() {}
  void fnCloseAction() {}

  engine::Node* panel() const { return panel_.get(); }
  engine::Node* keepButton() const { return buttons_[0].get(); }
  engine::Node* giveUpButton() const { return getCloseBtn(); }
  engine::Sprite* picture() const { return picture_.get(); }

 protected:
  // Builds the board with the description of the text index.
  void buildPanel(int descriptionText);
  // Puts the frame (none for an empty name) beside the description, in place of the one before.
  void setPicture(const std::string& frameName);
  virtual void giveUp() = 0;

 private:
  engine::Handle<engine::Node> panel_;
  engine::Handle<engine::Sprite> picture_;
};

class GamePopupPropellerFail : public GamePopupStageLoss {
 public:
  static constexpr int kDescriptionText = 226;
  void fnInit() override { buildPanel(kDescriptionText); }
  // Shows only while today's reward is still to be won; otherwise the butler's warning stands in when a streak
  // runs.
  void setVisible(bool show) override;

 private:
  void giveUp() override;
};

class GamePopupButlerFail : public GamePopupStageLoss {
 public:
  static constexpr int kDescriptionText = 194;
  void fnInit() override { buildPanel(kDescriptionText); }
  void setVisible(bool show) override;
  // The picture of a butler step; empty outside 1..3.
  static std::string stepPicture(int step);

 private:
  // Ends the streak: the stage's propeller count is dropped, the step goes back to 0 and the failure shows.
  void giveUp() override;
};

}  // namespace dorvy
