// GamePopupPiggyBank and its guide. The bank collects coins from won stages up to 7000 and never pays out; the
// popup shows the pig with its count and a gauge with boxes at 3000 and 7000. When the bank has grown since the
// count the player last saw, the gauge and the count run up to the content, each box passed on the way bounces
// once, and the status text moves on. The guide explains the bank; both its buttons lead back to the bank.
#pragma once

#include "engine/ui/widget.h"
#include "popups/game_popup_base.h"

namespace engine {
class Label;
class ProgressTimer;
}  // namespace engine

namespace dorvy {

namespace piggy_bank {
inline constexpr int kHalf = 3000;
inline constexpr int kFull = 7000;
// The status text of a count: below 3000, up to 6999, full.
int statusText(int count);
// True when the bank has passed a mark since the count last shown: the popup has news to show.
bool crossedMark(int content, int shown);
}  // namespace piggy_bank

class GamePopupPiggyBank : public GamePopupBase {
 public:
  static constexpr float kSlideTime = 0.7f;
  static constexpr float kStepEvery = 0.05f;

  GamePopupPiggyBank();
  ~GamePopupPiggyBank() override;
  void fnInit() override;
  void setVisible(bool show) override;
  void CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  float fnOpenAction();
  float fnCloseAction();
  void actionCoinUp();
  // The bank closes by its close button and the back key only; no separate exit button is made.
  void createExitBtn() {}

  int displayed() const { return displayed_; }
  bool firstShowing() const { return firstShowing_; }
  engine::Node* guideButton() const { return buttons_[0].get(); }
  engine::Node* container() const { return container_.get(); }
  engine::ProgressTimer* gaugeBar() const;
  engine::Label* statusLabel() const;
  engine::Label* countLabel() const;

 private:
  void update(float dt) override;
  void bounce(engine::Node* box);

  engine::Handle<engine::Node> container_, gauge_, status_, count_, halfBox_, fullBox_;
  int displayed_ = 0;
  int step_ = 0;
  float elapsed_ = 0;
  bool counting_ = false;
  bool halfBounced_ = false, fullBounced_ = false;
  bool pressed_ = false;
  bool firstShowing_ = false;
};

class GamePopupPiggyBankGuide : public GamePopupBase {
 public:
  void fnInit() override;
  void setVisible(bool show) override;
  void CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  float fnOpenAction();
  float fnCloseAction();

  engine::Node* okButton() const { return buttons_[0].get(); }

 private:
  engine::Handle<engine::Node> container_;
};

}  // namespace dorvy
