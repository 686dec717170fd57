// GamePopupButlerExplicate: what the butler's streak gives. Three pillars for the three steps of won stages in a
// row, each with the basket the butler brings at that step, and a check mark over the player's current step. The
// first showing ever ends with the HUD's butler button flying in.
#pragma once

#include "engine/ui/widget.h"
#include "popups/game_popup_base.h"

namespace dorvy {

class GamePopupButlerExplicate : public GamePopupBase {
 public:
  static constexpr int kTitleText = 191, kDescriptionText = 193, kOkText = 91;
  static constexpr float kGrowTime = 0.8f;

  void fnInit() override;
  void setVisible(bool show) override;
  // Both buttons close on release, even while the board still grows.
  void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  void fnOpenAction();
  void fnCloseAction() {}

  engine::Node* panel() const { return panel_.get(); }
  engine::Node* okButton() const { return buttons_[0].get(); }
  // The check mark over pillar n (1..3); null when its picture is missing.
  engine::Node* check(int n) const { return n >= 1 && n <= 3 ? checks_[n - 1].get() : nullptr; }
  bool firstShowing() const { return firstShowing_; }

 private:
  engine::Handle<engine::Node> panel_;
  engine::Handle<engine::Node> checks_[3];
  bool firstShowing_ = false;
};

}  // namespace dorvy
