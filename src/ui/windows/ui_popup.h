// UIPopup: the small ask-for-video window. Context 0 offers 100 coins for a rewarded video (the lobby's video-jewel
// button opens it); context 1 tells that the bubble gun is not charged yet and only closes. It pops in over a dark
// screen after hiding the other windows; the HUD pays the coins when the host reports the video watched (reward
// type 3). Built on the first opening and kept for the run; the last context is kept between openings.
#pragma once

#include <string>

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/ui_base.h"

namespace dorvy {

class UIPopup : public UIBase {
 public:
  static constexpr int kVideoRewardType = 3;

  UIPopup() : UIBase("UIPopup") {}

  bool UITouchBegan(const engine::Touch&) override { return false; }
  void UITouchEnded(const engine::Touch&) override {}
  void setShow(bool show) override { setShow_AskADsUI(show, context_); }
  BackKeyPlace backKeyPlace() const override { return BackKeyPlace::kAskVideo; }
  void update(engine::Seconds dt) override;

  // Opens for a context (0 coins for a video, 1 the bubble-gun notice) or closes with the shrink.
  void setShow_AskADsUI(bool show, int context);
  // Stores the context and shows the widgets of context 0 or 1; any other keeps the last layout.
  void setting_UI(int context);
  void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  void UIAction_End() { busy_ = false; }
  void UIMissionAction_End() { setVisible(false); }

  // The watch label and the title are smaller in the languages whose words run long.
  static float captionScale(const std::string& languageCode);

  int context() const { return context_; }
  bool isBusy() const { return busy_; }
  engine::ui::Button* mainButton() const { return mainButton_.get(); }
  engine::ui::Button* closeButton() const { return closeButton_.get(); }
  engine::Label* coinLabel() const { return coinCount_.get(); }
  engine::Label* titleLabel() const { return title_.get(); }
  engine::Sprite* panel() const { return panel_.get(); }

 private:
  void initUI();

  int context_ = 0;
  bool busy_ = true;
  bool built_ = false;
  float scale_ = 1;
  engine::Handle<engine::Sprite> dim_, panel_, plate_, bigCoin_, badge_;
  engine::Handle<engine::Label> coinCount_, amount_, message0_, message1_, watch_, closeText_, title_;
  engine::Handle<engine::ui::Button> mainButton_, closeButton_;
};

}  // namespace dorvy
