// UIStageNewWnd: a second stage screen in the lobby's style: a night reef with glowing dots, pulsing stars and
// turning twinkles, and a balloon fish that bobs up and down with the otter riding below it. Nothing in the game
// creates it; its widgets are built before its first showing.
#pragma once

#include <array>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "ui/ui_base.h"

namespace dorvy {

class UIStageNewWnd : public UIBase {
 public:
  UIStageNewWnd() : UIBase("UIStageNewWnd") {}

  bool UITouchBegan(const engine::Touch&) override { return false; }
  void UITouchEnded(const engine::Touch&) override {}
  void setShow(bool show) override { setShow_NewStageUI(show); }

  void initUI();
  void setShow_NewStageUI(bool show);
  void BalloonActionControll(bool move);
  void Make_ShapeAction();
  void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);

  bool isBuilt() const { return built_; }
  engine::Sprite* balloon() const { return balloon_.get(); }
  engine::Sprite* star(int i) const { return stars_[i].get(); }
  engine::Sprite* twinkle(int i) const { return twinkles_[i].get(); }
  engine::SkeletonAnimation* character() const { return character_.get(); }
  engine::Vec2 balloonRest() const;

 private:
  void Init_BackAnimation();
  // A star's cycle: after `delay` it pops to `peak`, wobbles, rests for `hold` and shrinks away.
  static engine::Action make_StarAction(float delay, float peak, float hold);
  // A twinkle's cycle with a rest of `hold` before it shrinks; the sky cycle builds its twinkles with no rest.
  static engine::Action make_TwinkleAction(float delay, float peak, float hold);

  bool built_ = false;
  bool music_ = false;
  engine::Handle<engine::Sprite> background_, basket_, balloon_;
  engine::Handle<engine::ui::Button> startButton_;
  std::array<engine::Handle<engine::Sprite>, 7> dots_;
  std::array<engine::Handle<engine::Sprite>, 3> stars_, twinkles_;
  engine::Handle<engine::SkeletonAnimation> character_;
};

}  // namespace dorvy
