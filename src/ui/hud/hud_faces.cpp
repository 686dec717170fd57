// The HUD character's faces, the low-moves warnings, the bubble-gun gauge's pictures and flashes, the star burst,
// the propeller button's countdown and the HUD's small hooks.
#include <cmath>
#include <random>

#include "app/game_calls.h"
#include "app/game_texts.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "effects/productions/game_production_mgr.h"
#include "engine/action.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/particles/particle_config.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/text_format.h"
#include "ui/ui_main_hud.h"

namespace dorvy {
namespace {
// The two texts take different argument lists: this one gets days and hours, the next one hours,
// minutes and seconds. propellerCountdownText must pass each in that order.
constexpr int kTextDaysHours = 171;
constexpr int kTextHoursMinutesSeconds = 172;
// The widest the countdown label may get, in its own units; a longer text is scaled down to it.
constexpr float kCountdownWidth = 90;
// First stage index at which Init_Gage_Info leaves the gauge alone; 6 is the last that gets it.
constexpr int kChargeStageLimit = 7;

// Both ends are included, so (10, 170) can give 10 as well as 170.
int uniformInt(int a, int b) { return std::uniform_int_distribution<int>(a, b)(engine::Random::ui().engine()); }
float uniformReal() { return std::uniform_real_distribution<float>(0, 1)(engine::Random::ui().engine()); }
}  // namespace

// ---- Faces --------------------------------------------------------------------------------------------------------

void UIMainHud::setFace(const char* animation, bool loop) {
  if (engine::SkeletonAnimation* c = character_.get()) c->setAnimation(0, animation, loop);
}

// A face that returns to the normal one after `seconds`; a pending return keeps its own time.
void UIMainHud::faceWithReturn(const char* animation, float seconds) {
  if (!character_) return;
  setFace(animation, false);
  // The new face shows at once, but no second return is queued. With the 3 s face at time 0 and
  // the 1.5 s face at 2 s, the normal face comes back at 3 s, after only 1 s of the second one.
  if (hasAction(kFaceReturnTag)) return;
  run(engine::sequence(engine::delay(seconds), engine::call([this] { Change_Charicter_OriginFace(); })),
      kFaceReturnTag);
}

// Returns to the looping normal face, unless the bubble gun is in action. A delayed return that
// runs out during that action changes nothing and is used up, so it then takes another call to
// bring the normal face back.
void UIMainHud::Change_Charicter_OriginFace() {
  if (!character_) return;
  if (GameCalls* gm = game(); gm && gm->getIsBubbleGunAction()) return;
  // A direct call also drops the waiting return; otherwise the next short face would find it
  // pending and be cut off by it.
  stopAction(kFaceReturnTag);
  setFace("face1", true);
}

void UIMainHud::Change_Charicter_HappyFace() { faceWithReturn("face3", 3.0f); }
void UIMainHud::Change_Charicter_MakeBoomFace() { faceWithReturn("face5", 1.5f); }
void UIMainHud::Change_Charicter_GameEnding2Face() { faceWithReturn("result2", 1.3f); }

// The only face here that stays: it queues no return and cancels a waiting one, which would
// otherwise put the normal face over the result a moment later.
void UIMainHud::Change_Charicter_GameEndingFace() {
  if (!character_) return;
  setFace("result", false);
  stopAction(kFaceReturnTag);
}

// ---- Low moves ----------------------------------------------------------------------------------------------------

void UIMainHud::Five_Move_Action(bool on) {
  engine::Label* moves = moveCount_.get();
  if (!moves) return;
  // Stopping first keeps a repeated call from stacking two blink loops. The blink can stop at any
  // opacity, which is why switching it off sets 255 again.
  moves->stopAllActions();
  if (!on) {
    moves->setOpacity(255);
    return;
  }
  // One round is three dips of 0.4 s and a rest of 1 s, 2.2 s in all.
  moves->run(engine::repeatForever(engine::sequence(
      engine::fadeTo(0.2f, 100), engine::fadeTo(0.2f, 255), engine::fadeTo(0.2f, 100), engine::fadeTo(0.2f, 255),
      engine::fadeTo(0.2f, 100), engine::fadeTo(0.2f, 255), engine::delay(1))));
}

void UIMainHud::LowMove_ItemEffectControl(bool on) {
  UserSaveData* save = UserSaveData::getInstance();
  // The order of the stocks must match itemHint_ and itemHintParticle_, which share the index.
  // Without a save every stock counts as 0, so each hint goes off even when `on` is true.
  const int stocks[] = {save ? save->getItemCount_1() : 0, save ? save->getItemCount_2() : 0,
                        save ? save->getItemCount_3() : 0};
  for (int i = 0; i < 3; ++i) {
    engine::Sprite* holder = itemHint_[i].get();
    engine::ParticleSystem* particle = itemHintParticle_[i].get();
    if (!holder || !particle) continue;
    const bool show = on && stocks[i] >= 1;
    holder->setVisible(show);
    if (show) {
      particle->resetSystem();
    } else {
      particle->stopSystem();
    }
  }
}

// ---- Bubble-gun gauge ---------------------------------------------------------------------------------------------

void UIMainHud::Init_Gage_Info() {
  GameCalls* gm = game();
  PuzzlePlay* board = gm ? gm->getPuzzlePlay() : nullptr;
  // From the limit on, the gauge's pictures stay exactly as they are, the old charge picture
  // included. Without a board there is no index to test and the set-up goes ahead.
  if (board && board->getSelectMissionIndex() >= kChargeStageLimit) return;
  // The old charge picture goes before a new one is made, so that repeated calls leave one on the
  // button. The reference is cleared even when no new picture follows.
  if (bubbleGunCharge_ && bubbleGunCharge_->parent()) bubbleGunCharge_->removeFromParent();
  bubbleGunCharge_ = nullptr;
  engine::ui::Button* gun = bubbleGun_.get();
  if (!gun) return;
  if (auto charge = engine::Sprite::createWithFrame("gauge_06.png")) {
    charge->setScale(0);
    charge->setPosition({gun->contentSize().width / 2, gun->contentSize().height / 2 + 7});
    engine::Sprite* c = gun->addChild(std::move(charge), 10);
    c->run(engine::sequence(engine::delay(0.5f), engine::scaleTo(0.2f, 1.0f)));
    bubbleGunCharge_ = c;
  }
  if (bubbleGunFull_) bubbleGunFull_->setVisible(false);
}

// Flashes the two glows twice each, at random angles. The first glow draws from 10 to 170 degrees
// and the second from 190 to 350, so the two never point the same way.
void UIMainHud::Play_GageChargeAction() {
  const float scales[] = {1.0f, 0.5f};
  const int lo[] = {10, 190};
  const int hi[] = {170, 350};
  for (int i = 0; i < 2; ++i) {
    engine::Sprite* glow = bubbleGunGlow_[i].get();
    if (!glow) continue;
    glow->setVisible(false);
    glow->setOpacity(0);
    glow->setScale(scales[i]);
    glow->setRotation(static_cast<float>(uniformInt(lo[i], hi[i])));
    // The second flash's angle is drawn now and copied into the action, since the action runs
    // after this loop has ended.
    const float turn = static_cast<float>(uniformInt(lo[i], hi[i]));
    auto flashOn = [](float rotation) {
      return engine::callOn([rotation](engine::Node& n) {
        n.setScale(1.0f);
        n.setOpacity(200);
        // A negative rotation means "keep the angle": the first flash uses the one set above, the
        // second turns to the new one.
        if (rotation >= 0) n.setRotation(rotation);
      });
    };
    const engine::Action flash = engine::sequence(
        engine::show(), flashOn(-1), engine::spawn(engine::scaleTo(0.25f, 0), engine::fadeTo(0.25f, 0)), flashOn(turn),
        engine::spawn(engine::scaleTo(0.25f, 0), engine::fadeTo(0.25f, 0)), engine::hide());
    // Each glow takes 0.5 s, two shrinks of 0.25 s. The second starts half a shrink later, so its
    // flashes at 0.125 s and 0.375 s fall between those of the first at 0 s and 0.25 s.
    glow->run(i == 0 ? flash : engine::sequence(engine::delay(0.125f), flash));
  }
}

// Bursts stars at `pos`, which is in the play panel's space because the burst becomes the panel's
// child. Without the panel nothing is shown.
void UIMainHud::Make_Particle(engine::Vec2 pos) {
  engine::Sprite* panel = playPanel_.get();
  if (!panel) return;
  engine::ParticleConfig c;
  c.texture = "Effect_Star.png";
  c.maxParticles = 6;
  c.duration = 0.64f;
  c.life = 0.3f;
  // Six stars living 0.3 s each need 20 a second to keep all six alive; over the 0.64 s of the
  // burst that makes about twelve.
  c.emissionRate = 6 / 0.3f;
  c.mode = engine::EmitterMode::Gravity;
  // A centre of -180 with a variance of 180 covers the full circle.
  c.angle = -180;
  c.angleVariance = 180;
  c.speed = 210;
  c.speedVariance = 5;
  c.tangentialAccel = 700;
  c.startSize = 40;
  c.startSizeVariance = 16;
  c.endSize = 10;
  c.startColor = {1.0f, 0.64f, 0.2f, 1.0f};
  c.endColor = c.startColor;
  c.blend = engine::blend::kAdditive;
  auto burst = engine::ParticleSystem::create(c);
  if (!burst) return;
  // No reference to the burst is kept, so it has to take itself off the panel when it ends.
  burst->setAutoRemoveOnFinish(true);
  burst->setPosition(pos);
  panel->addChild(std::move(burst), 10000);
}

// ---- Propeller countdown --------------------------------------------------------------------------------------------

std::string UIMainHud::propellerCountdownText(std::int64_t remaining) {
  GameCalls* gm = game();
  if (!gm) return {};
  const float r = static_cast<float>(remaining);
  // Whole days choose the text. 90061 s gives 1 day and a rest of 3661 s, so "1, 1" for days and
  // hours; 3725 s has no full day and gives 1, 2 and 5 for hours, minutes and seconds.
  const int days = static_cast<int>(r / 86400);
  const float rest = r - static_cast<float>(days) * 86400;
  const int hours = static_cast<int>(rest / 3600);
  if (days < 1) {
    const int minutes = static_cast<int>((rest - static_cast<float>(hours) * 3600) / 60);
    return fillIntegers(gm->texts().getText_at_Index(kTextHoursMinutesSeconds), {hours, minutes, remaining % 60});
  }
  return fillIntegers(gm->texts().getText_at_Index(kTextDaysHours), {days, hours});
}

// Keeps the propeller button in step with the clock: without a button it tries to build one for a
// new day, with one it either replaces it or refreshes the time left.
void UIMainHud::fnPropellerEventCountDown() {
  const engine::LocalTime now = engine::Clock::get().localNow();
  // One number per date, made by the same formula as in fnPropellerEventUISetting; change both
  // together or the days never match. With months from 1, December 31 lies 415 above its year's
  // base, which is 15 into the next year's range and still below January 1 at 33, so no two dates
  // collide.
  const int today = now.year * 400 + now.month * 32 + now.day;
  // A button made here for a new day shows at once in the lobby; during a stage the lobby's return shows it.
  auto rebuild = [this] {
    fnPropellerEventUISetting();
    if (propeller_ && (mode_ == -1 || mode_ == 0 || mode_ == 6)) fnPropellerEventUIUpdate();
    fnHomeBtnPositionSetting();
  };
  if (!propeller_) {
    // Once a day at most: the rebuild replaces the button only when the day has changed.
    if (today == propellerRebuildDay_) return;
    rebuild();
    return;
  }
  const std::int64_t remaining = propellerEndTime_ - engine::Clock::get().now();
  // Past its midnight, or the clock set to another day (back as well as forward): the button of the day shown.
  if (remaining <= 0 || today != propellerRebuildDay_) {
    // Removed before the rebuild because fnPropellerEventUISetting can keep a button whose
    // propellerInfo_ is still set, along with its old end time.
    removePropellerButton();
    rebuild();
    return;
  }
  if (engine::Label* label = propellerLabel_.get()) {
    label->setString(propellerCountdownText(remaining));
    // Measured after the new text is set: a width of 120 gives a scale of 0.75, a width of 60
    // stays at 1, and an empty label skips the division.
    const float width = label->contentSize().width;
    label->setScale(width > 0 ? std::min(1.0f, kCountdownWidth / width) : 1.0f);
  }
}

// ---- Small operations -----------------------------------------------------------------------------------------------

engine::Vec2 UIMainHud::getTopPosion() const {
  // Half of the top panel's height plus 50, measured from the bottom of the visible area: a
  // topPanelPosY_ of 1150 gives 600 above the origin. The x is fixed at 0.
  return {0, engine::Director::get().visibleOrigin().y + (topPanelPosY_ + 50) / 2};
}

void UIMainHud::run_Go_StageUI() {
  if (GameCalls* gm = game()) gm->setBackground_Blur_set(false);
}

// Lets two fish wander along the bottom of the screen. They are made on the first call and kept;
// each later call gives both a new random target, and the first fish's last step makes that call.
void UIMainHud::Fish_Move_Bottom() {
  const char* frames[] = {"ani_fish_01.png", "ani_fish_02.png"};
  for (int i = 0; i < 2; ++i) {
    if (!fish_[i]) {
      if (auto f = engine::Sprite::createWithFrame(frames[i])) fish_[i] = addChild(std::move(f), -1);
    }
    // The two fish wait for different random times, so the second may still be swimming when the
    // first one restarts the round; its old move must stop before it gets a new one.
    if (fish_[i]) fish_[i]->stopAllActions();
  }
  const engine::Vec2 o = engine::Director::get().visibleOrigin();
  const float w = engine::Director::get().visibleSize().width;
  for (int i = 0; i < 2; ++i) {
    engine::Sprite* f = fish_[i].get();
    if (!f) continue;
    const engine::Vec2 p = f->position();
    float dx = 30 + 70 * uniformReal();
    // The farther right a fish is, the likelier it turns left: with an origin of 0 and a width of
    // 720 the chance is half at x 385 and close to certain at 770. The height below works the same
    // way, so the fish drift back from the edges.
    if (uniformReal() <= p.x / (o.x + w + 50)) dx = -dx;
    float dy = 10 + 40 * uniformReal();
    if (uniformReal() <= p.y / (o.y + 300)) dy = -dy;
    // The limits let a fish swim up to 50 past either side and 100 below the visible area, but no
    // higher than 300 above its bottom.
    const engine::Vec2 to{std::clamp(p.x + dx, o.x - 50, o.x + w + 50), std::clamp(p.y + dy, o.y - 100, o.y + 300)};
    std::vector<engine::Action> steps = {engine::delay(uniformReal()), engine::easeSineInOut(engine::moveTo(1, to)),
                                         engine::delay(uniformReal())};
    // Only one fish may restart the round, or each round would start two more. As the last step it
    // loses nothing when the restart stops this same sequence.
    if (i == 0) steps.push_back(engine::call([this] { Fish_Move_Bottom(); }));
    f->run(engine::sequence(std::move(steps)));
  }
}

}  // namespace dorvy
