/*
 * Plays short-lived visuals over the game as sprites, particles and timed action sequences:
 * balloon bursts, flights of collected pieces to their mission slots, arced throws, break pieces
 * and flashes. The shared layer is created on demand under the game's root node; initEffectLayer
 * ties it to its parent, and initOwnLayer loads the cached particle descriptions and starts the
 * tick, so both must run before the effects that rely on them. Callers hand in actions that are
 * placed inside the sequences, so game logic continues at a set moment of the visual. Balloon and
 * mail effects also raise effectActionCount_ when they start and lower it when they end.
 */
#include "effects/effect_layer.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <fmt/format.h>

#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "board/puzzle_play.h"
#include "effects/spine_manager.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "level/map_parser.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"

namespace dorvy {
namespace {
// Child order of the shared layer under the game's root node; it is unrelated to the orders from
// 100 to 2100 that pieces get inside the layer.
constexpr int kEffectLayerZ = 40000;
// These three codes are matched against the stage's targetTypes in missionTarget, so they must
// agree with the codes the stage data uses.
constexpr int kPinwheelMission = 161;
constexpr int kPostBoxMission = 162;
constexpr int kCoinMission = 177;
// A post box flies 0.8 s, less the stagger of the boxes released before it in the same frame; the count drops
// 0.35 s after the flight's nominal end.
constexpr float kMailFlight = 0.8f;
constexpr float kMailCountDown = 1.15f;
// Added to effectTime_ for each box released; the sum so far shortens the next box's flight.
constexpr float kMailStagger = 0.05f;
// The shortest post-box flight, however many boxes one frame releases.
constexpr float kMailShortest = 0.05f;
// The pinwheel icon's grow-and-hold, then its flight to the slot.
constexpr float kPinwheelHold = 1.2f;
constexpr float kPinwheelFlight = 1.2f;

// The upper bound b is not meant to be reached, unlike in integer() below.
float real(engine::Random& r, float a, float b) { return std::uniform_real_distribution<float>(a, b)(r.engine()); }
// Both ends are included, so integer(r, 0, 1) is an even toss between two values.
int integer(engine::Random& r, int a, int b) { return std::uniform_int_distribution<int>(a, b)(r.engine()); }
// A file that can't be read gives an empty map, which cachedParticle and throwArc take as "no
// particle" and skip.
engine::ValueMap readCached(const char* file) {
  auto map = engine::readPlist(file);
  return map ? *map : engine::ValueMap{};
}
}  // namespace

// A plain pointer that owns nothing: the node tree holds the layer, and the destructor clears this
// when the layer it names goes away.
EffectLayer* EffectLayer::_sm_SharedEffectLayer = nullptr;

// Returns null while there is no game to attach to, so callers must check the result. A later call
// tries again, since nothing is stored on failure.
EffectLayer* EffectLayer::getShareEffectLayer() {
  if (_sm_SharedEffectLayer) return _sm_SharedEffectLayer;
  GameCalls* gm = game();
  if (!gm) return nullptr;
  // The layer has to join the root node before initEffectLayer runs, because that method looks up
  // the GameCalls through parent().
  EffectLayer* layer = gm->rootNode()->addChild(engine::make<EffectLayer>(), kEffectLayerZ);
  layer->initEffectLayer();
  return layer;
}

// The first layer built as shared takes the shared place and a later one does not displace it
// here; initEffectLayer, however, takes the place unconditionally.
EffectLayer::EffectLayer(bool shared) : draws_(&engine::Random::shared()) {
  if (shared && !_sm_SharedEffectLayer) _sm_SharedEffectLayer = this;
}

EffectLayer::~EffectLayer() {
  // The check keeps the shared pointer intact when a layer that does not hold the place is
  // destroyed.
  if (_sm_SharedEffectLayer == this) _sm_SharedEffectLayer = nullptr;
}

void EffectLayer::initEffectLayer() {
  _sm_SharedEffectLayer = this;
  addTouchListener(engine::touchesTo(this, false));
  // Null when the parent is not a GameCalls. Sounds are then skipped and balloon endings leave the
  // board alone, while the visuals still play.
  parentGameManager_ = dynamic_cast<GameCalls*>(parent());
  initOwnLayer();
}

// Does not touch the shared pointer, the touch listener or the parent, so a layer can be given its
// particles and tick without becoming the shared one.
void EffectLayer::initOwnLayer() {
  paper_ = readCached("Particles/Paper.plist");
  pinwheelSmall_ = readCached("Particles/pinwheel_small.plist");
  magicHatArrived_ = readCached("Particles/MagicHat_Arrived.plist");
  schedule([this](engine::Seconds dt) { tick_for_Effect_Time(dt); }, "tick_for_Effect_Time");
}

void EffectLayer::effectSound(const char* name) {
  if (parentGameManager_) parentGameManager_->sounds().PlaySound_Effect_Sound(name);
}

// Runs the callback on the layer itself, not on a sprite, so it still comes when the sprite could
// not be made. An empty callback schedules nothing.
void EffectLayer::later(float seconds, engine::Action callback) {
  if (!callback.valid()) return;
  run(engine::sequence(engine::delay(seconds), std::move(callback)));
}

// ---- Balloons -----------------------------------------------------------------------------------------------------

void EffectLayer::Effect_for_BalloonAdds(const std::vector<engine::Vec2>& starts, int x, int y, engine::Vec2 target,
                                         float delay, engine::Action callback) {
  // The target comes in world space and is converted once; the starts are used as they are, so
  // they must already be in this layer's space.
  const engine::Vec2 to = convertToNodeSpace(target);
  for (const engine::Vec2& start : starts) {
    auto balloon = engine::Sprite::createWithFrame("block_special_balloon.png");
    if (!balloon) continue;
    balloon->setScale(0.5f);
    balloon->setVisible(false);
    balloon->setPosition(start);
    addChild(std::move(balloon), 100)
        ->run(engine::sequence(engine::delay(delay), engine::show(), engine::moveTo(0.2f, to), engine::removeSelf()));
  }
  // Counted once per call, however many balloons fly, and paired with the single decrement in
  // Effect_BalloonActionEnd.
  ++effectActionCount_;
  Effect_for_BalloonExplore(x, y, to, 0.2f, delay + 0.6f, std::move(callback));
}

// Bursts the balloon at a position in this layer's space and finally calls Effect_BalloonActionEnd
// for the cell (x, y). That call lowers effectActionCount_, so the caller does the raising, as
// Effect_for_BalloonAdds does.
void EffectLayer::Effect_for_BalloonExplore(int x, int y, engine::Vec2 position, float burstDelay, float endDelay,
                                            engine::Action callback) {
  SpineManager::getInstance()->MakeSpine_Delay("spine/effect/", "balloon", this, 101, position.x, position.y, 1.0f,
                                               1.2f, 1.0f, "animation", burstDelay, false);
  // Offsets the two rings by 0.1 s. With burstDelay 0.2 the first starts to swell at 0.2 + 0.1 +
  // 0.5 = 0.8 s and the second at 0.9 s.
  const float starts[] = {0.5f, 0.6f};
  for (int i = 0; i < 2; ++i) {
    auto ring = engine::Sprite::createWithFrame("eff_light_circle0009.png");
    if (!ring) continue;
    ring->setPosition(position);
    ring->setGlobalZOrder(20000);
    // Scale and opacity both start at zero, so the ring can't be seen during its waits even though
    // it is never hidden.
    ring->setScale(0);
    ring->setOpacity(0);
    ring->setBlendFunc(engine::BlendFunc{engine::blend::kSrcColor, engine::blend::kOne});
    const float s = starts[i];
    addChild(std::move(ring), 101)
        ->run(engine::sequence(engine::delay(burstDelay + 0.1f), engine::show(),
                               engine::spawn(engine::sequence(engine::delay(s), engine::fadeTo(0.3f, 185)),
                                             engine::sequence(engine::delay(s), engine::scaleTo(0.3f, 2.2f)),
                                             engine::sequence(engine::delay(s + 0.2f), engine::fadeOut(0.1f))),
                               engine::removeSelf()));
  }
  // Eight pieces over four variants use each frame twice. Their 0.9 s wait matches that of the
  // paper particles below.
  Make_fragment_Effect_NoGravity("eff_special_balloon_", 4, 8, 0.9f, position);
  // Particle_Paper expects world space and converts back itself, hence the conversion of a
  // position that is already local.
  run(engine::sequence(engine::delay(0.9f),
                       engine::call([this, position] { Particle_Paper(convertToWorldSpace(position)); })));
  effectSound("sound/Balloon");
  if (callback.valid()) {
    // The callback runs before the cell is unlocked. Called from Effect_for_BalloonAdds with delay
    // 0.3, endDelay is 0.9, the callback runs at 1.1 s and the cell's move lock falls at 1.3 s.
    run(engine::sequence(engine::delay(endDelay + 0.2f), std::move(callback), engine::delay(0.2f),
                         engine::call([this, x, y] { Effect_BalloonActionEnd(x, y); })));
  } else {
    run(engine::sequence(engine::delay(0.8f), engine::call([this, x, y] { Effect_BalloonActionEnd(x, y); })));
  }
}

// Lowers the count, never below zero, even when there is no board. The move lock is cleared only
// for a cell on the board, since (x, y) indexes the lock table directly.
void EffectLayer::Effect_BalloonActionEnd(int x, int y) {
  effectActionCount_ = std::max(0, effectActionCount_ - 1);
  PuzzlePlay* board = parentGameManager_ ? parentGameManager_->getPuzzlePlay() : nullptr;
  const Cell cell{x, y};
  if (board && cell.onBoard()) board->state().moveLock[cell] = false;
}

// Picks the frame for piece i: zero variants gives each piece its own frame, a negative number
// gives all of them the first, and a positive one cycles. With 4 variants, piece 5 gets 5 % 4 = 1
// and so the suffix 02, as frame names count from 01.
std::string EffectLayer::fragmentFrame(const std::string& prefix, int variants, int i) {
  const int n = variants == 0 ? i : variants < 0 ? 0 : i % variants;
  return fmt::format("{}{:02d}.png", prefix, n + 1);
}

// Scatters count pieces from one point; each lives 0.55 s after the delay. A piece whose frame is
// missing is skipped without affecting the others.
void EffectLayer::Make_fragment_Effect_NoGravity(const std::string& prefix, int variants, int count, float delay,
                                                 engine::Vec2 position) {
  for (int i = 0; i < count; ++i) {
    auto piece = engine::Sprite::createWithFrame(fragmentFrame(prefix, variants, i));
    if (!piece) continue;
    // The piece starts and ends at this scale; only its width and height in between are animated.
    const float s = real(draws(), 0.5f, 1.0f);
    piece->setPosition(position);
    piece->setScale(s);
    piece->setRotation(static_cast<float>(integer(draws(), 0, 360)));
    piece->setOpacity(0);
    piece->setGlobalZOrder(20001);
    // Each axis is drawn separately, so pieces land within a square, not a circle, and a corner
    // piece travels about 141 units.
    const engine::Vec2 to = position + engine::Vec2{real(draws(), -100, 100), real(draws(), -100, 100)};
    addChild(std::move(piece), 102)
        ->run(engine::sequence(
            engine::delay(delay),
            engine::spawn(engine::fadeIn(0.1f), engine::sequence(engine::delay(0.4f), engine::fadeOut(0.1f)),
                          engine::sequence(engine::delay(0.2f),
                                           engine::easeSineOut(engine::scaleTo(0.3f, real(draws(), -0.5f, 1.0f), s))),
                          engine::easeSineOut(engine::moveTo(0.5f, to))),
            engine::delay(0.05f), engine::removeSelf()));
  }
}

// ---- Collect flights ----------------------------------------------------------------------------------------------

engine::Vec2 EffectLayer::missionTarget(int code) const {
  // Finds the HUD slot for a mission code, in this layer's space. The zero vector means there is
  // no such slot, or no stage mission or HUD yet; Effect_for_GetPinWheel tests for exactly that
  // value.
  CMapParser* parser = CMapParser::_sm_SharedMapParser;
  UIManager* ui = UIManager::_sm_SharedUIManager;
  UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr;
  if (!parser || !parser->stage.mission || !hud) return {};
  const auto& types = parser->stage.mission->targetTypes;
  engine::Vec2 target{};
  // Only the first three targets are looked at. A code in types[1] gives HUD position 13; if a
  // code is listed twice, the later slot wins because the loop does not stop.
  for (int i = 0; i < 3 && i < static_cast<int>(types.size()); ++i) {
    if (types[i] == code) target = convertToNodeSpace(hud->getUIPosition(12 + i));
  }
  return target;
}

// Without a stage mission the kind count passed on is 0.
std::string EffectLayer::pinwheelIcon() const {
  CMapParser* parser = CMapParser::_sm_SharedMapParser;
  const int kinds = parser && parser->stage.mission ? parser->stage.mission->blockKindCount : 0;
  return UIMainHud::missionIconFrame(kPinwheelMission, kinds);
}

void EffectLayer::MakeGetItem_Effect_Mail(engine::Vec2 start, const std::string& frame, float delay, float scale,
                                          const engine::Action& callback) {
  // Read before effectTime_ is raised below, so the first box gets a stagger of 0 and the second
  // 0.05 if the sum started at zero.
  const float stagger = effectTime_;
  const engine::Vec2 target = missionTarget(kPostBoxMission);
  if (auto box = engine::Sprite::createWithFrame(frame)) {
    box->setScale(0.2f);
    box->setVisible(false);
    box->setPosition(start);
    // These are absolute points measured from start, although the hop leaves the box 120 - 20 + 10
    // = 110 units above it when the curve begins.
    const engine::BezierConfig curve{start + engine::Vec2{-100, -50}, start + engine::Vec2{-200, 50}, target};
    // After the delay come a 0.4 s hop, a 0.1 s rest and the flight. With stagger 0.15 the flight
    // takes 0.65 s and the box is gone 1.15 s after the delay, while the count drops at 1.0 s.
    addChild(std::move(box), 2100)
        ->run(engine::sequence(
            engine::delay(delay), engine::show(),
            engine::spawn(engine::scaleTo(0.2f, scale),
                          engine::sequence(engine::easeSineOut(engine::moveBy(0.2f, {0, 120})),
                                           engine::easeSineIn(engine::moveBy(0.1f, {0, -20})),
                                           engine::easeSineOut(engine::moveBy(0.1f, {0, 10})))),
            engine::delay(0.1f),
            engine::easeSineInOut(engine::bezierTo(std::max(kMailFlight - stagger, kMailShortest), curve)),
            engine::removeSelf()));
  }
  // Counting and the countdown stand outside the sprite check, so a missing frame changes neither
  // the count nor the callback.
  ++effectActionCount_;
  effectTime_ += kMailStagger;
  // Many boxes in one frame would push the end before the start: it never comes earlier than the flight's start.
  const float countDown = std::max(kMailCountDown - stagger, 0.4f + kMailShortest) + delay;
  // The count is lowered before the callback runs, so the callback sees this box as already
  // finished.
  std::vector<engine::Action> steps = {engine::delay(countDown), engine::call([this] { Effect_MailBoxActionEnd(); })};
  if (callback.valid()) steps.push_back(callback);
  run(engine::sequence(std::move(steps)));
}

void EffectLayer::Effect_MailBoxActionEnd() { effectActionCount_ = std::max(0, effectActionCount_ - 1); }

void EffectLayer::MakeBlock_Effect_Coin(engine::Vec2 start, const std::string& frame, float delay, float scale,
                                        engine::Action callback) {
  // Up to 0.3 s of extra flight time spreads out coins released together. The same draw is used
  // for the callback below, so the two must share r.
  const float r = real(draws(), 0, 0.3f);
  const engine::Vec2 target = missionTarget(kCoinMission);
  if (auto coin = engine::Sprite::createWithFrame(frame)) {
    coin->setScale(scale);
    coin->setVisible(false);
    coin->setPosition(start);
    const engine::BezierConfig curve{start + engine::Vec2{-100, -50}, start + engine::Vec2{-200, 50}, target};
    addChild(std::move(coin), 2100)
        ->run(engine::sequence(engine::delay(delay), engine::show(), engine::delay(0.1f),
                               engine::easeSineInOut(engine::bezierTo(0.8f + r, curve)), engine::removeSelf()));
  }
  // Equals the coin's own timeline: the delay, 0.1 s of rest and 0.8 + r of flight. With delay 0.5
  // and r 0.2 the callback comes at 1.6 s, as the coin arrives.
  later(0.9f + r + delay, std::move(callback));
}

void EffectLayer::Effect_for_GetPinWheel(engine::Vec2 start, float delay, engine::Action callback) {
  const engine::Vec2 target = missionTarget(kPinwheelMission);
  // Without a pinwheel slot nothing flies, but the board still hears back when the flight would have ended.
  if (target == engine::Vec2{}) {
    later(delay + kPinwheelHold + kPinwheelFlight, std::move(callback));
    return;
  }
  // If the icon can't be made, the callback is still kept at the time the flight would have taken:
  // delay + 2.4 s.
  auto icon = engine::Sprite::createWithFrame(pinwheelIcon());
  if (!icon) {
    later(delay + kPinwheelHold + kPinwheelFlight, std::move(callback));
    return;
  }
  icon->setPosition(start);
  icon->setVisible(false);
  icon->setScale(0);
  icon->setOpacity(0);
  engine::Sprite* p = addChild(std::move(icon), 100);
  // The endless spin runs as an action of its own, because a sequence containing it would never
  // reach its next step.
  p->run(engine::repeatForever(engine::rotateBy(1, 360)));
  // The plain delay inside the first spawn stretches it to 1.2 s: the icon grows for 0.8 s and
  // holds for 0.4 s before flying.
  std::vector<engine::Action> steps = {
      engine::delay(delay), engine::show(),
      engine::spawn(engine::scaleTo(0.8f, 2.2f), engine::fadeIn(0.3f), engine::delay(kPinwheelHold)),
      engine::spawn(engine::easeSineInOut(engine::moveTo(kPinwheelFlight, target)),
                    engine::sequence(engine::delay(0.5f), engine::scaleTo(0.6f, 1)))};
  // Placed before removeSelf, so the icon is still on the layer when the callback runs.
  if (callback.valid()) steps.push_back(callback);
  steps.push_back(engine::removeSelf());
  p->run(engine::sequence(std::move(steps)));
  // Each pulse takes 0.5 s, lit for the first 0.3 s. The first glow is lit at 0.6-0.9 and 1.1-1.4
  // s after the delay, the second at 0.8-1.1 and 1.3-1.6 s, so they alternate with a short
  // overlap.
  const float glowDelays[] = {0.6f, 0.8f};
  for (int i = 0; i < 2; ++i) {
    auto glow = engine::Sprite::createWithFrame("eff_daily.png");
    if (!glow) continue;
    // The glows are children of the icon, placed at its middle in its own space, so they move,
    // spin and scale with it.
    glow->setPosition({p->contentSize().width / 2, p->contentSize().height / 2});
    glow->setBlendFunc(engine::BlendFunc{engine::blend::kOne, engine::blend::kOne});
    glow->setOpacity(0);
    glow->setVisible(false);
    if (i == 1) glow->setRotation(180);
    const engine::Action pulse =
        engine::sequence(engine::fadeTo(0.2f, 155), engine::fadeTo(0.1f, 0), engine::delay(0.2f));
    p->addChild(std::move(glow), 1)
        ->run(
            engine::sequence(engine::delay(delay + glowDelays[i]), engine::show(), pulse, pulse, engine::removeSelf()));
  }
}

// ---- Throws -------------------------------------------------------------------------------------------------------

namespace {

// The height of a throw's path (a cubic curve through y0, y1, y2 and y3) at t, from 0 to 1.
float pathHeight(float y0, float y1, float y2, float y3, float t) {
  // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8: heights 0, 200, 150 and 0 give 131.25, well
  // below the highest control point. That is why riseKept measures the path itself.
  const float u = 1 - t;
  return u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3;
}

// How much of a throw's rise (how far its two middle points stand above `top`) it keeps, from 0 to 1, so that its
// path from y0 to the curve's end peaks at `roof` at most. Nothing is kept when an end reaches the roof already.
float riseKept(const engine::BezierConfig& curve, float y0, float top, float roof) {
  // Both rises are scaled by one factor, which keeps their proportion and so the character of the
  // arc.
  const float rise1 = curve.control1.y - top, rise2 = curve.control2.y - top;
  // The highest point is found by sampling, starting from the two ends so that they count as well.
  auto peak = [&](float kept) {
    constexpr int kSamples = 64;
    float highest = std::max(y0, curve.end.y);
    for (int i = 1; i < kSamples; ++i)
      highest = std::max(highest, pathHeight(y0, top + kept * rise1, top + kept * rise2, curve.end.y,
                                             static_cast<float>(i) / kSamples));
    return highest;
  };
  // A throw that already fits keeps its full height and skips the search.
  if (peak(1) <= roof) return 1;
  float low = 0, high = 1;
  // Halves the interval 20 times, to about a millionth. low only moves to values whose path was
  // found to fit, so the result stays on the fitting side; if none fits, low remains 0.
  for (int i = 0; i < 20; ++i) {
    const float mid = (low + high) / 2;
    (peak(mid) <= roof ? low : high) = mid;
  }
  return low;
}

}  // namespace

// The highest point the piece's centre may reach, in this layer's space, or nothing when the layer
// has no clip or no positive vertical scale to divide by. With a clip top of 1000, the layer at
// height 0, scale 1 and a piece 100 high, the roof is 1000 - 65 = 935.
std::optional<float> EffectLayer::throwRoof(float pieceHeight) const {
  const std::optional<engine::Rect>& clip = drawClip();
  if (!clip || scaleY() <= 0) return std::nullopt;
  // The clip stands in the parent's space; the piece swells to 1.3 times its scale on the way.
  return (clip->maxY() - position().y) / scaleY() - 1.3f * pieceHeight / 2;
}

// Shared path of the three throws: choose a curve by direction and kind, lower it under the clip,
// prepare the landing, then run it all as one sequence. arrived runs 0.05 s before the flight ends
// and ended after the landing bounce; both also run, on the layer, when the frame is missing.
void EffectLayer::throwArc(Throw kind, engine::Vec2 from, engine::Vec2 to, const std::string& frame, float delay,
                           float scale, engine::Action arrived, engine::Action ended) {
  // This point only serves to judge direction, distance and top; the piece itself starts at from.
  const engine::Vec2 low = from - engine::Vec2{0, 25};
  const float top = std::max(low.y, to.y);
  const engine::Vec2 d = to - low;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // The length check avoids dividing by zero when the points coincide, and the clamp keeps
  // rounding from pushing the cosine outside acos's range.
  float angle = length > 0 ? std::acos(std::clamp(d.x / length, -1.0f, 1.0f)) * 180.0f / 3.14159265f : 0;
  // acos gives only 0 to 180, so downward throws are mirrored into 180 to 360. A target 100 right
  // and 100 below the low point gives 45, then 315.
  if (low.y > to.y) angle = std::floor(360 - angle);
  const float side = kind == Throw::MagicHat ? 50.0f : 25.0f;
  // The second control point stands on the thrower's side of the target, so the piece comes in
  // from that side. At exactly 90 or 270 it stays straight above, and the piece drops vertically.
  float secondX = to.x;
  if ((angle >= 0 && angle < 90) || (angle > 270 && angle <= 360)) secondX = to.x - side;
  if (angle > 90 && angle < 270) secondX = to.x + side;
  engine::BezierConfig curve{};
  // Longer throws take more time: 350 units take 0.6 s, 500 take 0.8 s and 600 or more take 1.0 s.
  // The bush overrides this below.
  float flight = length < 400 ? 0.6f : length < 600 ? 0.8f : 1.0f;
  switch (kind) {
    case Throw::MagicHat:
      curve = {{from.x - 20, top + 200}, {secondX, top + 150}, to};
      break;
    case Throw::BirdHouse:
      curve = {{from.x, top + 300}, {secondX, top + 150}, to};
      break;
    case Throw::Bush:
      curve = {{from.x, top + 150}, {secondX, top + 100}, to};
      flight = 0.6f;
      break;
  }
  // Created before the curve is final because the roof depends on the piece's height; without a
  // sprite the height counts as 0.
  auto sprite = engine::Sprite::createWithFrame(frame);
  // A layer cut to a rectangle keeps the whole flight under the rectangle's top, where the cut would hide the piece.
  if (const std::optional<float> roof = throwRoof(sprite ? sprite->contentSize().height * scale : 0)) {
    // Only the heights of the middle points shrink towards top. With top 300, a control point at
    // 600 and half the rise kept, it moves to 450; the ends and all x values stay.
    const float kept = riseKept(curve, from.y, top, *roof);
    curve.control1.y = top + kept * (curve.control1.y - top);
    curve.control2.y = top + kept * (curve.control2.y - top);
  }
  engine::ParticleSystem* landing = nullptr;
  if (kind == Throw::MagicHat && !magicHatArrived_.empty()) {
    if (auto particle = engine::ParticleSystem::create(magicHatArrived_)) {
      particle->setPosition(to);
      particle->setScale(0.8f);
      particle->setAutoRemoveOnFinish(true);
      // Stopped at once so that nothing shows during the flight; the arrival step restarts it with
      // resetSystem.
      particle->stopSystem();
      landing = addChild(std::move(particle), 2000);
    }
  }
  const float arriveAt = kind == Throw::Bush ? 0.55f : flight - 0.05f;
  // The callback holds a handle and tests it when it runs, as the particle system may have left
  // the layer by then.
  engine::Handle<engine::ParticleSystem> landingHandle(landing);
  std::vector<engine::Action> arrival = {engine::delay(arriveAt), engine::call([landingHandle] {
                                           if (landingHandle) landingHandle->resetSystem();
                                         })};
  if (arrived.valid()) arrival.push_back(std::move(arrived));
  // The swell takes 0.3 s and this the rest, so the piece is back at its normal scale just as the
  // flight ends.
  const float back = kind == Throw::Bush ? 0.3f : flight - 0.3f;
  engine::Action path = kind == Throw::MagicHat ? engine::easeSineInOut(engine::bezierTo(flight, curve))
                                                : engine::easeSineIn(engine::bezierTo(flight, curve));
  // BirdHouse squashes and dips by 10 units for 0.2 s in all, then uses moveTo so that it ends
  // exactly on the target. The others only shrink and recover, in 0.15 s for MagicHat and 0.075 s
  // for Bush.
  engine::Action land;
  if (kind == Throw::BirdHouse) {
    land = engine::sequence(
        engine::spawn(engine::scaleTo(0.05f, 1.1f * scale, 0.9f * scale), engine::moveBy(0.05f, {0, -10})),
        engine::delay(0.05f), engine::spawn(engine::scaleTo(0.05f, scale), engine::moveTo(0.05f, to)),
        engine::delay(0.05f));
  } else {
    const float step = kind == Throw::Bush ? 0.025f : 0.05f;
    land = engine::sequence(engine::scaleTo(step, 0.9f * scale), engine::delay(step), engine::scaleTo(step, scale));
  }
  if (!sprite) {
    // Keeps the callbacks' timing without a piece: arrived at delay + arriveAt, ended at delay +
    // flight. There is no bounce to wait for.
    std::vector<engine::Action> steps = {engine::delay(delay), engine::sequence(std::move(arrival)),
                                         engine::delay(flight - arriveAt)};
    if (ended.valid()) steps.push_back(std::move(ended));
    run(engine::sequence(std::move(steps)));
    return;
  }
  sprite->setPosition(from);
  sprite->setOpacity(0);
  sprite->setScale(kind == Throw::MagicHat ? 0.2f : 0.0f);
  // The arrival steps run beside the flight, not after it, which is how arrived can come before
  // the piece is at rest.
  std::vector<engine::Action> steps = {
      engine::delay(delay),
      engine::spawn(engine::fadeIn(0.2f), engine::scaleTo(0.25f, scale), path,
                    engine::sequence(engine::scaleTo(0.3f, 1.3f * scale), engine::scaleTo(back, scale)),
                    engine::sequence(std::move(arrival))),
      land};
  if (ended.valid()) steps.push_back(std::move(ended));
  steps.push_back(engine::removeSelf());
  addChild(std::move(sprite), 2100)->run(engine::sequence(std::move(steps)));
}

void EffectLayer::MakeBlock_Effect_MagicHat(engine::Vec2 from, engine::Vec2 to, const std::string& frame, float delay,
                                            float scale, engine::Action arrived, engine::Action ended) {
  throwArc(Throw::MagicHat, from, to, frame, delay, scale, std::move(arrived), std::move(ended));
}

void EffectLayer::MakeBlock_Effect_BirdHouse(engine::Vec2 from, engine::Vec2 to, const std::string& frame, float delay,
                                             float scale, engine::Action arrived, engine::Action ended) {
  throwArc(Throw::BirdHouse, from, to, frame, delay, scale, std::move(arrived), std::move(ended));
}

void EffectLayer::MakeBlock_Effect_Bush(engine::Vec2 from, engine::Vec2 to, const std::string& frame, float delay,
                                        float scale, engine::Action arrived, engine::Action ended) {
  throwArc(Throw::Bush, from, to, frame, delay, scale, std::move(arrived), std::move(ended));
}

// Throws a broken piece to a random side. The curve is relative to the start, and d mirrors both
// its x values and the spin, so the piece always turns in keeping with its direction.
void EffectLayer::Make_Break_Effect_BirdHouse_For_Warpping(engine::Vec2 position, const std::string& frame,
                                                           float scale) {
  auto piece = engine::Sprite::createWithFrame(frame);
  if (!piece) return;
  const float d = integer(draws(), 0, 1) ? 1.0f : -1.0f;
  piece->setPosition(position);
  piece->setScale(scale);
  const engine::BezierConfig curve{{d * real(draws(), 40, 60), real(draws(), 65, 75)},
                                   {d * real(draws(), 140, 160), real(draws(), 25, 35)},
                                   {d * real(draws(), 290, 310), real(draws(), 25, 35)}};
  addChild(std::move(piece), 2100)
      ->run(engine::spawn(engine::bezierBy(0.5f, curve), engine::rotateBy(0.5f, d * 120), engine::fadeOut(0.25f)));
}

// Hops the piece 150 units to a random side and 30 up with a single 80-unit jump, then holds for
// 0.1 s and fades.
void EffectLayer::Make_Break_Effect_Cabinet_For_Warpping(engine::Vec2 position, const std::string& frame, float scale) {
  auto piece = engine::Sprite::createWithFrame(frame);
  if (!piece) return;
  const float d = integer(draws(), 0, 1) ? 1.0f : -1.0f;
  piece->setPosition(position);
  piece->setScale(scale);
  addChild(std::move(piece), 2100)
      ->run(engine::sequence(engine::easeSineOut(engine::spawn(engine::jumpBy(0.4f, {d * 150, 30}, 80, 1),
                                                               engine::rotateBy(0.4f, d * 130))),
                             engine::delay(0.1f), engine::fadeOut(0.05f)));
}

// ---- Flashes and particles ----------------------------------------------------------------------------------------

void EffectLayer::MakeEffect(engine::Vec2 position, const std::string& frame, float scale) {
  // Two copies spin one full turn in opposite directions over the same spot; both are gone after
  // 0.26 s.
  for (float turn : {360.0f, -360.0f}) {
    auto flash = engine::Sprite::createWithFrame(frame);
    if (!flash) continue;
    flash->setPosition(position);
    flash->setScale(scale);
    flash->setOpacity(200);
    addChild(std::move(flash), 2000)
        ->run(engine::sequence(engine::rotateBy(0.11f, turn), engine::delay(0.1f), engine::fadeOut(0.05f),
                               engine::removeSelf()));
  }
}

// The position is in this layer's space, unlike that of cachedParticle, and the last parameter has
// no effect.
void EffectLayer::MakeEffect_Particle(engine::Vec2 position, const std::string& file, float scale, float) {
  auto particle = engine::ParticleSystem::create(file);
  if (!particle) return;
  particle->setPosition(position);
  particle->setScale(scale);
  particle->setAutoRemoveOnFinish(true);
  addChild(std::move(particle), 2000);
}

// Takes a world position and converts it. An empty description, as readCached gives for an
// unreadable file, means nothing is shown.
void EffectLayer::cachedParticle(const engine::ValueMap& description, engine::Vec2 position) {
  if (description.empty()) return;
  auto particle = engine::ParticleSystem::create(description, "Particles");
  if (!particle) return;
  particle->setPosition(convertToNodeSpace(position));
  particle->setGlobalZOrder(20002);
  // Lets the finished system take itself off the layer, since nothing here keeps a pointer to
  // remove it later.
  particle->setAutoRemoveOnFinish(true);
  addChild(std::move(particle), 1000);
}

void EffectLayer::Particle_Paper(engine::Vec2 position) { cachedParticle(paper_, position); }
void EffectLayer::Particle_Pinwheel_small(engine::Vec2 position) { cachedParticle(pinwheelSmall_, position); }

}  // namespace dorvy
