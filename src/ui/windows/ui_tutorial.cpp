#include "ui/windows/ui_tutorial.h"

#include "app/game_manager.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "ui/windows/window_kit.h"
#include "ui/windows/window_look.h"

namespace dorvy {
namespace {
constexpr int kTitleText = 28, kBodyText = 57, kPlayText = 91;
constexpr engine::Color4B kTitleColour{204, 112, 21, 255};

// The first step of each topic: a swap of two cells, or (tap) a press on the first, and when to clear.
struct Script {
  int a, b, c, d;
  bool tap;
  float clearAfter;  // 0: the topic has a second step
};
constexpr Script kScripts[UITutorial::kTopicCount] = {
    {4, 5, 4, 4, false, 2.0f}, {4, 5, 4, 4, false, 0}, {3, 5, 4, 5, false, 0}, {4, 5, 4, 4, false, 4},
    {5, 5, 5, 4, false, 4},    {4, 5, 4, 4, false, 0}, {3, 4, 4, 4, false, 2}, {5, 5, 4, 5, false, 0},
    {5, 5, 5, 4, false, 2},    {4, 4, 5, 4, false, 2}, {4, 5, 4, 4, false, 2}, {4, 5, 4, 4, false, 3},
    {4, 5, 4, 4, false, 2},    {4, 5, 4, 4, false, 2}, {4, 5, 4, 4, false, 2}, {4, 4, 4, 3, false, 5},
    {4, 4, 4, 3, false, 2},    {4, 4, 4, 3, false, 5}, {5, 3, 5, 2, false, 3}, {4, 4, 4, 4, true, 3},
    {6, 4, 5, 4, false, 3},    {6, 4, 5, 4, false, 3}, {6, 3, 5, 3, false, 3}, {4, 5, 4, 4, false, 3},
    {4, 5, 4, 5, true, 3},     {4, 5, 4, 4, false, 2}, {5, 3, 5, 4, false, 2}, {5, 3, 5, 4, false, 2},
};
}  // namespace

void UITutorial::initUI() {
  built_ = true;
  scale_ = look::fitScale(50, 100);
  setScale(scale_);
  const engine::Director& d = engine::Director::get();
  const engine::Vec2 o = d.visibleOrigin();
  const engine::Size v = d.visibleSize();
  if (auto dim = kit::dim(114)) {
    dim->setPosition((o + engine::Vec2{v.width / 2, v.height / 2}) * (1 / scale_));
    dim_ = addChild(std::move(dim));
  }
  auto panel = kit::frame("ui_tutorial.png");
  if (!panel) panel = engine::Sprite::create();
  panel->setPosition(v.width / 2, v.height / 2);
  engine::Sprite* p = addChild(std::move(panel));
  panel_ = p;
  const engine::Size size = p->contentSize();
  if (auto t = look::label(look::text(kTitleText), 40, {300, 80})) {
    t->setOverflow(engine::LabelOverflow::Shrink);
    t->setTextColor(kTitleColour);
    t->setPosition(size.width / 2, size.height - 45);
    p->addChild(std::move(t), 1);
  }
  if (auto t = look::label(look::text(kBodyText), 30, {430, 140})) {
    t->setOverflow(engine::LabelOverflow::Shrink);
    t->setTextColor({120, 80, 40, 255});
    t->setPosition(size.width / 2, 190);
    p->addChild(std::move(t), 1);
  }
  auto play =
      look::button("bt_play.png", [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { touchEvent(s, t); });
  play->setPressedActionEnabled(true);
  play->setPosition(size.width / 2, 65);
  play->setScale(0.9f);
  if (auto l = look::label(look::text(kPlayText), 40, {300, 80})) {
    l->setOverflow(engine::LabelOverflow::Shrink);
    l->enableOutline({40, 90, 20, 255}, 2);
    l->setPosition(play->contentSize().width / 2, play->contentSize().height / 2);
    play->addChild(std::move(l), 3);
  }
  playButton_ = p->addChild(std::move(play), 2);
}

void UITutorial::setShow_TutorialUI(bool show, int) {
  if (!built_) initUI();
  const engine::Director& d = engine::Director::get();
  const engine::Vec2 o = d.visibleOrigin();
  const engine::Size v = d.visibleSize();
  const engine::Vec2 left{(o.x - v.width / 2) / scale_, (o.y + v.height / 2) / scale_};
  engine::Sprite* p = panel_.get();
  if (show) {
    if (p) {
      p->stopAllActions();
      p->setPosition(left);
      kit::burst(p, "Particles/UI_effect.plist", {p->contentSize().width / 2, p->contentSize().height / 2}, -1);
    }
    // Prepared and left hidden: the stage goes on at once.
    busy_ = false;
    return;
  }
  if (demo_) demo_->stopScripts();
  if (p) {
    p->stopAllActions();
    p->setPosition(v.width / 2, v.height / 2);
    p->run(engine::easeSineOut(engine::moveTo(0.5f, left)));
  }
  stopAllActions();
  run(engine::sequence(engine::delay(0.5f), engine::call([this] { UIMissionAction_End(); })));
}

void UITutorial::UIMissionAction_End() {
  if (demo_) demo_->ClearMap();
  busy_ = false;
  if (GameManager* gm = GameManager::_sm_SharedGameManager) gm->StartItem_Maker();
  setVisible(false);
}

void UITutorial::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || !isVisible() || busy_) return;
  engine::ui::Button* play = playButton_.get();
  if (sender && sender == play && play->isVisible()) setShow_TutorialUI(false, 0);
}

