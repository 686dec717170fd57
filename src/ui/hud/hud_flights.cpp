// Pictures flying from where something was gained into the HUD widget that counts it, and the HUD anchor points
// other flights aim at.
#include <random>

#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "board/puzzle_play.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "level/map_parser.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"

namespace dorvy {
namespace {
constexpr const char* kCoinFrame = "goods_01.png";
constexpr int kFlightZ = 1001;
// A target number that means "end where you started", used instead of a widget.
constexpr int kStayTarget = 10000;
constexpr float kDurations[] = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f};

PuzzlePlay* board() {
  GameCalls* gm = game();
  return gm ? gm->getPuzzlePlay() : nullptr;
}
// A node that is missing or has no parent gives the zero vector, so callers get a point in every
// case.
engine::Vec2 worldOf(const engine::Node* n) {
  return n && n->parent() ? n->parent()->convertToWorldSpace(n->position()) : engine::Vec2{};
}
// Both ends are included, so uniformInt(-80, 80) can return -80 as well as 80.
int uniformInt(int a, int b) { return std::uniform_int_distribution<int>(a, b)(engine::Random::ui().engine()); }
float uniformReal() { return std::uniform_real_distribution<float>(0, 1)(engine::Random::ui().engine()); }
}  // namespace

// Hands out the five durations in turn. The cursor is a member, so the rotation goes on across
// calls, and pictures launched together land one after another.
float UIMainHud::nextFlightDuration() {
  const float d = kDurations[flightCursor_];
  // The 5 must match the number of entries in kDurations, or the cursor leaves the table or skips
  // entries.
  flightCursor_ = (flightCursor_ + 1) % 5;
  return d;
}

engine::Node* UIMainHud::slotIcon(int target) const {
  // Targets 5 and 8 share the first mission slot.
  if (target == 5 || target == 8) return missionIcon_[0].get();
  if (target == 6) return missionIcon_[1].get();
  if (target == 7) return missionIcon_[2].get();
  return nullptr;
}

// Gives the end point of a flight in HUD space. It is taken once at launch, so a widget that moves
// afterwards is not followed. An unknown target or a missing widget gives the world origin
// converted to HUD space.
engine::Vec2 UIMainHud::flightTarget(int target, bool coinBack, bool fixedItems) const {
  const engine::Node* widget = nullptr;
  if (target >= 0 && target <= 2) {
    // The item row is computed from the screen width, not read from the buttons, so the goal does
    // not depend on where a button is at the moment. With a width of 720 the three x values are
    // 260, 390 and 520.
    if (fixedItems) {
      const float w = engine::Director::get().visibleSize().width;
      const float xs[] = {w / 2 - 100, w / 2 + 30, w / 2 + 160};
      const engine::Node* item = itemBtn_[target].get();
      const engine::Node* parentNode = item ? item->parent() : this;
      return toHud(parentNode->convertToWorldSpace({xs[target], 110}));
    }
    widget = itemBtn_[target].get();
  } else if (target == 3) {
    widget = moveCount_.get();
  } else if (target == 4) {
    widget = coinBack ? static_cast<const engine::Node*>(coinBack_.get()) : coinIcon_.get();
  } else if (target >= 5 && target <= 8) {
    widget = slotIcon(target);
  }
  return toHud(worldOf(widget));
}

// Ends a flight. Only mission targets update the mission count and pulse an icon; for the others
// the picture is just removed.
void UIMainHud::arrive(engine::Node* flyer, int target) {
  if (target >= 5 && target <= 8) {
    Effect_ActionImage2(flyer, slotIcon(target));
  } else {
    Effect_ActionImage(flyer);
  }
}

