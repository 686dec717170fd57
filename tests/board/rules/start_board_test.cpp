/*
 * Checks the rules for a board before play starts: it must hold no finished match and must offer
 * at least one move. hasReadyMatch and Find_Match_Possible_Block_forStart are tested on fixed
 * boards first, then used to judge what settleStartBoard leaves behind. The last case draws the
 * index for a select mission.
 */
#include "board/rules/start_board.h"

#include <gtest/gtest.h>

#include "board/board_text.h"

namespace dorvy::rules {
namespace {

using testing::cell;
using testing::TextBoard;

struct ReadyCase {
  const char* name;
  std::vector<std::string> rows;
  bool ready;
};

class ReadyMatches : public ::testing::TestWithParam<ReadyCase> {};

TEST_P(ReadyMatches, Table) {
  TextBoard b(GetParam().rows);
  EXPECT_EQ(hasReadyMatch(b.state), GetParam().ready);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadyMatches,
                         ::testing::Values(ReadyCase{"row", {"2111"}, true}, ReadyCase{"column", {"1", "1", "1"}, true},
                                           ReadyCase{"square", {"11", "11"}, true},
                                           ReadyCase{"webbedLine", {"1a1"}, true}, ReadyCase{"boxed", {"1p1"}, false},
                                           ReadyCase{"none", {"121", "212"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StartMoveCase {
  const char* name;
  std::vector<std::string> rows;
  bool possible;
};

class StartMoves : public ::testing::TestWithParam<StartMoveCase> {};

TEST_P(StartMoves, Table) {
  TextBoard b(GetParam().rows);
  EXPECT_EQ(Find_Match_Possible_Block_forStart(b.state), GetParam().possible);
}

// In pairAndFarOne the last 1 moves left and completes 111. A stone in that gap or a web on the
// moving block prevents it. A special block counts as a move on its own, and so does a board
// without cells.
INSTANTIATE_TEST_SUITE_P(
    Table, StartMoves,
    ::testing::Values(StartMoveCase{"pairAndFarOne", {"1121"}, true}, StartMoveCase{"gapInRow", {"121", "313"}, true},
                      StartMoveCase{"none", {"1212", "3434"}, false}, StartMoveCase{"intoStone", {"11S1"}, false},
                      StartMoveCase{"webbedBlockCannotMoveIn", {"112a"}, false}, StartMoveCase{"noCells", {}, true},
                      StartMoveCase{"specialOnly", {"1212", "343H"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartBoard, SettlesARandomBoardWithLines) {
  engine::Random random;
  random.seed(7);
  TextBoard b({"11122", "22211", "33311", "12312", "11133"});
  int counter = 0;
  int rebuilds = 0;
  // The rebuild callback only counts its calls and leaves the blocks alone, so the settling has to
  // come from the rearranging itself.
  ASSERT_TRUE(settleStartBoard(
      b.state, random, [&] { ++rebuilds; }, counter));
  EXPECT_FALSE(hasReadyMatch(b.state));
  EXPECT_TRUE(Find_Match_Possible_Block_forStart(b.state));
}

TEST(StartBoard, AnImpossibleBoardRebuildsThenGivesUp) {
  // One colour only: every arrangement is a line, so the check ends at its limit instead of running for ever.
  engine::Random random;
  TextBoard b({"1111", "1111"});
  int counter = 0;
  int rebuilds = 0;
  EXPECT_FALSE(settleStartBoard(
      b.state, random, [&] { ++rebuilds; }, counter));
  // This lower bound allows up to kStartRebuildAfter + 2 passes for each rebuild until the pass
  // limit is reached.
  EXPECT_GE(rebuilds, kStartPassLimit / (kStartRebuildAfter + 2));
}

TEST(SelectMissionIndex, AvoidsColourMissionsAndEndsWhenAllAre) {
  engine::Random random;
  for (int i = 0; i < 100; ++i) {
    // The index stands for colour index + 1. Missions 1 and 3 rule out indexes 0 and 2, and 20
    // matches none of the three colours, so only index 1 remains.
    const int index = drawSelectMissionIndex(random, 3, {1, 3, 20});
    EXPECT_EQ(index, 1);
  }
  // Both colours have missions here, so the draw must settle for either one instead of repeating
  // for ever.
  const int any = drawSelectMissionIndex(random, 2, {1, 2});
  EXPECT_GE(any, 0);
  EXPECT_LE(any, 1);
  // A fourth mission is not looked at.
  bool sawColourFour = false;
  // The first three missions rule out colours 1 to 3, which leaves index 3, although the fourth
  // mission names that colour.
  for (int i = 0; i < 200; ++i) sawColourFour = sawColourFour || drawSelectMissionIndex(random, 4, {1, 2, 3, 4}) == 3;
  EXPECT_TRUE(sawColourFour);
}

}  // namespace
}  // namespace dorvy::rules
