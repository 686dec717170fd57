// The short pictures that the obstacles leave when they take a hit: the light circle of a vanishing object, and
// the debris chips that jump off a broken tile, stone or box and fall off the screen. They go under the board's
// block layer and remove themselves; nothing waits for them.
#pragma once

#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/types.h"

namespace dorvy::obstacles {

// The seconds one frame of a vanishing circle or an infection tile's growth stays on screen.
inline constexpr engine::Seconds kFrameTime = 0.05f;

// The light circle of a vanishing object: it blooms over its twelve frames at `position` on `parent` and goes.
void lightCircle(engine::Node* parent, engine::Vec2 position);

// One chip of a debris burst: its picture, where it starts from the burst's centre, and the range of its sideways
// drift (a negative range drifts left).
struct Chip {
  std::string frame;
  engine::Vec2 offset{};
  int driftLo = 0;
  int driftHi = 0;
  int heightLo = 100;  // how far it jumps before it falls (when the burst rises)
  int heightHi = 200;
};

// How the chips of a burst move: every chip falls 900 units (after a jump when `rises`), drifts over 1.8 s, spins
// and fades out.
struct DebrisMotion {
  bool rises = true;
  engine::Seconds fadeAfter = 1.7f;
  int spinLo = 700;
  int spinHi = 1400;
  engine::Seconds hiddenFor = 0;  // the chips wait unseen before they start
  int z = 2100;
};

// The four corners every burst starts its chips from, then the centre.
inline const engine::Vec2 kChipOffsets[5] = {{10, 10}, {-10, 10}, {10, -10}, {-10, -10}, {0, 0}};
// The sideways drifts of chips 1..4 of a burst (right, far right, left, far left).
struct DriftRange {
  int lo, hi;
};
inline constexpr DriftRange kChipDrifts[4] = {{0, 300}, {0, 600}, {-300, 0}, {-600, 0}};

// Four chips of the frames (repeated when fewer), from the four corners with the usual drifts.
std::vector<Chip> cornerChips(const std::vector<std::string>& frames, int heightLo = 100, int heightHi = 200);

void throwDebris(engine::Node* layer, engine::Vec2 position, const std::vector<Chip>& chips, const DebrisMotion& motion,
                 engine::Random& random);

}  // namespace dorvy::obstacles