float UIMainHud::Make_GetAction(const std::string& frameName, engine::Vec2 from, int target, int count) {
  if (count < 1) return 0;
  const std::string frame = frameName.empty() ? kCoinFrame : frameName;
  const float s = frame == kCoinFrame ? 0.4f : 1.0f;
  const engine::Vec2 o = engine::Director::get().visibleOrigin();
  const engine::Size v = engine::Director::get().visibleSize();
  // A zero start point means "not given" and is replaced by the middle of the visible area.
  const engine::Vec2 start = toHud(from == engine::Vec2{} ? o + engine::Vec2{v.width / 2, v.height / 2} : from);
  const bool stay = target == kStayTarget;
  const engine::Vec2 end = stay ? start : flightTarget(target, true, false);
  float d = 0;
  for (int i = 0; i < count; ++i) {
    // Taken before the sprite is created, so a missing frame still uses up its turn in the
    // rotation.
    d = nextFlightDuration();
    auto picture = engine::Sprite::createWithFrame(frame);
    if (!picture) continue;
    const float h = d / 2;
    picture->setScale(s);
    picture->setGlobalZOrder(kFlightZ);
    picture->setPosition(start);
    engine::Sprite* p = addChild(std::move(picture));
    // When the picture is to stay, all points of the curve equal the start, so the curve only
    // brings it back from the small jump that precedes it.
    const engine::BezierConfig curve{stay ? start : start + engine::Vec2{-130, 0},
                                     stay ? start : start + engine::Vec2{-230, 175}, end};
    engine::Handle<engine::Node> self(this);
    p->run(engine::sequence(
        engine::spawn(engine::sequence(engine::scaleTo(h, 1.5f), engine::scaleTo(h + 0.2f, 0.8f)),
                      engine::jumpBy(h, {-50, -20}, -35, 1),
                      engine::sequence(engine::delay(h), engine::easeSineOut(engine::bezierTo(h + 0.2f, curve)))),
        engine::callOn([this, target](engine::Node& n) { arrive(&n, target); })));
  }
  // Each pass overwrites d, so the result belongs to the last picture.
  return d;
}

float UIMainHud::Make_GetAction(const std::string& frameName, engine::Color3B, engine::Vec2 from, int target, int count,
                                float delay) {
  if (count < 1) return 0;
  const std::string frame = frameName.empty() ? kCoinFrame : frameName;
  const engine::Vec2 o = engine::Director::get().visibleOrigin();
  const engine::Size v = engine::Director::get().visibleSize();
  const engine::Vec2 start = toHud(from == engine::Vec2{} ? o + engine::Vec2{v.width / 2, v.height / 2} : from);
  const bool stay = target == kStayTarget;
  const engine::Vec2 end = stay ? start : flightTarget(target, false, true);
  // This form aims at the coin icon and the computed item row, where the other one uses the coin
  // widget behind coinBack and the buttons' real positions.
  float d = 0;
  for (int i = 0; i < count; ++i) {
    d = nextFlightDuration();
    auto picture = engine::Sprite::createWithFrame(frame);
    if (!picture) continue;
    const float h = d / 2;
    picture->setScale(0.5f);
    // Hidden until the delay has passed; the show action in the sequence reveals it.
    picture->setVisible(false);
    picture->setGlobalZOrder(kFlightZ);
    picture->setPosition(start);
    engine::Sprite* p = addChild(std::move(picture));
    const engine::BezierConfig curve{start + engine::Vec2{-100, 0}, start + engine::Vec2{-170, 150}, end};
    p->run(engine::sequence(
        engine::delay(delay), engine::show(),
        engine::spawn(engine::sequence(engine::scaleTo(h, 1.5f), engine::scaleTo(h + 0.2f, 0.8f)),
                      engine::jumpBy(h, {-50, -20}, -35, 1),
                      engine::sequence(engine::delay(h), engine::easeSineOut(engine::bezierTo(h + 0.2f, curve)))),
        engine::callOn([this, target](engine::Node& n) { arrive(&n, target); })));
  }
  // The 0.2 is the extra time of the curve's second half, so the value is the last picture's
  // flight time. The delay is not part of it.
  return d + 0.2f;
}

float UIMainHud::Make_GetStatue_Action(const std::string& frame, engine::Vec2 from, int target, float) {
  return Make_GetStatue_Action(frame, from, target, 1, 0);
}

