/*
 * Runs a prize wheel over the lobby: it opens, spins once, stores the prize and lets a rewarded
 * video pay it a second time before the prize flies off. Opening leads after a short delay to the
 * Play button, then Play_Roulette, End_Roulette, getReward and pay; closing ends in
 * UIMissionAction_End, which hides the window and hands the lobby its buttons back. The flag
 * actionPlay_ drops touches and outside closing during the opening and the spin. won_ and doubled_
 * carry the result from the spin to the closing flight, so opening has to reset them. The wheel's
 * final angle alone decides the prize, so the spin's angles, segmentAt and segmentPoint must be
 * changed together.
 */
#include "ui/windows/ui_daily_gift.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "app/game_texts.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_kit.h"
#include "ui/windows/window_look.h"

namespace dorvy {
namespace {
constexpr int kTitleText = 103, kVideoText = 104, kSpinText = 134;
constexpr engine::Color4B kOutline{193, 108, 41, 255};
// Distances from the wheel's middle: the counts sit on a smaller circle than the icons.
constexpr float kIconRadius = 190, kCountRadius = 130;
constexpr float kPi = 3.14159265f;
constexpr int kPrizeZ = 100500;
// The dimming behind the wheel, as dark as the other windows' over the lobby.
constexpr std::uint8_t kShadeOpacity = 165;
// Seconds from the start of the prize's flight to the lobby until the show ends.
constexpr float kPrizeLanding = 2.6f;

UIManager* windows() { return UIManager::_sm_SharedUIManager; }
void setShown(engine::Node* n, bool on) {
  if (n) n->setVisible(on);
}
// Makes an outlined label that shrinks its font to stay in its box. The box starts at 450 by 80
// and callers narrow it to their button or ribbon; the result can be null, which they check.
std::unique_ptr<engine::Label> caption(int text, float size) {
  auto l = look::label(look::text(text), size, {450, 80});
  if (l) {
    l->setOverflow(engine::LabelOverflow::Shrink);
    l->enableOutline(kOutline, 2);
  }
  return l;
}
}  // namespace

// Turns the wheel's resting angle into the segment under the pointer. The cast drops the half
// degree and the double remainder brings negative angles into 0 to 359, so 3712.5 becomes 3712,
// then 112, which is segment 0. Only the exact resting angles are listed: 22 has no case of its
// own and reaches segment 6 through the default, as does any angle between the stops.
int UIDailyGift::segmentAt(float degrees) {
  const int a = ((static_cast<int>(degrees) % 360) + 360) % 360;
  switch (a) {
    case 112:
      return 0;
    case 157:
      return 1;
    case 202:
      return 2;
    case 247:
      return 3;
    case 292:
      return 4;
    case 337:
      return 5;
    case 67:
      return 7;
    default:
      return 6;
  }
}

// Gives a segment's middle in the wheel's own coordinates, which start at its lower left corner.
// Segment 0 lies at 22.5 degrees, and subtracting the offset mirrors it through the centre, to the
// left and slightly down. Segment 6, at 292.5 degrees, lands just left of the top, so a turn of
// 22.5 degrees brings it under the pointer, in step with segmentAt.
engine::Vec2 UIDailyGift::segmentPoint(int i, float radius) const {
  const engine::Sprite* w = wheel_.get();
  const engine::Vec2 c = w ? engine::Vec2{w->contentSize().width / 2, w->contentSize().height / 2} : engine::Vec2{};
  const float t = (45.0f * static_cast<float>(i) + 22.5f) * kPi / 180;
  return c - engine::Vec2{radius * std::cos(t), radius * std::sin(t)};
}

// Builds the nodes once, on the first call of setShow_DailyRewardUI. Positions that change during
// play are set again on each opening, so a new place for the title, the close button or the lower
// buttons has to be entered there too.
void UIDailyGift::initUI() {
  built_ = true;
  const engine::Vec2 centre = look::visibleCentre();
  auto listener = [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { touchEvent(s, t); };
  auto backdrop = look::button("back_white.png", listener);
  backdrop->setScale(14);
  // Fully transparent, but still a touch target: a tap anywhere on it can start the spin.
  backdrop->setOpacity(0);
  backdrop->setColor({0, 0, 0});
  backdrop->setPosition(centre);
  backdrop_ = addChild(std::move(backdrop));
  // What the backdrop shows; the button is its touch.
  if (auto shade = kit::dim(0)) shade_ = addChild(std::move(shade));
  kit::burst(this, "Particles/default_effect_1.plist", centre - engine::Vec2{0, 100}, 0);
  kit::burst(this, "Particles/default_effect_2.plist", centre - engine::Vec2{0, 100}, 0);
  auto contentNode = engine::Node::create();
  contentNode->setPosition(centre);
  engine::Node* content = addChild(std::move(contentNode), 1);
  content_ = content;

  // The video and spin buttons share one place and take turns: spin before the wheel has turned,
  // video after.
  auto video = look::button("popup_bt.png", listener);
  video->setPosition(0, -500);
  video->setVisible(false);
  const engine::Size vs = video->contentSize();
  if (auto l = caption(kVideoText, 40)) {
    l->setDimensions(280, 80);
    l->setPosition(vs.width / 2 + 40, vs.height / 2 + 5);
    video->addChild(std::move(l), 1);
  }
  if (auto badge = kit::frame("ui_3_free.png")) {
    badge->setPosition(vs.width / 2 - 130, vs.height / 2);
    badge->run(kit::wiggle());
    video->addChild(std::move(badge), 3);
  }
  videoButton_ = content->addChild(std::move(video), 2);
  auto spin = look::button("bt_play.png", listener);
  spin->setPosition(0, -500);
  if (auto l = caption(kSpinText, 50)) {
    l->setDimensions(spin->contentSize().width - 60, 80);
    l->setPosition(spin->contentSize().width / 2, spin->contentSize().height / 2);
    spin->addChild(std::move(l), 1);
  }
  spinButton_ = content->addChild(std::move(spin), 2);
  if (auto top = kit::frame("roulette_top.png")) {
    top->setPosition(0, 500);
    content->addChild(std::move(top), 1);
  }
  GameCalls* gm = game();
  const std::string code = gm ? gm->texts().getLanguageCode() : std::string();
  // Titles in these languages start from a smaller font. The codes carry their region where the
  // game's do, so a plain "es" or "pt" would not match.
  const bool longWords =
      code == "de" || code == "es_419" || code == "fr" || code == "it" || code == "pt_BR" || code == "ru";
  if (auto t = caption(kTitleText, longWords ? 32 : 45)) {
    t->setDimensions(400, 80);
    t->setPosition(0, 505);
    title_ = content->addChild(std::move(t), 2);
  }
  auto close = look::button("comm_x.png", listener);
  close->setPosition(300, 500);
  closeButton_ = content->addChild(std::move(close), 2);
  auto boardSprite = kit::frame("roulette_00.png");
  // An empty sprite stands in for a lost picture, because the wheel, the pointer and the prizes
  // hang on this node.
  if (!boardSprite) boardSprite = engine::Sprite::create();
  engine::Sprite* b = content->addChild(std::move(boardSprite), 1);
  board_ = b;
  const engine::Vec2 bm{b->contentSize().width / 2, b->contentSize().height / 2};
  auto wheelSprite = kit::frame("roulette_01.png");
  if (!wheelSprite) wheelSprite = engine::Sprite::create();
  wheelSprite->setPosition(bm);
  engine::Sprite* w = b->addChild(std::move(wheelSprite), 1);
  wheel_ = w;
  if (auto p = kit::frame("roulette_02.png")) {
    // The anchor at the top edge is also the pivot, so the pointer swings from its upper end.
    p->setAnchorPoint({0.5f, 1});
    p->setPosition(bm.x, b->contentSize().height + 20);
    pointer_ = b->addChild(std::move(p), 2);
  }
  for (int i = 0; i < kSegments; ++i) {
    if (auto icon = kit::frame(kPrizes[i].icon)) icons_[i] = w->addChild(std::move(icon), 2);
    if (auto l = look::numberLabel("+" + std::to_string(kPrizes[i].count), 30)) {
      l->enableOutline({90, 90, 90, 255}, 2);
      counts_[i] = w->addChild(std::move(l), 3);
    }
  }
  content->setScale(look::fitScale(50, 100));
}

void UIDailyGift::placeSegments() {
  for (int i = 0; i < kSegments; ++i) {
    // Turns each icon to stand upright when its segment is at the top: segment 6 gets -382.5, the
    // same as -22.5, which the wheel's 22.5 degrees cancel out.
    const float turn = -112.5f - 45.0f * static_cast<float>(i);
    if (engine::Sprite* icon = icons_[i].get()) {
      icon->setPosition(segmentPoint(i, kIconRadius));
      icon->setRotation(turn);
      icon->setVisible(true);
    }
    if (engine::Label* l = counts_[i].get()) l->setPosition(segmentPoint(i, kCountRadius));
  }
  keepCountsUpright();
}

void UIDailyGift::keepCountsUpright() {
  // The counts turn against the wheel, so each reads level on screen wherever its segment is.
  const engine::Sprite* w = wheel_.get();
  // A child's rotation adds to its parent's, so the negated wheel angle leaves a sum of zero.
  const float against = w ? -w->rotation() : 0;
  for (auto& count : counts_) {
    if (engine::Label* l = count.get()) l->setRotation(against);
  }
}

// Closing from outside is ignored while the window is opening or the wheel turns, so a spin is not
// cut off before its prize is stored.
void UIDailyGift::setShow(bool show) {
  if (show) {
    setShow_DailyRewardUI(true);
  } else if (!actionPlay_ && isVisible()) {
    setShow_DailyRewardUI(false);
  }
}

// Opening puts back all that the last closing moved, faded or shrank; closing plays the leaving
// moves and leaves the hiding to UIMissionAction_End.
void UIDailyGift::setShow_DailyRewardUI(bool show) {
  if (!built_) initUI();
  if (show) {
    // Held until UIAction_Bubble_Start runs 0.7 seconds later, so touches during the opening do
    // nothing.
    actionPlay_ = true;
    won_ = kNone;
    doubled_ = false;
    placeSegments();
    if (engine::Sprite* b = shade_.get()) b->run(engine::fadeTo(0.2f, kShadeOpacity));
    for (engine::Node* n : std::initializer_list<engine::Node*>{title_.get(), closeButton_.get(), board_.get()}) {
      if (!n) continue;
      // A leaving move still running from the last closing would go on pulling these nodes away
      // from the places set below.
      n->stopAllActions();
      n->setOpacity(255);
      n->setScale(1);
    }
    if (engine::Node* t = title_.get()) t->setPosition(0, 505);
    if (engine::Node* c = closeButton_.get()) c->setPosition(300, 500);
    if (engine::Sprite* b = board_.get()) b->setPosition(0, 0);
    if (engine::Sprite* w = wheel_.get()) w->setRotation(0);
    setShown(spinButton_.get(), false);
    setShown(videoButton_.get(), false);
    // The lobby's Stage button sits under the wheel's Play: it leaves with the lobby's other buttons, as for the
    // other windows over the lobby, and comes back when the wheel closes.
    UIManager* ui = windows();
    if (UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr) hud->setting_Mode(UIMainHud::kModeWindowOverLobby);
    setVisible(true);
    schedule([this](engine::Seconds dt) { tick_for_Roulette(dt); }, "roulette");
    run(engine::sequence(engine::delay(0.7f), engine::call([this] { UIAction_Bubble_Start(); })));
    return;
  }
  actionPlay_ = false;
  // Drops the window's own waiting calls, the automatic close among them. It must come before the
  // delayed hiding is queued below, or it would cancel that as well.
  stopAllActions();
  if (engine::Sprite* b = shade_.get()) b->run(engine::fadeOut(0.2f));
  for (auto& icon : icons_) setShown(icon.get(), false);
  auto leave = [](engine::Node* n, float dy) {
    if (!n) return;
    // Lets the caption and badge on a button fade together with it.
    n->setCascadeOpacityEnabled(true);
    n->run(engine::spawn(engine::moveBy(0.5f, {0, dy}), engine::fadeOut(0.5f)));
  };
  leave(title_.get(), 300);
  leave(closeButton_.get(), 300);
  leave(videoButton_.get(), -300);
  leave(spinButton_.get(), -300);
  if (engine::Sprite* b = board_.get()) b->run(engine::scaleTo(0.5f, 0));
  unschedule("roulette");
  // The 0.6 seconds outlast the half-second leaving moves, so they finish before the window is
  // hidden.
  run(engine::sequence(engine::delay(0.6f), engine::call([this] { UIMissionAction_End(); })));
}

// Ends the opening: touches count from here, and the spin button returns from where the last
// closing slid and faded it.
void UIDailyGift::UIAction_Bubble_Start() {
  actionPlay_ = false;
  kit::burst(this, "Particles/daily_bubble.plist", look::visibleCentre(), 3);
  if (engine::ui::Button* spin = spinButton_.get()) {
    spin->stopAllActions();
    spin->setOpacity(255);
    spin->setPosition(0, -500);
    spin->setVisible(true);
  }
}

void UIDailyGift::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || actionPlay_ || !sender) return;
  kit::tapSound();
  engine::ui::Button* spin = spinButton_.get();
  const bool spinReady = spin && spin->isVisible();
  // The backdrop acts as the spin button, but only once the shade has reached its full darkness,
  // with one step of opacity allowed for rounding. After the spin the button is hidden, so further
  // taps on the backdrop do nothing.
  if (sender == spin || (sender == backdrop_.get() && shade_ && shade_->opacity() >= kShadeOpacity - 1)) {
    if (spinReady) Play_Roulette();
  } else if (sender == videoButton_.get()) {
    // The automatic close must not end the window while the video is playing, since End_Show_ADs
    // pays only while it is visible.
    stopAction(kAutoCloseTag);
    kit::orderVideo(kVideoRewardType, "1");
  } else if (sender == closeButton_.get()) {
    stopAction(kAutoCloseTag);
    setShow_DailyRewardUI(false);
  }
}