void UITutorial::MakePuzzle_tutorial(int) {
  if (engine::Sprite* p = panel_.get()) p->stopAllActions();
  if (demo_) demo_->ClearMap();
  busy_ = false;
  setVisible(false);
}

void UITutorial::Init_Action() {
  if (engine::Sprite* d = dim_.get()) d->setVisible(false);
}

void UITutorial::Delete_Sprite(engine::Node* node) {
  if (node && node->parent()) node->removeFromParent();
}

void UITutorial::PlaySound_DelayTime() {
  if (GameManager* gm = GameManager::_sm_SharedGameManager) gm->PlaySound_Effect_Sound("sound/Box_get_reward");
}

void UITutorial::later(float seconds, void (UITutorial::*step)()) {
  run(engine::sequence(engine::delay(seconds), engine::call([this, step] { (this->*step)(); })));
}

void UITutorial::hintTopic(int topic) {
  if (!demo_ || topic < 0 || topic >= kTopicCount) return;
  const Script& s = kScripts[topic];
  if (s.tap) {
    demo_->Tutorial_TouchHand(s.a, s.b);
  } else {
    demo_->Tutorial_MoveHand(s.a, s.b, s.c, s.d);
  }
}

void UITutorial::playSimpleTopic(int topic) {
  if (!demo_ || topic < 0 || topic >= kTopicCount) return;
  const Script& s = kScripts[topic];
  if (s.tap) {
    demo_->Tutorial_Touched(s.a, s.b);
  } else {
    demo_->Tutorial_MoveBlock(s.a, s.b, s.c, s.d);
  }
  if (s.clearAfter > 0) clear_tutorial(s.clearAfter);
}

void UITutorial::Tutorial_Map_Match_3_Block() {
  if (!demo_) return;
  demo_->Tutorial_MoveBlock(4, 5, 4, 4);
  clear_tutorial(2.0f);
}

void UITutorial::Tutorial_Map_Rocket_1() {
  if (!demo_) return;
  demo_->Tutorial_MoveBlock(4, 5, 4, 4);
  later(2, &UITutorial::Tutorial_Map_Rocket_2);
  run(engine::sequence(engine::delay(1.6f), engine::call([this] {
                         if (demo_) demo_->Tutorial_TouchHand(4, 4);
                       })));
}

void UITutorial::Tutorial_Map_Rocket_2() {
  if (!demo_) return;
  demo_->Tutorial_Touched(4, 4);
  clear_tutorial(3);
}

void UITutorial::Tutorial_Map_Bomb_1() {
  if (!demo_) return;
  demo_->Tutorial_MoveBlock(3, 5, 4, 5);
  later(2, &UITutorial::Tutorial_Map_Bomb_2);
  run(engine::sequence(engine::delay(1.6f), engine::call([this] {
                         if (demo_) demo_->Tutorial_MoveHand(4, 4, 4, 3);
                       })));
}

void UITutorial::Tutorial_Map_Bomb_2() {
  if (!demo_) return;
  demo_->Tutorial_MoveBlock(4, 4, 4, 3);
  clear_tutorial(3);
}

void UITutorial::Tutorial_Map_PowerfulBomb_1() { playSimpleTopic(kPowerfulBomb); }
void UITutorial::Tutorial_Map_Tile_Crash() { playSimpleTopic(kTileCrash); }

void UITutorial::Tutorial_Map_Equal_1() {
  if (!demo_) return;
  demo_->Tutorial_MoveBlock(4, 5, 4, 4);
  later(2, &UITutorial::Tutorial_Map_Equal_2);
  run(engine::sequence(engine::delay(1.6f), engine::call([this] {
                         if (demo_) demo_->Tutorial_MoveHand(4, 4, 4, 3);
                       })));
}

void UITutorial::Tutorial_Map_Equal_2() {
  if (!demo_) return;
  demo_->Tutorial_MoveBlock(4, 4, 4, 3);
  clear_tutorial(3);
}

void UITutorial::Tutorial_Map_Missile_1() {
  if (!demo_) return;
  demo_->Tutorial_MoveBlock(5, 5, 4, 5);
  run(engine::sequence(engine::delay(1.6f), engine::call([this] {
                         if (demo_) demo_->Tutorial_MoveHand(4, 4, 4, 3);
                       }),
                       engine::delay(0.4f), engine::call([this] { Tutorial_Map_Missile_2(); })));
}

void UITutorial::Tutorial_Map_Missile_2() {
  if (!demo_) return;
  demo_->Tutorial_MoveBlock(4, 4, 4, 3);
  clear_tutorial(4);
}

void UITutorial::clear_tutorial(float after) {
  if (!demo_) return;
  run(engine::sequence(engine::delay(after), engine::call([this] {
                         if (!demo_) return;
                         demo_->ClearMap();
                         later(1.5f, &UITutorial::remake_tutorial);
                       })));
}

void UITutorial::remake_tutorial() {
  if (demo_) demo_->Remake_Game();
}

}  // namespace dorvy