float UIMainHud::Make_GetStatue_Action(const std::string& frameName, engine::Vec2 from, int target, int count,
                                       float delay) {
  // The frame name picks the skeleton and its final scale. Any name other than the three below
  // keeps the first skeleton at scale 1.
  const std::string frame = frameName.empty() ? kCoinFrame : frameName;
  int shape = 0;
  float s = 1.0f;
  if (frame == "hidden_object_1x2.png") {
    s = 1.4f;
  } else if (frame == "hidden_object_2x2.png") {
    shape = 1;
    s = 1.4f;
  } else if (frame == "hidden_object_2x3.png") {
    shape = 2;
    s = 1.3f;
  }
  const engine::Vec2 start = toHud(from);
  const engine::Vec2 end = target == kStayTarget ? start : flightTarget(target, false, false);
  float total = 0;
  GameCalls* gm = game();
  for (int i = 0; i < count; ++i) {
    if (!hiddenObj_[shape]) continue;
    auto statue = engine::SkeletonAnimation::create(hiddenObj_[shape]);
    if (!statue) continue;
    statue->setAnimation(0, "normal", false);
    // Starts wide and almost flat, so that the first squash step makes the statue spring up.
    statue->setScale(1.3f, 0.1f);
    statue->setGlobalZOrder(kFlightZ);
    statue->setVisible(false);
    statue->setPosition(start);
    engine::SkeletonAnimation* st = addChild(std::move(statue));
    if (auto burst = engine::Sprite::createWithFrame("eff_hidden_explo_0001.png")) {
      burst->setScale(0);
      burst->setPosition({st->contentSize().width / 2, st->contentSize().height / 2});
      // A child of the statue, so it moves and disappears with it.
      engine::Sprite* b = st->addChild(std::move(burst));
      b->run(engine::sequence(engine::delay(delay),
                              engine::spawn(engine::scaleTo(0.4f, 1.1f), engine::rotateBy(1.5f, 150),
                                            engine::sequence(engine::delay(1.3f), engine::scaleTo(0.2f, 0)))));
    }
    // Gives about 1.5 to 2.1 seconds for a 32-bit draw. The pause before the flight and the flight
    // itself are both fractions of t.
    const float t = 1.5f + 0.6f * static_cast<float>(engine::Random::ui().engine()() * (1.0 / 4294967296.0));
    // The statue hops 50 units towards the middle of the 720-wide layout: to the right from the
    // left half, to the left from the right half.
    const bool right = from.x < 360;
    // The scaling steps end after 0.9 seconds and the flight starts its own scaling at t / 2 +
    // 0.3, which is at least 1.05. The two therefore do not fight over the scale; keep that gap
    // when changing a time.
    const engine::Action squash =
        engine::sequence(engine::spawn(engine::scaleTo(0.3f, s - 0.2f, s + 0.2f),
                                       engine::easeSineOut(engine::moveBy(0.3f, {right ? 50.0f : -50.0f, 0}))),
                         engine::scaleTo(0.2f, s - 0.1f, s + 0.4f), engine::scaleTo(0.2f, s + 0.2f, s - 0.2f),
                         engine::scaleTo(0.1f, s - 0.1f, s + 0.1f), engine::scaleTo(0.1f, s, s), engine::delay(0.85f));
    const int a = uniformInt(60, 200);
    const int bb = uniformInt(50, 150);
    const int c = uniformInt(100, 250);
    // The curve first swings away from the icon: a statue to its left starts further left. With a
    // = 100, bb = 80 and c = 200 the control points lie at (-100, 0) and (-180, 200) from the
    // start.
    const float sign = from.x <= worldOf(slotIcon(target)).x ? -1.0f : 1.0f;
    const engine::BezierConfig curve{start + engine::Vec2{sign * a, 0},
                                     start + engine::Vec2{sign * (a + bb), static_cast<float>(c)}, end};
    const engine::Action flight = engine::sequence(
        engine::delay(t / 2), engine::delay(0.3f),
        engine::spawn(engine::scaleTo(t / 3, 0.4f), engine::easeSineOut(engine::bezierTo(t / 3, curve))));
    // Arrival comes when the longer of squash and flight has ended. The squash lasts 1.75 seconds,
    // the flight 1.8 when t is 1.8.
    st->run(engine::sequence(engine::delay(delay), engine::show(), engine::spawn(squash, flight),
                             engine::callOn([this, target](engine::Node& n) { arrive(&n, target); })));
    if (gm) {
      // Run on the HUD, not the statue, with the same delay, so the sound falls together with the
      // statue's appearance.
      run(engine::sequence(engine::delay(delay),
                           engine::call([gm] { gm->sounds().PlaySound_Effect_Sound_For_GethiddenObj(); })));
    }
    const engine::Vec2 half{st->contentSize().width / 2, st->contentSize().height / 2};
    const engine::Vec2 at[] = {start + engine::Vec2{half.x - 20, half.y - 10},
                               start + engine::Vec2{-half.x + 10, -half.y + 40},
                               start + engine::Vec2{half.x - 10, -half.y + 20}, start + engine::Vec2{0, -30}};
    // One row per sparkle: wait before it appears, scale at its peak, scale it settles to, and
    // time to shrink away.
    const float timing[4][4] = {
        {0.1f, 1.5f, 1.3f, 0.6f}, {0.2f, 1.7f, 1.5f, 0.4f}, {0.3f, 1.5f, 1.3f, 0.5f}, {0.4f, 1.8f, 1.5f, 0.3f}};
    for (int k = 0; k < 4; ++k) {
      auto sparkle = engine::Sprite::createWithFrame("eff_hidden_explo_0003.png");
      if (!sparkle) continue;
      sparkle->setScale(0);
      sparkle->setGlobalZOrder(kFlightZ + 1);
      sparkle->setPosition(at[k]);
      addChild(std::move(sparkle), 10)
          ->run(engine::sequence(engine::delay(timing[k][0]), engine::scaleTo(0.2f, timing[k][1]),
                                 engine::scaleTo(0.1f, timing[k][2]), engine::delay(0.2f),
                                 engine::scaleTo(timing[k][3], 0), engine::removeSelf()));
    }
    total += t / 2 + delay + t / 3;
  }
  // The 0.3 is the fixed pause inside the flight. One statue with t = 1.8 and no delay gives 0.9 +
  // 0.6 + 0.3 = 1.8. Every further statue adds its own share to the sum.
  return total + 0.3f;
}

