/*
 * Notes each effect the demonstration board starts and then passes the call on to EffectLayer,
 * which draws it. Almost every override has the same two steps: note() appends an entry to
 * started_, then the base method of the same name runs with the caller's arguments. Throws are
 * noted a second time when they end, through the action that landing() builds. Collect flights
 * share flightTarget_, and sounds go to hud_, so both should be set before the board plays.
 */
#include "ui/windows/tutorial_demo_effects.h"

#include <algorithm>
#include <utility>

#include "board/board_host.h"
#include "engine/action.h"
#include "ui/ui_main_hud.h"

namespace dorvy {
namespace {
constexpr int kPinwheelMission = 161;
}  // namespace

// useDraws() is called in the body because draws_ is a member and so is constructed only after the
// EffectLayer base.
TutorialDemoEffects::TutorialDemoEffects() : EffectLayer(false) { useDraws(draws_); }

// An effect cut short here may never reach Effect_BalloonActionEnd, so the count is zeroed by
// hand; otherwise it could stay above zero with nothing left running.
void TutorialDemoEffects::clear(std::uint32_t seed) {
  stopAllActions();
  removeAllChildren();
  setEffectActionCount(0);
  draws_.seed(seed);
}

// The list grows by one entry a call, and only forget() empties it.
void TutorialDemoEffects::note(DemoEffect::Kind kind, engine::Vec2 at, engine::Vec2 to, std::string frame, Cell cell) {
  started_.push_back(DemoEffect{kind, at, to, std::move(frame), cell});
}

// The returned action holds a bare `this`, so it may run only while this layer lives.
engine::Action TutorialDemoEffects::landing(engine::Vec2 to, engine::Action ended) {
  std::vector<engine::Action> steps = {engine::call([this, to] { note(DemoEffect::Kind::Landed, to, to); })};
  // An invalid `ended` is left out, and the sequence then holds the note alone.
  if (ended.valid()) steps.push_back(std::move(ended));
  return engine::sequence(std::move(steps));
}

// Three starts give four notes: three BalloonFly entries, then one Balloon with the cell. All are
// noted at the call, whatever the delay.
void TutorialDemoEffects::Effect_for_BalloonAdds(const std::vector<engine::Vec2>& starts, int x, int y,
                                                 engine::Vec2 target, float delay, engine::Action callback) {
  // Only the note uses the converted point; the base method gets `target` as it came. The starts
  // are noted unconverted.
  const engine::Vec2 to = convertToNodeSpace(target);
  for (engine::Vec2 start : starts) note(DemoEffect::Kind::BalloonFly, start, to);
  note(DemoEffect::Kind::Balloon, to, to, "balloon", Cell{x, y});
  EffectLayer::Effect_for_BalloonAdds(starts, x, y, target, delay, std::move(callback));
}

// The demonstration board unlocks its own cell when the balloon bursts; only the count is the layer's.
void TutorialDemoEffects::Effect_BalloonActionEnd(int, int) {
  // The floor at 0 matters when a burst ends after clear() has zeroed the count: it stays 0
  // instead of becoming -1.
  setEffectActionCount(std::max(0, getEffectActionCount() - 1));
}

void TutorialDemoEffects::Make_Break_Effect(engine::Vec2 position, const std::string& format, int perWave, int waves,
                                            float delay, float scale, engine::Action callback, float spread) {
  note(DemoEffect::Kind::Break, position, position, format);
  EffectLayer::Make_Break_Effect(position, format, perWave, waves, delay, scale, std::move(callback), spread);
}

void TutorialDemoEffects::Make_Break_Effect_Big(engine::Vec2 position, const std::string& format, int perWave,
                                                int waves, float delay, float scale, engine::Action callback,
                                                float spread) {
  note(DemoEffect::Kind::BreakBig, position, position, format);
  EffectLayer::Make_Break_Effect_Big(position, format, perWave, waves, delay, scale, std::move(callback), spread);
}

void TutorialDemoEffects::MakeGetItem_Effect_Mail(engine::Vec2 start, const std::string& frame, float delay,
                                                  float scale, const engine::Action& callback) {
  // The noted end is the point missionTarget() returns, so a later setFlightTarget() does not
  // change entries already made.
  note(DemoEffect::Kind::Letter, start, flightTarget_, frame);
  EffectLayer::MakeGetItem_Effect_Mail(start, frame, delay, scale, callback);
}

void TutorialDemoEffects::MakeBlock_Effect_Coin(engine::Vec2 start, const std::string& frame, float delay, float scale,
                                                engine::Action callback) {
  note(DemoEffect::Kind::Coin, start, flightTarget_, frame);
  EffectLayer::MakeBlock_Effect_Coin(start, frame, delay, scale, std::move(callback));
}

void TutorialDemoEffects::Effect_for_GetPinWheel(engine::Vec2 start, float delay, engine::Action callback) {
  note(DemoEffect::Kind::Pinwheel, start, flightTarget_, pinwheelIcon());
  EffectLayer::Effect_for_GetPinWheel(start, delay, std::move(callback));
}

// One throw yields two notes: Throw at once, and Landed when the base layer runs the wrapped
// `ended`. `arrived` is passed on unwrapped.
void TutorialDemoEffects::MakeBlock_Effect_MagicHat(engine::Vec2 from, engine::Vec2 to, const std::string& frame,
                                                    float delay, float scale, engine::Action arrived,
                                                    engine::Action ended) {
  note(DemoEffect::Kind::Throw, from, to, frame);
  EffectLayer::MakeBlock_Effect_MagicHat(from, to, frame, delay, scale, std::move(arrived),
                                         landing(to, std::move(ended)));
}

void TutorialDemoEffects::MakeBlock_Effect_BirdHouse(engine::Vec2 from, engine::Vec2 to, const std::string& frame,
                                                     float delay, float scale, engine::Action arrived,
                                                     engine::Action ended) {
  note(DemoEffect::Kind::Throw, from, to, frame);
  EffectLayer::MakeBlock_Effect_BirdHouse(from, to, frame, delay, scale, std::move(arrived),
                                          landing(to, std::move(ended)));
}

void TutorialDemoEffects::MakeEffect(engine::Vec2 position, const std::string& frame, float scale) {
  note(DemoEffect::Kind::Flash, position, position, frame);
  EffectLayer::MakeEffect(position, frame, scale);
}

void TutorialDemoEffects::MakeEffect_Particle(engine::Vec2 position, const std::string& file, float scale,
                                              float unused) {
  note(DemoEffect::Kind::Particle, position, position, file);
  EffectLayer::MakeEffect_Particle(position, file, scale, unused);
}

void TutorialDemoEffects::Particle_Pinwheel_small(engine::Vec2 position) {
  // As with the balloon's target, the conversion is for the note alone.
  const engine::Vec2 at = convertToNodeSpace(position);
  note(DemoEffect::Kind::Particle, at, at, "Particles/pinwheel_small.plist");
  EffectLayer::Particle_Pinwheel_small(position);
}

// The mission code is ignored: whatever is collected flies to the same point.
engine::Vec2 TutorialDemoEffects::missionTarget(int) const { return flightTarget_; }

std::string TutorialDemoEffects::pinwheelIcon() const { return UIMainHud::missionIconFrame(kPinwheelMission, 0); }

void TutorialDemoEffects::effectSound(const char* name) {
  // Until setHost() is given a HUD, sounds are dropped silently.
  if (hud_) hud_->playSound(name);
}

}  // namespace dorvy