// Draws the result first and turns the wheel to it. Ten full turns plus 22.5 degrees plus 45 for
// each step of k put a segment's middle under the pointer: k = 2 gives 3712.5, which segmentAt
// reads as segment 0.
void UIDailyGift::Play_Roulette() {
  engine::Sprite* b = board_.get();
  engine::Sprite* w = wheel_.get();
  if (!b || !w) return;
  const engine::Vec2 bm{b->contentSize().width / 2, b->contentSize().height / 2};
  if (auto p = engine::ParticleSystem::create("Particles/daily_effect.plist")) {
    p->setPosition(bm);
    spinParticle_ = b->addChild(std::move(p), 3);
  }
  // The turn below is relative, so it has to start from zero for the wheel to rest on an angle
  // that segmentAt knows.
  w->setRotation(0);
  const int k = engine::Random::shared().uniform(0, 7);
  w->stopAllActions();
  w->run(engine::sequence(engine::easeSineInOut(engine::rotateBy(7, 3622.5f + 45.0f * static_cast<float>(k))),
                          engine::call([this] { End_Roulette(); })));
  run(engine::sequence(engine::delay(1.5f), engine::call([this] { Middle_Roulette(); })));
  setShown(spinButton_.get(), false);
  // Blocks touches and closing for the seven seconds of the spin; UIAction_End releases it.
  actionPlay_ = true;
}

