/*
 * Builds the reef scene and drives the otter in it: its swoop into view, its wandering, its guide
 * to the play button and its dive away. Two sets of actions run side by side: those on the
 * character node move, turn and show it and chain the next step, while those on this node, many
 * under kActTag, time the changes of animation. Stopping one set leaves the other running, so code
 * that interrupts the otter has to consider both. The scene is built by initBackGoundPlay, and
 * Show_Charicter then starts either the guide or the wander loop, which keeps itself going by
 * scheduling its next choice.
 */
#include "effects/back_ground_play.h"

#include <cmath>
#include <random>

#include <fmt/format.h>

#include "app/game_calls.h"
#include "core/user_save_data.h"
#include "effects/spine_manager.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_cache.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"

namespace dorvy {
namespace {
constexpr int kCharacterZ = 1000;
constexpr int kPuffZ = 10;
constexpr int kNudgeChildTag = 10;
// Swim speeds, units per second: wandering, and the dive off the screen.
constexpr float kWanderSpeed = 100;
constexpr float kDiveSpeed = 500;
// How far past its waiting point at the lower left the dive carries the otter, so that none of it stays in view.
constexpr engine::Vec2 kDiveBeyondWaiting{-250, -250};
// Stage objects on the reef picture, in its own coordinates.
constexpr engine::Vec2 kObjectAt[] = {{310, 765}, {670, 450}, {450, 540}, {655, 350},
                                      {65, 320},  {310, 350}, {510, 690}};
// Uniform in [0, 1), so 1 + unit() gives a pause of at least one second and less than two.
float unit() { return std::uniform_real_distribution<float>(0, 1)(engine::Random::shared().engine()); }
// Both ends are included: integer(0, 8) has nine outcomes.
int integer(int a, int b) { return std::uniform_int_distribution<int>(a, b)(engine::Random::shared().engine()); }
// A file that can't be read gives an empty map, which the puff and trail methods test before they
// create anything.
engine::ValueMap cached(const char* file) {
  auto map = engine::readPlist(file);
  return map ? *map : engine::ValueMap{};
}
float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

BackGroundPlay::BackGroundPlay() {
  // Read once here and reused for each puff, so an effect during play needs no file read for its
  // settings.
  bubble_ = cached("Particles/char_bubble.plist");
  turn_ = cached("Particles/char_turn.plist");
  moveBubble_ = cached("Particles/MoveBubbleEffect.plist");
}

BackGroundPlay::~BackGroundPlay() = default;

engine::Node* BackGroundPlay::getChar_Stage_Hud() const { return character_.get(); }
void BackGroundPlay::setChar_Stage_Hud(engine::Node* character) { character_ = character; }

void BackGroundPlay::initBackGoundPlay() {
  const engine::Director& director = engine::Director::get();
  setContentSize(director.windowSize());
  // How much of the window's width is visible: 540 of 720 gives 0.75. The reef shrinks by the same
  // factor.
  const float scale = director.visibleSize().width / director.windowSize().width;
  if (auto reef = engine::Sprite::createWithFrame("stage_bg.png")) {
    const engine::Size size = reef->contentSize();
    // The sand sits on the visible bottom: a screen that crops the design height (4:3 tablets) would otherwise
    // cut the floor away and show open water down to its lower edge.
    const float floor = director.visibleOrigin().y;
    // The centre goes half the scaled height above the floor, which puts the lower edge on it:
    // with a height of 1280, a scale of 0.75 and a floor at 100, the centre is at 580 and the edge
    // at 580 - 480 = 100.
    reef->setPosition({size.width / 2, floor + size.height / 2 * scale});
    reef->setScale(scale);
    engine::Sprite* bg = addChild(std::move(reef), 0);
    background_ = bg;
    // Its mirror image below: the bar under a show-all design continues the sand instead of staying black.
    if (auto below = engine::Sprite::createWithFrame("stage_bg.png")) {
      below->setScaleY(-1);
      // In the reef's own coordinates, so it follows the reef's position and scale. A centre half
      // a height below zero makes the flipped copy's upper edge meet the reef's lower edge.
      below->setPosition({size.width / 2, -size.height / 2});
      bg->addChild(std::move(below), -1);
    }
    // Four wave frames take turns over a 4 s cycle.
    for (int k = 1; k <= 4; ++k) {
      auto wave = engine::Sprite::createWithFrame(fmt::format("ani_wave_{:02d}.png", k));
      if (!wave) continue;
      wave->setScale(2);
      wave->setPosition({size.width / 2, 220});
      wave->setOpacity(k == 1 ? 255 : 0);
      const float kf = static_cast<float>(k);
      // Each cycle must last 4 s in total, or the frames drift apart. Frame 1 starts visible,
      // fades out in second 0 to 1 and returns in 3 to 4. Frame 3 waits 1 s, fades in during 1 to
      // 2, out during 2 to 3, then waits 1 s. As one frame fades out the next fades in.
      engine::Action cycle = k == 1 ? engine::sequence(engine::fadeOut(1), engine::delay(2), engine::fadeIn(1))
                                    : engine::sequence(engine::delay(kf - 2), engine::fadeIn(1), engine::fadeOut(1),
                                                       engine::delay(4 - kf));
      bg->addChild(std::move(wave), 1)->run(engine::repeatForever(cycle));
    }
  }
  Make_Charicter_Stage();
  MakeObjects();
}

void BackGroundPlay::Make_Charicter_Stage() {
  // A character that is already there is kept, so a second call adds no second otter.
  if (character_) return;
  const engine::Vec2 o = engine::Director::get().visibleOrigin();
  const engine::Size v = engine::Director::get().visibleSize();
  // The holder carries position, facing and visibility, and the skeleton below it only plays
  // animations. It stays hidden until an entry shows it.
  auto holder = engine::Node::create();
  holder->setPosition(o + engine::Vec2{v.width / 2, v.height / 2});
  holder->setVisible(false);
  engine::Node* h = addChild(std::move(holder), kCharacterZ);
  character_ = h;
  const std::string path = SpineManager::skeletonPath("spine/character/", "quolla_cha");
  if (!characterData_) characterData_ = engine::SkeletonCache::get().load(path);
  // Without skeleton data the holder still exists and moves; play() then just records the state.
  if (!characterData_) return;
  auto otter = engine::SkeletonAnimation::create(characterData_);
  otter->setAnchorPoint({0.5f, 0.5f});
  otter->setAnimation(0, "action2", true);
  skeleton_ = h->addChild(std::move(otter));
}

void BackGroundPlay::MakeObjects() {
  // The objects are children of the reef, since their positions are given in its coordinates.
  if (!background_) return;
  for (int n = 0; n < 7; ++n) {
    const std::string path = SpineManager::skeletonPath("spine/stage_object/", fmt::format("object_{:02d}", n));
    engine::SkeletonDataPtr data = engine::SkeletonCache::get().load(path);
    // A missing object leaves its slot unfilled and the rest are still made. Code that uses
    // objects_[0] therefore tests it first.
    if (!data) continue;
    auto object = engine::SkeletonAnimation::create(data);
    object->setPosition(kObjectAt[n]);
    object->setAnchorPoint({0.5f, 0.5f});
    object->setAnimation(0, "normal", true);
    objects_[n] = background_->addChild(std::move(object), n == 6 ? 1001 : 1000);
  }
}

void BackGroundPlay::play(CharState state, const char* animation, bool loop) {
  // Recorded even without a skeleton, because the wander and the exit choose their transitions by
  // it.
  state_ = state;
  if (skeleton_) skeleton_->setAnimation(0, animation, loop);
}

void BackGroundPlay::bubblePuff() {
  if (!character_ || bubble_.empty()) return;
  if (auto puff = engine::ParticleSystem::create(bubble_, "Particles")) {
    // Relative to the character, so the puff moves and turns with it.
    puff->setPosition({37, 50});
    puff->setAutoRemoveOnFinish(true);
    character_->addChild(std::move(puff), kPuffZ);
  }
}

void BackGroundPlay::turnPuff() {
  if (!character_ || turn_.empty()) return;
  if (auto puff = engine::ParticleSystem::create(turn_, "Particles")) {
    puff->setPosition({20, 60});
    puff->setAutoRemoveOnFinish(true);
    character_->addChild(std::move(puff), kPuffZ);
  }
}

void BackGroundPlay::face(float d, float seconds) {
  if (!character_) return;
  // d is 1 for right and -1 for left. The puff marks a real change of side; an otter already
  // facing that way gets none.
  if (character_->scaleX() != d) turnPuff();
  character_->run(engine::scaleTo(seconds, d, 1));
}

void BackGroundPlay::showTrail(float seconds) {
  if (!character_) return;
  // The trail is created at the first swim and kept, without auto-removal, so that later swims
  // only show and hide it.
  if (!trail_ && !moveBubble_.empty()) {
    if (auto trail = engine::ParticleSystem::create(moveBubble_, "Particles")) {
      trail->setPosition({-100, 60});
      trail->setVisible(false);
      trail_ = character_->addChild(std::move(trail), kPuffZ);
    }
  }
  if (trail_) trail_->run(engine::sequence(engine::show(), engine::delay(seconds), engine::hide()));
}

void BackGroundPlay::wanderAgainAfter(float seconds) {
  if (!character_) return;
  // Runs on the character, so its stopAllActions() in the entry and exit also cancels the pending
  // choice and ends the wandering.
  character_->run(engine::sequence(engine::delay(seconds), engine::call([this] { Charicter_Move_Controller(); })));
}

// ---- Entry and exit -----------------------------------------------------------------------------------------------

void BackGroundPlay::Show_Charicter(float delay) {
  engine::Node* c = character_.get();
  if (!c) return;
  const engine::Vec2 o = engine::Director::get().visibleOrigin();
  const engine::Size v = engine::Director::get().visibleSize();
  const engine::Vec2 s = o + engine::Vec2{v.width / 3, v.height};
  const engine::Vec2 m = o + engine::Vec2{v.width / 2, v.height / 2};
  // With the origin at 0 and a visible area of 720 by 1280, the otter starts at (240, 1280), is
  // pulled towards (80, 640) and (200, 427), and ends at the centre (360, 640). The curve dips
  // below the centre before it rises to it.
  const engine::BezierConfig swoop{{s.x / 3, s.y / 2}, {s.x / 1.2f, s.y / 3}, m};
  UserSaveData* save = UserSaveData::getInstance();
  // Index 0 means the first stage is not cleared yet; such a player gets the guide instead of the
  // wandering.
  const bool firstRun = !save || save->Find_Now_MapIndex() == 0;
  auto down = engine::call([this] {
    if (!character_) return;
    if (auto particle = engine::ParticleSystem::create("Particles/char_down.plist")) {
      particle->setPosition({20, 20});
      particle->setGlobalZOrder(1);
      particle->setAutoRemoveOnFinish(true);
      character_->addChild(std::move(particle), kPuffZ);
    }
  });
  // Drops any dive or wander step still pending, which would otherwise fight the swoop over the
  // position.
  c->stopAllActions();
  c->setScale(1, 1);
  c->setPosition(s);
  if (firstRun) {
    c->setVisible(true);
    play(kIdle, "action1", true);
    c->run(engine::sequence(engine::delay(delay), down, engine::easeSineOut(engine::bezierTo(2, swoop))));
    // Runs beside the swoop, not after it: the pose changes 1.2 s into the 2 s flight, while the
    // otter is still moving.
    c->run(engine::sequence(engine::delay(delay + 1.2f), engine::call([this] { First_Step_1(); })));
    return;
  }
  // Here the otter stays hidden through the delay, then swoops in and picks its first act one to
  // two seconds after landing.
  c->run(engine::sequence(engine::delay(delay), down, engine::show(), engine::easeSineOut(engine::bezierTo(2, swoop)),
                          engine::delay(1 + unit()), engine::call([this] { Charicter_Move_Controller(); })));
  bubblePuff();
  play(kIdle, "action1", true);
}

void BackGroundPlay::Hide_Charicter(float delay) {
  engine::Node* c = character_.get();
  const engine::Vec2 o = engine::Director::get().visibleOrigin();
  const engine::Size v = engine::Director::get().visibleSize();
  // The dive is timed to the waiting point at the lower left, where the start-booster delivery swims in from
  // (and the map change follows at 80 % of it), but the otter keeps going past it, off the screen whole: its body
  // reaches some 250 units beyond its node, so at the waiting point it would still show half.
  const engine::Vec2 waiting{-100, o.y + 100};
  const engine::Vec2 target = waiting + kDiveBeyondWaiting;
  // From (360, 640) with the origin at 0, the waiting point (-100, 100) is about 709 units away:
  // 1.42 s, and a map change delay of about 1.13 s.
  const float t = c ? distance(c->position(), waiting) / kDiveSpeed : 0;
  // Set before the null check below, so that without a character the delay becomes 0 instead of
  // keeping an earlier value.
  if (UIManager* ui = UIManager::_sm_SharedUIManager) ui->setMapChangeDelay(0.8f * t);
  if (!c) return;
  c->stopAllActions();
  const float mid = o.x + v.width / 2;
  const engine::BezierConfig dive{{mid / 1.2f, 0}, {mid / 3, 100}, target};
  c->run(engine::sequence(engine::delay(delay + 0.2f), engine::easeSineOut(engine::bezierTo(t, dive)), engine::hide(),
                          engine::place(waiting)));
  // Runs in parallel and uses up the extra 0.2 s of the sequence above, so the otter faces left
  // when the dive starts.
  c->run(engine::sequence(engine::delay(delay), engine::scaleTo(0.2f, -1, 1)));
  bubblePuff();
  // A swimming otter keeps its swim animation for the dive. In other states the tagged sequence on
  // this node is stopped too, since stopping the character's actions doesn't reach it.
  if (state_ != kSwim) {
    stopAction(kActTag);
    run(engine::call([this] { Action_Idle(); }), kActTag);
  }
}

// ---- Wander -------------------------------------------------------------------------------------------------------

void BackGroundPlay::Charicter_Move_Controller() {
  engine::Node* c = character_.get();
  GameCalls* gm = game();
  // Returning here schedules nothing, so the wander loop ends.
  if (!c || !gm) return;
  const engine::Vec2 o = engine::Director::get().visibleOrigin();
  const float w = engine::Director::get().visibleSize().width;
  // 0 to 4 swim to a random point, 6 visits the first stage object (or a random point if it is
  // missing), and 5, 7 and 8 act on the spot. 9 is never drawn; it is set only when getNotTouch()
  // reports true, and leads to the guide.
  int choice = integer(0, 8);
  if (gm->getNotTouch()) choice = 9;
  if (choice <= 4 || choice == 6) {
    engine::Vec2 to;
    if (choice == 6 && objects_[0]) {
      const engine::Vec2 object = c->parent()->convertToNodeSpace(objects_[0]->worldPosition());
      // The otter stops on the side it comes from, 160 to the right of an object on its left or
      // 130 to the left of one on its right, and so arrives facing it.
      to = object + engine::Vec2{object.x < c->position().x ? 160.0f : -130.0f, 140};
    } else {
      // The width bounds the height as well: at 720 wide, x runs from 50 to 670 and y from 200 to
      // 820 above the origin.
      to = o + engine::Vec2{50 + unit() * (w - 100), 200 + unit() * (w - 100)};
    }
    const float d = c->position().x > to.x ? -1.0f : 1.0f;
    const float t = distance(c->position(), to) / kWanderSpeed;
    face(d, 0.2f);
    bubblePuff();
    showTrail(t);
    if (choice == 6 && objects_[0]) {
      stopAction(kActTag);
      play(kSwim, "action2", true);
      // The same t as the move below, so the tap falls on the arrival. Idle follows 1 s later,
      // before the next choice at 1.5 s or more.
      run(engine::sequence(engine::delay(t), engine::call([this] { Action_Touch(); }), engine::delay(1),
                           engine::call([this] { Action_Idle(); })),
          kActTag);
      c->run(engine::sequence(engine::easeSineInOut(engine::moveTo(t, to)), engine::delay(1.5f + unit()),
                              engine::call([this] { Charicter_Move_Controller(); })));
      return;
    }
    if (state_ == kStandIdle) {
      // From the standing loop the otter first plays its change to swimming for half a second. The
      // move doesn't wait for that.
      stopAction(kActTag);
      run(engine::sequence(engine::call([this] { Action_ChangeSwim(); }), engine::delay(0.5f),
                           engine::call([this] { play(kSwim, "action2", true); })),
          kActTag);
    } else {
      play(kSwim, "action2", true);
    }
    c->run(engine::sequence(engine::easeSineInOut(engine::moveTo(t, to)), engine::call([this] { Action_Idle(); }),
                            engine::delay(1 + unit()), engine::call([this] { Charicter_Move_Controller(); })));
    return;
  }
  switch (choice) {
    case 5:
      bubblePuff();
      Action_Idle();
      wanderAgainAfter(3 + unit());
      break;
    case 7:
      bubblePuff();
      Action_StandIdle();
      wanderAgainAfter(3 + unit());
      break;
    case 8:
      bubblePuff();
      Action_Funny();
      wanderAgainAfter(3 + unit());
      break;
    default:
      c->stopAllActions();
      c->removeChildByTag(kNudgeChildTag);
      // The guide's last steps don't call the controller again, so wandering stops here until
      // something restarts it.
      c->run(engine::sequence(engine::delay(1), engine::call([this] { First_Step_3(); })));
      break;
  }
}

// ---- Guide to the play button ---------------------------------------------------------------------------------

void BackGroundPlay::First_Step_1() {
  Action_StandIdle();
  // The chain hangs on the character, so an exit that stops its actions also stops the guide.
  if (character_) character_->run(engine::sequence(engine::delay(1.35f), engine::call([this] { First_Step_2(); })));
}

void BackGroundPlay::First_Step_2() {
  bubblePuff();
  Action_Funny();
  if (character_) character_->run(engine::sequence(engine::delay(3), engine::call([this] { First_Step_3(); })));
}

void BackGroundPlay::First_Step_3() {
  engine::Node* c = character_.get();
  if (!c) return;
  UIManager* ui = UIManager::_sm_SharedUIManager;
  UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr;
  const engine::Vec2 target =
      hud ? c->parent()->convertToNodeSpace(hud->getUIPosition(11)) + engine::Vec2{0, 50} : engine::Vec2{};
  play(kSwim, "action2", true);
  turnPuff();
  auto next = engine::call([this] { First_Step_4(); });
  // Both branches end facing left. Going right, the otter turns back after the 1 s swim; going
  // left, it turns before it sets off.
  if (target.x > c->position().x) {
    c->run(engine::sequence(engine::spawn(engine::scaleTo(0.1f, 1, 1), engine::easeSineOut(engine::moveTo(1, target))),
                            engine::scaleTo(0.2f, -1, 1), next));
  } else {
    c->run(engine::sequence(engine::scaleTo(0.2f, -1, 1), engine::moveTo(1, target), next));
  }
}

void BackGroundPlay::First_Step_4() {
  play(kTouch, "action3", true);
  UIManager* ui = UIManager::_sm_SharedUIManager;
  UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr;
  engine::Node* start = hud ? hud->getBtn_GameStart() : nullptr;
  // The tag keeps a second pass through the guide from stacking another hop on the button.
  if (!start || start->hasAction(UIMainHud::kStartHintTag)) return;
  // The play button hops until the player touches or a window opens.
  start->run(engine::repeatForever(engine::sequence(engine::jumpBy(0.6f, {0, 0}, 30, 1), engine::delay(0.6f))),
             UIMainHud::kStartHintTag);
}

// ---- Acts -----------------------------------------------------------------------------------------------------------

void BackGroundPlay::Action_Idle() { play(kIdle, "action1", true); }
void BackGroundPlay::Action_Move() { play(kSwim, "action2", true); }
void BackGroundPlay::Action_Stand() { play(kStand, "action4", false); }
// Plays once; the caller has to switch to the swim loop afterwards.
void BackGroundPlay::Action_ChangeSwim() { play(kTurnToSwim, "action5", false); }
void BackGroundPlay::Action_StandIdle() { play(kStandIdle, "action6", true); }
void BackGroundPlay::Action_Funny() { play(kFunny, "action7", false); }

void BackGroundPlay::Action_Touch() {
  play(kTouch, "action3", false);
  if (!objects_[0]) return;
  objects_[0]->setAnimation(0, "switch", false);
  // Untagged, so a later stopAction(kActTag) leaves it alone and the object is reset even if the
  // otter has moved on.
  run(engine::sequence(engine::delay(2), engine::call([this] { Object_Animate_Reset(); })));
}

void BackGroundPlay::Object_Animate_Reset() {
  if (objects_[0]) objects_[0]->setAnimation(0, "normal2", false);
}

}  // namespace dorvy
