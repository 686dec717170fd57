/*
 * Checks how a turn end is judged, which blocks the ending's missiles aim at and which cells a
 * crash pass fires. The last two run on boards drawn from text, where the last string is row 0.
 * Their random source gets a fixed seed, so each run repeats the same draws.
 */
#include "tutorial_board/ending_rules.h"

#include <gtest/gtest.h>

#include "board/board_text.h"
#include "tutorial_board/skip_ending.h"

namespace dorvy::tuto {
namespace {

using testing::cell;
using testing::TextBoard;

TEST(TutoEndingRules, TheVerdictOfAMetTurnEnd) {
  struct Case {
    EndOfStageInput in;
    EndOfStage expected;
  };
  // Index 0 of 3 areas leaves more to play, while index 2 is the last and starts the ending. A
  // count of 15 puts the gun first, but no longer matters once the ending is running.
  const std::vector<Case> cases = {
      {{.missionsMet = false, .endingReady = true}, EndOfStage::Nothing},
      {{.missionsMet = true, .areaIndex = 0, .areaTotal = 3, .endingReady = true}, EndOfStage::NextArea},
      {{.missionsMet = true, .areaIndex = 2, .areaTotal = 3, .endingReady = true}, EndOfStage::StartEnding},
      {{.missionsMet = true, .deleteBlockCount = 15, .endingReady = true}, EndOfStage::GunThenEnding},
      {{.missionsMet = true,
        .deleteBlockCount = 15,
        .endingReady = false,
        .endingStarted = true,
        .endingRunning = true},
       EndOfStage::CrashPass},
      {{.missionsMet = true, .endingReady = false, .endingStarted = true}, EndOfStage::Nothing},
  };
  for (const Case& c : cases) EXPECT_EQ(endOfStage(c.in), c.expected);
}

TEST(TutoEndingRules, MissilesGoToPlainBlocksAndTheEndingWaitsForThem) {
  TextBoard board({"1Hp2", "3S.4"});
  TutoRandom random;
  random.seed(3);
  // Four plain blocks; six moves: four missiles, and the ending waits for the two that find no block plus each
  // missile.
  EndingMissilePlan plan = planEndingMissiles(board.state, 6, random);
  EXPECT_EQ(plan.targets.size(), 4u);
  EXPECT_EQ(plan.pending, 6 - 4 + 1 + 4);
  for (Cell c : plan.targets) EXPECT_TRUE(board.state.cells[c].isPlain());

  // With no moves the wait is 0, not the 1 that the sum above would give (0 - 0 + 1 + 0).
  plan = planEndingMissiles(board.state, 0, random);
  EXPECT_TRUE(plan.targets.empty());
  EXPECT_EQ(plan.pending, 0);

  // No plain block at all: nothing flies and nothing is waited for, so the crash passes follow at once.
  TextBoard none({"HpS"});
  plan = planEndingMissiles(none.state, 5, random);
  EXPECT_TRUE(plan.targets.empty());
  EXPECT_EQ(plan.pending, 0);
}

TEST(TutoEndingRules, ACrashPassLeavesCellsKeptForMissilesAndEndsWithTheTopRows) {
  TextBoard board({"H........", "V........", ".", ".", ".", ".", ".", ".", ".", ".", "B1"});
  board.state.cells[cell(1, 0)].special = kSpecialMissileReserved;
  TutoRandom random;
  random.seed(9);
  const std::vector<Cell> cells = crashPassCells(board.state, rules::firingOrder(random));
  // Eleven strings put H in row 10 and V in row 9. Comparing vectors checks the order too: row 0
  // first, then row 9, then row 10.
  EXPECT_EQ(cells, (std::vector<Cell>{cell(0, 0), cell(0, 9), cell(0, 10)}));
}

}  // namespace
}  // namespace dorvy::tuto