float UIMainHud::Make_GetButterfly_Action(engine::Vec2 from, int target, float delay) {
  const engine::Vec2 start = toHud(from);
  const engine::Vec2 end = target == kStayTarget ? start : flightTarget(target, false, false);
  // The same 1.6 is returned with or without a butterfly, so the caller's timing does not change.
  // It is the sum of the two moves of 0.8 seconds, without the delay.
  if (!bbok_) return 1.6f;
  auto butterfly = engine::SkeletonAnimation::create(bbok_);
  if (!butterfly) return 1.6f;
  butterfly->setAnimation(0, "normal", false);
  butterfly->setScale(0.3f);
  butterfly->setGlobalZOrder(kFlightZ);
  butterfly->setPosition(start);
  engine::SkeletonAnimation* b = addChild(std::move(butterfly), 3000);
  const engine::Vec2 o = engine::Director::get().visibleOrigin();
  const engine::Size v = engine::Director::get().visibleSize();
  // A point up to 80 units from the middle of the screen in each direction, so repeated
  // butterflies take different routes.
  const engine::Vec2 waypoint =
      toHud(o + engine::Vec2{v.width / 2 + uniformInt(-80, 80), v.height / 2 + uniformInt(-80, 80)});
  b->run(
      engine::sequence(engine::delay(delay),
                       engine::spawn(engine::easeIn(engine::moveTo(0.8f, waypoint), 0.5f), engine::scaleTo(0.5f, 1.0f)),
                       engine::spawn(engine::easeOut(engine::moveTo(0.8f, end), 0.5f), engine::scaleTo(0.6f, 0.3f)),
                       engine::callOn([this, target](engine::Node& n) { arrive(&n, target); })));
  if (auto particle = engine::ParticleSystem::create("Particles/Butterfly.plist")) {
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition({b->contentSize().width / 2, b->contentSize().height / 2});
    b->addChild(std::move(particle), 10000);
  }
  if (GameCalls* gm = game()) {
    run(engine::sequence(engine::delay(delay),
                         engine::call([gm] { gm->sounds().PlaySound_Effect_Sound_For_GethiddenObj(); })));
  }
  return 1.6f;
}

