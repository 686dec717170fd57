// BoardTuning: the speeds, distances, times and radii of a board's motion. Each family reads its own part, so a
// board that moves at another pace (another fall speed, shorter blasts, quicker settles) is the same families
// with another value.
#pragma once

#include <optional>

#include "board/board_types.h"
#include "board/rules/blasts.h"
#include "board/rules/cell_codes.h"
#include "board/rules/combinations.h"
#include "board/rules/removal_rules.h"
#include "engine/types.h"

namespace dorvy {

// The removal of a block.
struct RemovalTuning {
  engine::Seconds shrink = 0.15f;                         // a removed block shrinks away
  engine::Seconds quietShrink = 0.3f;                     // a quiet removal's, or a collected object's, longer shrink
  engine::Seconds specialShrink = 0.1f;                   // the old picture of a cell that becomes a special
  rules::RemovalTable kinds = rules::playRemovalTable();  // what a removal does by the block's kind
};

// The waits from a rest or a hit of the board to what follows it.
struct SettleTuning {
  engine::Seconds cascade = 0.3f;        // a rest with a match: the next gravity restart
  engine::Seconds busy = 0.1f;           // a rest that the board's own motion holds up
  engine::Seconds shuffle = 0.3f;        // after a reshuffle
  engine::Seconds shuffleSlide = 0.2f;   // a block's slide to its reshuffled cell
  engine::Seconds stonePass = 0.2f;      // from a rest or a match to the stones' pass
  engine::Seconds shotStonePass = 0.1f;  // from a missile's or a shot's landing to the stones' pass
  engine::Seconds statueDrop = 0.2f;     // drop items leave through an exit
  engine::Seconds balloon = 0.5f;        // a balloon's burst, after the blast's own delay
  engine::Seconds quietBonus = 0.3f;     // the ending's bonus settles this long after it starts when no bubble flies
  engine::Seconds bonusTail = 1.5f;      // the ending's bonus ends this long after its last bubble left
};

struct BoardTuning {
  float fallMaxSpeed = 1600;     // units per second
  float fallGrowthDivisor = 40;  // speed grows by speed / divisor + fallGrowthStep each step
  float fallGrowthStep = 20;
  // A speed that passes the cap in its last growth keeps what it reached (true), or is set back to the cap.
  bool fallKeepsOvershoot = false;
  float landingDip = 5;                // units past the centre a landed block dips
  engine::Seconds landingTime = 0.1f;  // each half of the dip
  float dragThreshold = 35;            // a drag longer than this swaps
  engine::Seconds swapTime = 0.15f;
  engine::Seconds settleDelay = 0.3f;         // gravity restart after a plain match
  engine::Seconds settleDelaySpecial = 0.4f;  // after a fired special
  engine::Seconds idleHintTime = 5.0f;
  engine::Seconds staggerBase = 0.84f;  // cell (x, y) appears after staggerBase - staggerStep * x * y
  engine::Seconds staggerStep = 0.01f;
  engine::Seconds popInTime = 0.5f;
  // What a cell's fall-direction code other than 201 to 204 means: a direction, or none (no block leaves it).
  std::optional<ENUM_GRAVITY_DIRECTION> unknownFall = GRAVITY_DOWN;
  RemovalTuning removal;
  SettleTuning settle;
  rules::BlastTuning blasts;
  // The pairs of swapped specials that combine, and each combination's delays and radius.
  rules::CombinationTable combinations = rules::playCombinations();
  // The bottom-layer codes the board builds objects from.
  rules::BottomLayerTable bottomLayer = rules::playBottomLayerTable();
};

}  // namespace dorvy