void UIDailyGift::Middle_Roulette() {
  if (engine::Sprite* b = board_.get())
    kit::burst(b, "Particles/daily_effect2.plist", {b->contentSize().width / 2, b->contentSize().height / 2}, 4);
}

void UIDailyGift::UIAction_End() {
  actionPlay_ = false;
  setShown(videoButton_.get(), true);
}

void UIDailyGift::PlayEffect_EndAction() {
  UIManager* ui = windows();
  if (UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr) hud->PlayBtn_Action();
}

// Steps from a point against the given angle, mirrored as in segmentPoint: angle 0 and distance 10
// give the point ten to the left.
engine::Vec2 UIDailyGift::getPosition_To_TargetPos_Angle(engine::Vec2 from, float angle, float distance) {
  const float radians = (angle + 180.0f) * 3.14159265f / 180.0f;
  return from + engine::Vec2{std::cos(radians) * distance, std::sin(radians) * distance};
}

// Keeps the counts level and flicks the pointer as segment borders pass, for as long as the window
// is visible.
void UIDailyGift::tick_for_Roulette(float) {
  if (!isVisible()) {
    unschedule("roulette");
    return;
  }
  keepCountsUpright();
  engine::Sprite* w = wheel_.get();
  engine::Sprite* p = pointer_.get();
  if (!w || !p) return;
  const int a = static_cast<int>(w->rotation());
  // Only the last 9 of every 45 degrees flick the pointer: 400 leaves 40 and does, 3712 leaves 22
  // and does not. Every resting angle leaves 22, so the pointer hangs still once the wheel stops.
  if ((((a % 360) + 360) % 360) % 45 < 36) return;
  p->stopAllActions();
  // The time shrinks with the way left to -70, which keeps the speed even: 0.1 seconds from
  // upright, 0.05 from -35. Each tick within the border zone starts the swing afresh from where
  // the pointer is.
  p->run(engine::sequence(engine::rotateTo(((p->rotation() + 70) / 70) / 10, -70), engine::rotateTo(0.1f, 0)));
}