// Sends sparks to the given point and charges the gun. While the stage is ending it does neither
// and returns 0.
float UIMainHud::Make_GetAction_Icon(const std::string&, engine::Vec2 from, engine::Vec2 to, int count) {
  PuzzlePlay* b = board();
  if (b && (b->getIsEnddingAction() || b->getIsMakeEnding() || b->getIsEnddingCrash())) return 0;
  // Before the stage that teaches the gun, its gauge takes no charge.
  if (!b || b->getMapIndex() < lessonStage(0)) return 0;
  const engine::Vec2 end = toHud(to);
  float t = 0;
  for (int i = 0; i < count; ++i) {
    auto spark = engine::Sprite::createWithFrame("eff_block_hor_03.png");
    if (!spark) continue;
    const float r = uniformReal();
    t = 0.7f + 0.3f * r;
    spark->setScale(0.2f);
    spark->setGlobalZOrder(11001);
    spark->setPosition(from);
    // The control points are random, so the sparks spread out first and meet again only at the end
    // point.
    const engine::BezierConfig curve{
        from + engine::Vec2{static_cast<float>(uniformInt(-250, 250)), static_cast<float>(uniformInt(-250, 250))},
        from - to + engine::Vec2{static_cast<float>(uniformInt(-150, 150)), static_cast<float>(uniformInt(-150, 150))},
        end};
    // The parts add up to t, as do the scaling and the curve, so all three end together and the
    // spark is removed on arrival.
    const engine::Action wobble =
        engine::sequence(engine::easeSineIn(engine::rotateBy(t / 4, 20)),
                         engine::easeSineOut(engine::rotateBy(t / 4, -40)), engine::rotateBy(t / 8, 20),
                         engine::rotateBy(t / 8, -20), engine::rotateBy(t / 8, 20), engine::rotateBy(t / 8, -20));
    addChild(std::move(spark))
        ->run(engine::sequence(engine::spawn(wobble,
                                             engine::sequence(engine::scaleTo(t / 2, 0.7f + 0.3f * uniformReal()),
                                                              engine::scaleTo(t / 2, 0.1f + 0.2f * uniformReal())),
                                             engine::easeSineIn(engine::bezierTo(t, curve))),
                               engine::removeSelf()));
  }
  // The burst charges the gun by one, a little after it sets off.
  if (engine::Sprite* charge = bubbleGunCharge_.get()) {
    // Outside the loop on purpose of the count: one call gives one charge, however many sparks it
    // shows.
    charge->run(
        engine::sequence(engine::delay(0.3f), engine::callOn([this](engine::Node& n) { Effect_Action_For_Gage(&n); })));
  }
  return t;
}

// Aims at the gun through position 7, which is the zero vector when the first item button is
// missing.
void UIMainHud::Make_GetAction_Icon(const std::string& frame, engine::Vec2 from, int count) {
  Make_GetAction_Icon(frame, from, getUIPosition(7), count);
}

