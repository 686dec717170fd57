// UIAskLeaveGame: asks the player to confirm giving up the stage. In retry mode giving up costs one heart and the
// stage starts again; in leave mode the lobby returns. Nothing in the game creates it.
#pragma once

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/ui_base.h"

namespace dorvy {

class UIAskLeaveGame : public UIBase {
 public:
  UIAskLeaveGame() : UIBase("UIAskLeaveGame") {}

  bool UITouchBegan(const engine::Touch&) override { return false; }
  void UITouchEnded(const engine::Touch&) override {}
  void setShow(bool show) override { setShow_AskLeaveGameUI(show, retry_); }
  BackKeyPlace backKeyPlace() const override { return BackKeyPlace::kLeaveStage; }

  // Show hides the other windows and slides the panel in from the left; hide drops it down and out.
  void setShow_AskLeaveGameUI(bool show, bool retry);
  void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  void setting_Mission() {}

  bool isOpening() const { return opening_; }
  bool isRetry() const { return retry_; }
  engine::ui::Button* cancelButton() const { return cancelButton_.get(); }
  engine::ui::Button* confirmButton() const { return confirmButton_.get(); }

 private:
  void initUI();
  void confirm();

  bool opening_ = true;
  bool built_ = false;
  bool retry_ = false;
  engine::Handle<engine::Sprite> dim_, panel_;
  engine::Handle<engine::ui::Button> cancelButton_, confirmButton_;
};

}  // namespace dorvy