void UIDailyGift::End_Roulette() {
  if (engine::Node* p = spinParticle_.get()) p->removeFromParent();
  engine::Sprite* w = wheel_.get();
  // Runs before UIAction_End lifts the touch block, so the prize is already stored when the video
  // or close button can be pressed.
  getReward(segmentAt(w ? w->rotation() : 0));
  UIAction_End();
  if (engine::ui::Button* v = videoButton_.get()) {
    v->setOpacity(255);
    v->setPosition(0, -500);
  }
}

void UIDailyGift::getReward(int segment) {
  won_ = segment;
  engine::Sprite* icon = icons_[segment].get();
  if (icon) {
    kit::burst(icon->parent(), "Particles/consh_bubble_1.plist", icon->position(), 3);
    kit::burst(icon->parent(), "Particles/consh_bubble_2.plist", icon->position(), 3);
  }
  // Won: stored now, with the day's mark, before anything flies.
  pay(1);
  engine::Settings& settings = engine::Settings::get();
  const engine::Clock& clock = engine::Clock::get();
  settings.setInt("LastLoginDay", clock.localNow().day);
  // The stored time only moves forward: a clock set back leaves the later value in place.
  if (settings.getInt("LastLoginTimestamp") < clock.now()) {
    settings.setInt("LastLoginTimestamp", static_cast<int>(clock.now()));
  }
  settings.flush();

  // The flying prize belongs to the window manager's layer and not to this window, so it stays in
  // sight after the window is hidden.
  engine::Node* layer = windows() ? static_cast<engine::Node*>(windows()) : parent();
  if (icon && layer) {
    auto sprite = kit::frame(kPrizes[segment].icon);
    if (sprite) {
      const engine::Vec2 at = layer->convertToNodeSpace(
          icon->convertToWorldSpace({icon->contentSize().width / 2, icon->contentSize().height / 2}));
      sprite->setPosition(at);
      if (auto l = look::numberLabel("+" + std::to_string(kPrizes[segment].count), 24)) {
        l->enableOutline({90, 60, 20, 255}, 2);
        l->setPosition(sprite->contentSize().width / 2, 0);
        l->setVisible(false);
        l->run(engine::sequence(engine::delay(1), engine::show()));
        prizeLabel_ = sprite->addChild(std::move(l), 1);
      }
      if (auto glow = kit::frame("eff_daily.png")) {
        glow->setPosition(sprite->contentSize().width / 2, sprite->contentSize().height / 2);
        glow->setScale(1.5f);
        glow->run(engine::repeatForever(engine::rotateBy(0.5f, 50)));
        sprite->addChild(std::move(glow), -1);
      }
      const engine::Vec2 s = at;
      // The flight ends at a point below the middle of the content, converted through world space
      // because the content is scaled and has another parent.
      const engine::Vec2 below = content_ ? layer->convertToNodeSpace(content_->convertToWorldSpace({0, -220})) : s;
      sprite->run(engine::sequence(
          engine::delay(1),
          engine::spawn(engine::easeSineIn(engine::bezierTo(
                            0.5f, {s + engine::Vec2{0, 100}, s + engine::Vec2{100, 100}, s + engine::Vec2{100, 50}})),
                        engine::scaleTo(0.5f, 2.5f)),
          engine::spawn(engine::easeSineOut(
                            engine::bezierTo(0.5f, {s + engine::Vec2{100, -10}, s + engine::Vec2{50, -10}, below})),
                        engine::scaleTo(0.5f, 1.5f)),
          engine::delay(1)));
      prize_ = layer->addChild(std::move(sprite), kPrizeZ);
    }
  }
  if (engine::Sprite* b = board_.get()) {
    b->run(engine::sequence(engine::delay(1), engine::spawn(engine::scaleTo(1, 0.7f), engine::moveBy(1, {0, 150}))));
  }
  // Tagged so that touchEvent can cancel this one action without stopping the window's others.
  run(engine::sequence(engine::delay(5), engine::call([this] { Action_Auto_Close(); })), kAutoCloseTag);
  if (GameCalls* gm = game()) gm->sounds().PlaySound_Effect_Sound("sound/Positive Bubbles FX");
}

