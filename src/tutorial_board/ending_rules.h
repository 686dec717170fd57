// The demonstration board's ending as rules: what the turn end does once the missions are met, which plain blocks
// the moves left fly to, and which cells a crash pass fires in its mixed order.
#pragma once

#include <vector>

#include "board/rules/ending.h"
#include "tutorial_board/tuto_records.h"

namespace dorvy::tuto {

// What a turn end at rest with every mission met leads to.
enum class EndOfStage {
  Nothing,        // the ending runs and its missiles are still on their way
  NextArea,       // the level has another area
  GunThenEnding,  // the gun was charged on the last area: the host hears of it, then the ending starts
  StartEnding,
  CrashPass,  // the ending runs: the next crash pass, or the win when none is left
};

struct EndOfStageInput {
  bool missionsMet = false;
  int areaIndex = 0;
  int areaTotal = 1;
  int deleteBlockCount = 0;
  bool endingReady = false;    // the area is built and its ending has not started
  bool endingStarted = false;  // the ending's start has run
  bool endingRunning = false;  // its missiles have started
};
// Blocks removed with a bubble inside that charge the gun.
inline constexpr int kGunCharge = 15;
EndOfStage endOfStage(const EndOfStageInput& in);

// Where the moves left fly: the candidates mixed by 100 swaps, the first ones that are still plain field cells.
// `pending` is what the ending waits for before its first crash pass: 0 when nothing flies.
struct EndingMissilePlan {
  std::vector<Cell> targets;
  int pending = 0;
};
EndingMissilePlan planEndingMissiles(const BoardState& s, int movesLeft, TutoRandom& random);

// The cells a crash pass fires, in its order: field cells with a special that no missile still keeps.
std::vector<Cell> crashPassCells(const BoardState& s, const rules::FiringOrder& order);

}  // namespace dorvy::tuto
