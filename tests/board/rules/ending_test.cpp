/*
 * Checks the ending bonus: how many cells a number of moves is planned onto, the shuffle, the
 * firing order, and a whole ending run by skipEnding. Boards are drawn from text whose last string
 * is row 0. Random results are tested by properties that must hold whatever is drawn, and
 * settled() is the one for a finished board.
 */
#include "board/rules/ending.h"

#include <gtest/gtest.h>

#include "board/board_text.h"

namespace dorvy::rules {
namespace {

using testing::cell;
using testing::TextBoard;

TEST(EndingBonus, MovesBeyondTheCandidatesCountAsUnplaced) {
  engine::Random random;
  TextBoard b({"12S", "a3H"});
  // Five moves on three candidates leave 5 - 3 = 2 unplaced.
  const EndingBonusPlan plan = planEndingBonus(b.state, 5, random);
  EXPECT_EQ(plan.targets.size(), 3u);  // 1, 2 and 3; the web, the stone and the special are no candidates
  EXPECT_EQ(plan.unplaced, 2);
  EXPECT_EQ(planEndingBonus(b.state, 0, random).targets.size(), 0u);
  TextBoard empty({"..."});
  const EndingBonusPlan none = planEndingBonus(empty.state, 4, random);
  EXPECT_TRUE(none.targets.empty());
  EXPECT_EQ(none.unplaced, 4);
}

TEST(EndingBonus, ShuffleOfShortListsIsHarmless) {
  engine::Random random;
  std::vector<int> none;
  shuffleBy100Swaps(none, random);
  std::vector<int> one{4};
  shuffleBy100Swaps(one, random);
  EXPECT_EQ(one, std::vector<int>{4});
}

TEST(FiringOrder, RowsNineAndTenComeLast) {
  engine::Random random;
  for (int i = 0; i < 20; ++i) {
    const FiringOrder o = firingOrder(random);
    EXPECT_EQ(o.rows[9], 9);
    EXPECT_EQ(o.rows[10], 10);
    EXPECT_EQ(o.columns[9], 9);
    std::array<int, 9> seen{};
    // Counts how often 0 to 8 appear in the first nine places; a count of one for each means a
    // permutation, with no column repeated or left out.
    for (int k = 0; k < 9; ++k) ++seen[static_cast<std::size_t>(o.columns[static_cast<std::size_t>(k)])];
    for (int n : seen) EXPECT_EQ(n, 1);
  }
}

bool settled(const BoardState& s) {
  for (int i = 0; i < kBoardCells; ++i) {
    const Cell c{i % kBoardWidth, i / kBoardWidth};
    // Cells outside the mask are ignored; one inside it must hold a block and no special.
    if (s.cellMask[c] && (s.cells[c].kind == BLOCK_EMPTY || s.cells[c].special != SPECIAL_NONE)) return false;
  }
  return true;
}

TEST(EndingSkip, WorksTheBoardOutAndScores) {
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    engine::Random random;
    // A fixed seed makes a failing run repeatable, and the assertions print it.
    random.seed(seed);
    TextBoard b({"123412", "341234", "HB1C2F", "123412", "412341"});
    BoardCounters c;
    const SkipResult r = skipEnding(b.state, c, random, 3);
    EXPECT_TRUE(r.finished) << seed;
    EXPECT_EQ(r.linesMade, 3);
    EXPECT_TRUE(settled(b.state)) << seed;
    EXPECT_GT(c.Score, 3 * 50);
  }
}

TEST(EndingSkip, HorizontalLinesRaiseTheStepPerCellVerticalOnesDoNot) {
  engine::Random random;
  TextBoard row({"1H2"});
  BoardCounters c;
  row.state.cellMask.fill(false);  // nothing to refill: only the line's own pass counts
  row.state.cellMask[cell(1, 0)] = true;
  skipEnding(row.state, c, random, 0);
  const int horizontalStep = row.state.scoreStep;

  // A new board and new counters keep the row's score step out of this result.
  TextBoard column({"1", "V", "2"});
  BoardCounters d;
  column.state.cellMask.fill(false);
  column.state.cellMask[cell(0, 1)] = true;
  skipEnding(column.state, d, random, 0);
  EXPECT_EQ(horizontalStep - column.state.scoreStep, 10);  // two more cells hit on the row
}

}  // namespace
}  // namespace dorvy::rules