void UIMainHud::Effect_ActionImage2(engine::Node* flyer, engine::Node* icon) {
  if (flyer) {
    // The count is refreshed on landing, so the number changes when the picture reaches its icon
    // and not when it sets off.
    Update_MissionCount();
    if (GameCalls* gm = game()) gm->sounds().PlaySound_Effect_Sound("sound/EFF_Mission_get");
    flyer->setVisible(false);
    flyer->run(engine::sequence(engine::delay(0), engine::removeSelf()));
  }
  // Independent of the flyer: the icon pulses even when no flyer was passed.
  if (icon) {
    CMapParser* parser = CMapParser::_sm_SharedMapParser;
    int n = 0;
    if (parser && parser->stage.mission) {
      for (int t : parser->stage.mission->targetTypes) n += t > 0 ? 1 : 0;
    }
    // With three active targets and a mode above 0 the icon rests at 0.9, otherwise at 1. This has
    // to agree with the size the icons have at rest, since the pulse ends on it.
    const float base = n == 3 && mode_ > 0 ? 0.9f : 1.0f;
    // Reset first, so a picture that lands during an earlier pulse does not start from a
    // half-grown icon.
    icon->setScale(base);
    icon->run(engine::sequence(engine::scaleTo(0.05f, 1.3f), engine::scaleTo(0.05f, base)));
  }
}

void UIMainHud::Effect_ActionImage(engine::Node* flyer) {
  if (!flyer) return;
  flyer->setScale(1.4f);
  flyer->removeFromParent();
}

void UIMainHud::Delete_ActionImage(engine::Node* node) {
  if (node) node->removeFromParent();
}

// Returns world coordinates, while flightTarget works in HUD space, so callers convert with toHud.
// A missing widget mostly gives the zero vector, which Make_GetAction takes as "start from the
// middle of the screen".
engine::Vec2 UIMainHud::getUIPosition(int index) const {
  const engine::Vec2 o = engine::Director::get().visibleOrigin();
  switch (index) {
    case 0:
    case 4:
    case 5: {
      // The numbering runs against the item order: 0 is the third item, 4 the second and 5 the
      // first.
      const int item = index == 0 ? 2 : index == 4 ? 1 : 0;
      const engine::Node* button = itemBtn_[item].get();
      const engine::Node* parentNode = button ? button->parent() : this;
      // Uses the stored place of the button, so a button that is hopping or being moved does not
      // shift the anchor.
      const engine::Vec2 at = parentNode->convertToWorldSpace(itemBtnPos_[item]);
      if (index == 5) {
        engine::log("v2ReturnPos = {}, {} // _pBtn_InGame_Item1->pos = {}, {}", at.x, at.y,
                    button ? button->position().x : 0.0f, button ? button->position().y : 0.0f);
      }
      return at;
    }
    case 1:
      return playPanel_ ? playPanel_->convertToWorldSpace({95, 18}) : engine::Vec2{};
    case 2:
      return missionIcon_[0] ? convertToWorldSpace(missionIcon_[0]->position()) : engine::Vec2{};
    case 3:
      return convertToWorldSpace({318, 88});
    case 6: {
      // The point lies 72 units above the character's position, in the space of the play panel.
      const engine::Vec2 feet = character_ ? character_->position() : engine::Vec2{};
      return playPanel_ ? playPanel_->convertToWorldSpace(feet + engine::Vec2{0, 72}) : feet + engine::Vec2{0, 72};
    }
    case 7:
      // The same point as index 10, but given only while the first item button exists.
      return itemBtn_[0] ? worldOf(bubbleGun_.get()) : engine::Vec2{};
    case 8:
      return worldOf(coinLabel_.get());
    case 9:
      return convertToWorldSpace(o + engine::Vec2{engine::Director::get().visibleSize().width / 2, topPanelPosY_});
    case 10:
      return worldOf(bubbleGun_.get());
    case 11:
      return worldOf(gameStart_.get());
    case 12:
    case 13:
    case 14:
      return missionIcon_[index - 12] ? worldOf(missionIcon_[index - 12].get()) : engine::Vec2{};
    default:
      return {};
  }
}

void UIMainHud::Action_UI_ButtonScale(int n) {
  if (n < 0 || n > 2 || !itemBtn_[n]) return;
  engine::Node* item = itemBtn_[n].get();
  // Three hops of 50 units within 2 seconds. The goal is the button's own position, so it lands
  // where it started.
  item->run(engine::jumpTo(2, item->position(), 50, 3));
}

}  // namespace dorvy