// Adds the won prize to the save. Kind 7 is coins, the other kinds from 4 up are start items
// numbered from 1, so kind 5 is start item 2, and lower kinds are used as item numbers directly.
// Without a win there is no table entry to read, so it returns.
void UIDailyGift::pay(int times) {
  UserSaveData* save = UserSaveData::getInstance();
  if (!save || won_ == kNone) return;
  const Prize& prize = kPrizes[won_];
  const int n = prize.count * times;
  if (prize.kind == 7) {
    save->SaveUserData_UserCoinCount(n);
  } else if (prize.kind >= 4) {
    save->SaveUserData_UserStartItemCount(prize.kind - 3, n);
  } else {
    save->SaveUserData_UserItemCount(prize.kind, n);
  }
  engine::Settings::get().flush();
}

void UIDailyGift::End_Show_ADs() {
  // One doubling of a won prize; a video that pays after the window closed gives nothing more.
  if (won_ == kNone || doubled_ || !isVisible()) return;
  doubled_ = true;
  // Once more, not twice: getReward has already stored the first share, so a prize of 3 comes to
  // 6.
  pay(1);
  setShow_DailyRewardUI(false);
}

// Hides the window and sends the prize on to its place in the lobby. The label shows the total
// paid, doubled if the video was watched.
void UIDailyGift::UIMissionAction_End() {
  UIManager* ui = windows();
  UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr;
  if (engine::Sprite* prize = prize_.get(); prize && won_ != kNone) {
    const Prize& p = kPrizes[won_];
    if (engine::Label* l = prizeLabel_.get()) {
      l->setString("+" + std::to_string(p.count * (doubled_ ? 2 : 1)));
      l->setVisible(true);
    }
    engine::Vec2 target = prize->position();
    if (hud && prize->parent()) {
      target = prize->parent()->convertToNodeSpace(hud->getUIPosition(p.kind == 7 ? 8 : 11));
    }
    prize->run(engine::sequence(
        engine::delay(1), engine::spawn(engine::easeSineOut(engine::moveTo(1.5f, target)), engine::scaleTo(1.5f, 1)),
        engine::removeSelf()));
  }
  if (prize_ && won_ != kNone)
    run(engine::sequence(engine::delay(kPrizeLanding), engine::call([this] { Upto_Coin(); })));
  // The sprite lives on in its layer and removes itself after the flight; dropping the handle
  // keeps a later closing from moving it again.
  prize_ = nullptr;
  if (hud) hud->setting_Mode(UIMainHud::kModeLobby);
  setVisible(false);
}

// Runs 0.1 seconds after the prize lands and lets the lobby's play button react, except for coins.
// If the window was opened again in the meantime, won_ has been reset and nothing happens.
void UIDailyGift::Upto_Coin() {
  if (won_ == kNone || kPrizes[won_].kind == 7) return;
  PlayEffect_EndAction();
}

}  // namespace dorvy
