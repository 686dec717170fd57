// UIAskReview: a three-page window that asks whether the player likes the game, then offers the store's review
// page or a support mail. The window manager creates it hidden and closes it on the back key; nothing in the game
// opens it.
#pragma once

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/ui_base.h"

namespace dorvy {

class UIAskReview : public UIBase {
 public:
  static constexpr int kAsk = 0, kRate = 1, kMail = 2;

  UIAskReview() : UIBase("UIAskReview") {}

  bool UITouchBegan(const engine::Touch&) override { return false; }
  void UITouchEnded(const engine::Touch&) override {}
  void setShow(bool show) override { setShow_AskReviewUI(show, page_); }
  BackKeyPlace backKeyPlace() const override { return BackKeyPlace::kRateRequest; }

  // Show slides the panel in from the left on the page; hide slides it back out.
  void setShow_AskReviewUI(bool show, int page);
  void setting_Page(int page);
  void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);

  engine::Node* getParent_Review() const { return parentReview_.get(); }
  void setParent_Review(engine::Node* n) { parentReview_ = n; }
  int page() const { return page_; }
  bool isOpening() const { return opening_; }
  engine::ui::Button* closeButton() const { return closeButton_.get(); }
  engine::ui::Button* actionButton() const { return actionButton_.get(); }
  engine::Label* titleLabel() const { return title_.get(); }
  engine::Label* messageLabel() const { return message_.get(); }

 private:
  void initUI();

  bool opening_ = true;
  bool built_ = false;
  int page_ = 0;
  engine::Handle<engine::Node> parentReview_;
  engine::Handle<engine::Sprite> dim_, panel_, logo_, stars_, mail_;
  engine::Handle<engine::ui::Button> closeButton_, actionButton_;
  engine::Handle<engine::Label> title_, closeCaption_, actionCaption_, message_;
};

}  // namespace dorvy
