/*
 * Small boards drawn as text go through the move search, the line check and the two routines that
 * rearrange blocks. The search and line cases read fixed positions, while the settling and
 * reshuffle cases let a random source change the board and then check what is left. Counters and
 * budgets go in by reference, so the tests also see how much work was spent.
 */
#include "tutorial_board/start_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "board/board_text.h"

namespace dorvy::tuto {
namespace {

using testing::cell;
using testing::TextBoard;

// Cells whose kind is outside 1 to 6 never count, whatever the line check answers for them.
bool hasLine(const BoardState& s) {
  bool line = false;
  forEachCell([&](Cell c) {
    const int k = s.cells[c].kind;
    line = line || (k >= 1 && k <= 6 && Check_Block_FirstGame(s, c));
  });
  return line;
}

std::map<int, int> kindCounts(const BoardState& s) {
  std::map<int, int> counts;
  forEachCell([&](Cell c) { ++counts[s.cells[c].kind]; });
  return counts;
}

TEST(TutoPossibleMoves, PairCompletedAcrossAMovableGap) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    bool move;
  };
  // Rows run from the top down: in the first case the 1 at y 3 swaps with the 2 at y 2 and
  // completes three 1s at y 0 to 2.
  const Case cases[] = {
      {"third two above the pair", {"1", "2", "1", "1"}, true},
      {"gap holds a stone", {"1", "S", "1", "1"}, false},
      {"colour bomb is no pair", {"1", "2", "C", "1"}, false},
      {"diagonal into the gap", {"2", "21", "1", "1"}, true},
      {"pair of different colours", {"1", "2", "2", "1"}, false},
  };
  for (const Case& c : cases) {
    TextBoard board(c.rows);
    EXPECT_EQ(Find_Match_Possible_Block(board.state), c.move) << c.name;
  }
}

TEST(TutoPossibleMoves, ASpecialAloneIsAMoveOnlyAtTheStart) {
  // No single swap lines up three here, so only the bomb B can make the two searches differ.
  TextBoard board({"12B", "231"});
  EXPECT_FALSE(Find_Match_Possible_Block(board.state));
  EXPECT_TRUE(Find_Match_Possible_Block_forStart(board.state));
}

TEST(TutoStartBoard, FirstGameLineStartsOnlyWhereTwoStepsFollow) {
  // The line fills x 6 to 8: from 6 two steps reach 8, from 7 the second would pass the last
  // column.
  TextBoard board({"      111"});
  EXPECT_TRUE(Check_Block_FirstGame(board.state, cell(6, 0)));
  EXPECT_FALSE(Check_Block_FirstGame(board.state, cell(7, 0)));
  TextBoard boxed({"      p11"});
  EXPECT_FALSE(Check_Block_FirstGame(boxed.state, cell(6, 0)));
}

TEST(TutoStartBoard, SettlesASmallFieldWithoutLinesAndWithAMove) {
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    TutoRandom random;
    random.seed(seed);
    TextBoard board({"....", "....", "....", "...."});
    BoardState& s = board.state;
    const auto deal = [&] {
      forEachCell([&](Cell c) {
        if (s.cellMask[c]) s.cells[c].kind = random.uniform(1, 4);
      });
    };
    deal();
    const auto before = kindCounts(s);
    int counter = 0;
    int rebuilds = 0;
    EXPECT_TRUE(Check_Start_Blocks(
        s, random,
        [&] {
          ++rebuilds;
          deal();
        },
        counter))
        << seed;
    EXPECT_FALSE(hasLine(s)) << seed;
    EXPECT_TRUE(Find_Match_Possible_Block_forStart(s)) << seed;
    // Shuffling alone only moves blocks about.
    if (rebuilds == 0) {
      EXPECT_EQ(kindCounts(s), before) << seed;
    }
  }
}

TEST(TutoStartBoard, HopelessBoardEndsAfterTheLimitAndKeepsItsBlocks) {
  // Every arrangement of nine blocks of one colour holds a line: the check must still come back.
  TextBoard board({"111", "111", "111"});
  TutoRandom random;
  int counter = 0;
  int rebuilds = 0;
  // The callback only counts, so a rebuild leaves the board as hopeless as before.
  EXPECT_FALSE(Check_Start_Blocks(
      board.state, random, [&] { ++rebuilds; }, counter));
  EXPECT_EQ(board.draw(), (std::vector<std::string>{"111", "111", "111"}));
  // One rebuild falls in every kStartRebuildAfter + 1 passes; the integer division drops an
  // unfinished last stretch.
  EXPECT_EQ(rebuilds, kStartPassLimit / (kStartRebuildAfter + 1));
  EXPECT_LE(counter, kStartRebuildAfter + 1);
}

TEST(TutoReshuffle, FreshBoardHasAFullBudgetAndNoArrowSteps) {
  const TutoShuffleState fresh;
  EXPECT_EQ(fresh.ArrowStepCount, 0);
  EXPECT_FALSE(fresh.ShuffleDone);

  // A board that no exchange can help spends exactly the fresh budget, one pass per reshuffle and one more.
  TextBoard stuck({"1.2"});
  TutoRandom random;
  int budget = fresh.ShuffleBudget;
  EXPECT_EQ(Suffle_Normal_Block(stuck.state, random, budget), ShuffleOutcome::BudgetSpent);
  EXPECT_EQ(budget, -1);
  // With the budget at -1 this reads fresh + 1 == kShuffleBudget + 1, which ties the fresh budget
  // to the constant.
  EXPECT_EQ(fresh.ShuffleBudget - budget, kShuffleBudget + 1);

  // A board whose blocks can be dealt into a move finds one and keeps the rest of its budget.
  TextBoard open({"1212", "2121", "1212"});
  budget = fresh.ShuffleBudget;
  EXPECT_EQ(Suffle_Normal_Block(open.state, random, budget), ShuffleOutcome::FoundMove);
  EXPECT_GE(budget, 0);
  EXPECT_TRUE(Find_Match_Possible_Block(open.state));
}

}  // namespace
}  // namespace dorvy::tuto
