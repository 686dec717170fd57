// UINeedHeart: the lives window. It offers one more heart for 200 coins or for a rewarded video and counts down to
// the next free heart (one every 30 minutes, all five back 2.5 hours after the stored stamp). Nothing in the game
// creates it. Its video orders a reward of its own (one heart), so it can never pay another window's reward.
#pragma once

#include <cstdint>
#include <string>

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/ui_base.h"

namespace dorvy {

class UINeedHeart : public UIBase {
 public:
  static constexpr int kHeartPrice = 200;
  // The reward type of its video: one heart.
  static constexpr int kVideoRewardType = 10;
  // After a bought heart: nothing, retry the failed stage, start the selected stage; other values open the full
  // mission window.
  static constexpr int kContextNone = 0, kContextRetry = 10000, kContextStart = 10001;

  UINeedHeart() : UIBase("UINeedHeart") {}

  bool UITouchBegan(const engine::Touch&) override { return false; }
  void UITouchEnded(const engine::Touch&) override {}
  void setShow(bool show) override { setShow_NeedHeartUI(show, context_); }
  BackKeyPlace backKeyPlace() const override { return BackKeyPlace::kLives; }
  void update(engine::Seconds dt) override;

  void setShow_NeedHeartUI(bool show, int context);
  void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  void setting_Mission() {}
  // The video's heart has been paid by the game core: the window closes.
  void End_Show_ADs();

  // The timer's text for the seconds since the heart stamp: the time to the next heart, "Full!" once all are back.
  static std::string timerText(std::int64_t elapsed);

  int context() const { return context_; }
  bool isOpening() const { return opening_; }
  engine::ui::Button* coinButton() const { return coinButton_.get(); }
  engine::ui::Button* videoButton() const { return videoButton_.get(); }
  engine::ui::Button* closeButton() const { return closeButton_.get(); }
  engine::Label* timerLabel() const { return timer_.get(); }

 private:
  void initUI();
  void afterBoughtHeart();

  bool opening_ = true;
  bool built_ = false;
  int context_ = 0;
  engine::Handle<engine::Sprite> dim_, panel_;
  engine::Handle<engine::ui::Button> coinButton_, videoButton_, closeButton_;
  engine::Handle<engine::Label> timer_;
};

}  // namespace dorvy
