// The columns `playtest stages` adds to each stage's line: empty field cells on a drawn board, medians, star shares
// and the CSV they make, and the stages that CI refuses for draining.
#include "playtest/stage_figures.h"

#include <gtest/gtest.h>

#include <sstream>

#include "board/board_text.h"
#include "playtest/autoplay.h"

namespace playtest {
namespace {

using dorvy::testing::TextBoard;

TEST(StageFigures, CountsEmptyFieldCellsOnly) {
  // Cells outside the field (' ') never count; a stone or a block under a web fills its cell.
  TextBoard board({"1.2 3", ". Sa.", "12 .."});
  EXPECT_EQ(emptyFieldCells(board.state), 5);
  // A cell cut out of the field is no hole, however empty.
  board.state.holes[dorvy::Cell{1, 2}].type = 1;
  EXPECT_EQ(emptyFieldCells(board.state), 4);
  EXPECT_EQ(emptyFieldCells(TextBoard({"123", "312"}).state), 0);
}

TEST(StageFigures, MediansAndStarShares) {
  EXPECT_FALSE(median({}).has_value());
  EXPECT_EQ(median({7}), 7.0);
  EXPECT_EQ(median({9, 1, 4}), 4.0);
  EXPECT_EQ(median({8, 1, 4, 5}), 4.5);
  EXPECT_EQ(medianText(median({3, 6})), "4.5");
  EXPECT_EQ(medianText(median({3, 5})), "4");
  EXPECT_EQ(medianText(std::nullopt), "");

  const auto shares = starShares({1, 3, 3, 2, 3});
  EXPECT_DOUBLE_EQ(shares[0], 0.2);
  EXPECT_DOUBLE_EQ(shares[1], 0.2);
  EXPECT_DOUBLE_EQ(shares[2], 0.6);
  EXPECT_EQ(starShares({}), (std::array<double, 3>{0, 0, 0}));

  dorvy::MapDataLight m;
  m.rankScore2 = 2000;
  m.rankScore3 = 5000;
  EXPECT_EQ(starsOf(1999, &m), 1);
  EXPECT_EQ(starsOf(2000, &m), 2);
  EXPECT_EQ(starsOf(5000, &m), 3);
  EXPECT_EQ(starsOf(9000, nullptr), 1);
}

TEST(StageFigures, CsvKeepsTheFirstColumnsAndFailsDrainedStages) {
  StageRun won;
  won.stage = 12;
  won.tries = 4;
  won.wins = 3;
  won.winningMoves = {20, 14, 17};
  won.winningStars = {2, 3, 2};
  won.holes = {0, 6, 5, 1};
  StageRun lost;
  lost.stage = 13;
  lost.hard = true;
  lost.tries = 2;
  lost.stuck = 1;
  lost.holes = {5, 5};
  std::ostringstream csv;
  writeStagesCsv({won, lost}, csv);
  EXPECT_EQ(csv.str(),
            "stage,hard,tries,wins,stuck,holes,moves,stars\n"
            "12,0,4,3,0,3,17,0.00/0.67/0.33\n"
            "13,1,2,0,1,5,,\n");

  // The median decides: one try that drained does not fail a stage, most tries that did do.
  const auto drained = drainedStages({won, lost}, 5);
  ASSERT_EQ(drained.size(), 1u);
  EXPECT_EQ(drained[0].first, 13);
  EXPECT_EQ(drained[0].second, 5.0);
  EXPECT_TRUE(drainedStages({won, lost}, 6).empty());
}

}  // namespace
}  // namespace playtest
