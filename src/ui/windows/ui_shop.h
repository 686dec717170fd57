// UIShop: the coin window. A panel slides in from the right over a dark screen, shows the player's coins and offers
// 100 coins for a rewarded video (reward type 2, paid and stored by the game core when the host reports the video
// watched). The HUD's shop and coin buttons, the options and the coin-priced offers open it over whatever is open;
// the back key closes it. Built on the first opening and kept for the run.
#pragma once

#include <string>

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/ui_base.h"

namespace dorvy {

class UIShop : public UIBase {
 public:
  static constexpr int kVideoRewardType = 2;

  UIShop() : UIBase("UIShop") {}

  bool UITouchBegan(const engine::Touch&) override { return false; }
  void UITouchEnded(const engine::Touch&) override {}
  void setShow(bool show) override { setShow_ShopUI(show); }
  BackKeyPlace backKeyPlace() const override { return BackKeyPlace::kShop; }
  void update(engine::Seconds dt) override;

  // True slides the panel in from the right edge (again, when it is open); false slides it out and hides.
  void setShow_ShopUI(bool show);
  // Video and close buttons: releases only, ignored during the slide-in.
  void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  void UIAction_End() { busy_ = false; }
  void UIMissionAction_End() { setVisible(false); }

  // The coin label's text for a count, and its scale (smaller from a million on).
  static std::string coinText(int coins);
  static float coinScale(int coins) { return coins >= 1000000 ? 0.7f : 1.0f; }

  bool isBusy() const { return busy_; }
  engine::ui::Button* videoButton() const { return videoButton_.get(); }
  engine::ui::Button* closeButton() const { return closeButton_.get(); }
  engine::Label* coinLabel() const { return coinLabel_.get(); }
  engine::Node* panel() const { return panel_.get(); }

 private:
  void initUI();

  bool busy_ = true;
  bool built_ = false;
  engine::Handle<engine::Sprite> dim_, panel_, plate_;
  engine::Handle<engine::Label> coinLabel_;
  engine::Handle<engine::ui::Button> closeButton_, videoButton_;
};

}  // namespace dorvy
