/*
 * Draws the colour bomb's effects as nodes that each carry their own timed removal, so a caller
 * starts them and keeps no handle. colourBeam sets up jet, splash and ring as three separate
 * sprites on one parent, timed from the same delay and hold. A sprite whose picture can't be made
 * is left out and the others still play.
 */
#include "tutorial_board/colour_beam.h"

#include <cmath>
#include <utility>

#include "board/board_effects.h"
#include "board/board_host.h"
#include "engine/action.h"
#include "engine/sprite.h"
#include "tutorial_board/board_skeletons.h"

namespace dorvy::tuto {

namespace {

using namespace engine;

constexpr int kBeamZ = 10001;
constexpr int kSplashZ = 10000;
constexpr float kSplashGlobalZ = 1499;
constexpr Seconds kJetFrame = 0.05f;
constexpr Seconds kSplashFrame = 0.1f;
constexpr Seconds kStretch = 0.2f;  // the beam reaching out to its block
constexpr Seconds kSplashLate = 0.1f;
constexpr Seconds kSplashShort = 1.1f;
constexpr Seconds kShowTime = 2.0f;  // the colour bomb's skeleton

// A frame series played `times` over on a sprite, `step` seconds a frame.
Action frameRun(const std::vector<SpriteFramePtr>* frames, Seconds step, int times) {
  // A null or empty series becomes a zero delay, so a sequence built around it still reaches its
  // removal.
  std::vector<Action> steps;
  if (frames) appendFrames(steps, *frames, step);
  if (steps.empty()) return delay(0);
  return repeat(sequence(std::move(steps)), times);
}

Seconds frameTime(const std::vector<SpriteFramePtr>* frames, Seconds step) {
  return frames ? static_cast<Seconds>(frames->size()) * step : 0;
}

}  // namespace

// Takes the angle from the x part alone, which can't tell up from down; the flip settles that.
// From (0, 0) to (100, 100) the vector becomes (-100, -100) and gives 135 degrees; to (100, -100)
// it gives 45. Straight up needs no flip, as both ways give 90.
float beamRotation(Vec2 from, Vec2 to) {
  Vec2 v = to - from;
  if (to.y > from.y && to.x != from.x) v = from - to;
  const float length = std::hypot(v.x, v.y);
  // Equal points have no direction, and the division below would be 0 by 0.
  if (length <= 0) return 0;
  return std::acos(v.x / length) * 180.0f / 3.141592f;
}

void colourBeam(Node& parent, const BeamFrames& frames, Vec2 origin, Vec2 to, float delay, float hold) {
  const Vec2 way = to - origin;
  const float length = std::hypot(way.x, way.y);
  const bool held = hold > delay;
  const bool longJet = length > kLongBeam;
  // The jet.
  if (auto beam = Sprite::createWithFrame(longJet ? "eff_water_long_1.png" : "eff_water_short_1.png")) {
    beam->setPosition(origin);
    beam->setScaleX(0);
    beam->setRotation(beamRotation(origin, to));
    beam->setBlendFunc(blend::kScreen);
    // The scale below divides by this width, so an empty picture counts as 1 wide.
    const float width = beam->contentSize().width > 0 ? beam->contentSize().width : 1;
    const std::vector<SpriteFramePtr>* jet = longJet ? frames.longJet : frames.shortJet;
    // Stretching while moving to the midpoint keeps the near end at the origin: on a 300 unit way,
    // halfway through, the jet is 150 long with its middle 75 along.
    Action flow = spawn(scaleTo(kStretch, length / width, 1), moveTo(kStretch, (origin + to) * 0.5f),
                        frameRun(jet, kJetFrame, held ? 10 : 5));
    Node* b = parent.addChild(std::move(beam), kBeamZ);
    if (held) {
      // A held beam goes at its hold, whatever its frames still have to play.
      b->run(sequence(engine::delay(delay), std::move(flow)));
      // Runs beside the flow as a second action, so it can cut the frames off. It counts from the
      // call, not from the end of the delay.
      b->run(sequence(engine::delay(hold + 0.2f), removeSelf()));
    } else {
      b->run(sequence(engine::delay(delay), std::move(flow), removeSelf()));
    }
  }
  const bool shortStay = hold <= delay || hold <= 0;
  // Counted from the end of the delay. With delay 0.5 and hold 2 it is 1.7 s: the ring goes at 2.2
  // s with the jet, and the splash, starting 0.1 s later, at 2.3 s.
  const Seconds stay = shortStay ? kSplashShort : hold - delay + 0.2f;
  // The splash on the block.
  if (auto splash = Sprite::createWithFrame("eff_water_edge_1.png")) {
    splash->setPosition(to);
    splash->setGlobalZOrder(kSplashGlobalZ);
    // Hidden until its sequence reaches show(), or the splash would stand on the block before the
    // beam leaves.
    splash->setVisible(false);
    splash->setBlendFunc(blend::kScreen);
    Node* s = parent.addChild(std::move(splash), kSplashZ);
    s->run(sequence(engine::delay(delay + kSplashLate), show(),
                    spawn(frameRun(frames.splash, kSplashFrame, 5), sequence(engine::delay(stay), removeSelf()))));
  }
  // The wet ring the splash leaves.
  if (auto ring = Sprite::createWithFrame("eff_water_edge_13.png")) {
    ring->setPosition(to);
    ring->setVisible(false);
    ring->setBlendFunc(blend::kScreen);
    // On a short stay the ring lasts one pass of the splash frames: 12 frames at 0.1 s would give
    // 1.2 s.
    const Seconds ringStay = shortStay ? frameTime(frames.splash, kSplashFrame) : stay;
    parent.addChild(std::move(ring), kSplashZ)
        ->run(sequence(engine::delay(delay), show(), engine::delay(ringStay), removeSelf()));
  }
}

void playBeamFrames(Node* node, const std::vector<SpriteFramePtr>& frames) {
  if (!node) return;
  node->setScale(1);
  node->run(sequence(frameRun(&frames, 0.03f, 1), removeSelf()));
}

void colourBombMarker(Node& parent, Vec2 at) {
  auto marker = Sprite::createWithFrame("block_spe.png");
  if (!marker) return;
  marker->setPosition(at);
  marker->setScale(0.5f);
  // The glow is the marker's child, so it shares the half scale and the spin and goes when the
  // marker is removed.
  if (auto glow = Sprite::createWithFrame("eff_block_spe_front.png")) {
    glow->setPosition({marker->contentSize().width / 2, marker->contentSize().height / 2});
    glow->setBlendFunc(blend::kColorAdditive);
    marker->addChild(std::move(glow))
        ->run(repeatForever(sequence(fadeOut(0.3f), delay(0.5f), fadeIn(0.2f), delay(0.2f))));
  }
  parent.addChild(std::move(marker), kSplashZ)->run(sequence(rotateBy(1.0f, 360), removeSelf()));
}

void colourBombShow(const BoardContext& ctx, Vec2 at) {
  // Only the skeleton needs the layer; the sound plays even when the layer is gone.
  if (Node* layer = ctx.parent.get()) playBoardSkeleton(*layer, kColourBombSkeleton, "five", at, 1000, kShowTime);
  ctx.hud.playSound("sound/Bubble_Sum1");
}

}  // namespace dorvy::tuto
