/*
 * Checks how the board's specials and missions choose their cells or colours, on boards of one or
 * two text rows. The random choices are repeated, so that a test sees both what may come up and
 * what must not. Several of the choosers also write to the board, marking or locking the cells
 * they return, and the tests read those marks back.
 */
#include "tutorial_board/target_search.h"

#include <gtest/gtest.h>

#include <set>

#include "board/board_text.h"

namespace dorvy::tuto {
namespace {

using testing::cell;
using testing::TextBoard;

TEST(TutoTargets, FishTakesTheFirstMissionWithCellsElseAPlainBlock) {
  TextBoard board({"111"});
  TutoRandom random;
  const std::vector<Cell> first = {cell(0, 0), cell(1, 0)};
  const std::vector<Cell> later = {cell(2, 0)};
  std::set<Cell, bool (*)(Cell, Cell)> seen([](Cell a, Cell b) { return a.index() < b.index(); });
  for (int i = 0; i < 40; ++i) {
    // The empty first list is passed over. Cell (2, 0) stands both in the later mission and among
    // the plain blocks, so its absence rules out both sources.
    auto t = fishTarget(board.state, {{}, first, later}, {cell(2, 0)}, random);
    ASSERT_TRUE(t);
    EXPECT_NE(*t, cell(2, 0));
    EXPECT_TRUE(board.state.targetMark[*t]);
    seen.insert(*t);
  }
  EXPECT_EQ(seen.size(), 2u);  // both heads come up

  EXPECT_EQ(fishTarget(board.state, {{}, {}}, {cell(2, 0)}, random), cell(2, 0));
  EXPECT_FALSE(fishTarget(board.state, {}, {}, random));
}

TEST(TutoTargets, ColourBombSweepsItsColourButNotItsSpecials) {
  TextBoard board({"1B2", "a1p"});  // a web and a box on colour 1 are swept, the bomb of colour 1 is not
  // Comparing vectors fixes the order too: the bottom row first, each row from left to right.
  EXPECT_EQ(colourBombCells(board.state, 1), (std::vector<Cell>{cell(0, 0), cell(1, 0), cell(2, 0), cell(0, 1)}));
  EXPECT_TRUE(colourBombCells(board.state, 0).empty());
}

TEST(TutoTargets, MagicHatLocksAtMostItsThrows) {
  TextBoard board({"111111"});
  TutoRandom random;
  std::vector<Cell> candidates;
  for (int x = 0; x < 6; ++x) candidates.push_back(cell(x, 0));
  auto three = Get_PossibleIndexThrowBlock_For_MagicHat(board.state, candidates, 3, random);
  EXPECT_EQ(three.size(), 3u);
  // Counted over all six candidates, so a lock on a cell that was not returned would show.
  int locked = 0;
  for (Cell c : candidates) locked += board.state.moveLock[c];
  EXPECT_EQ(locked, 3);
  for (Cell c : three) EXPECT_TRUE(board.state.moveLock[c]);
  EXPECT_EQ(Get_PossibleIndexThrowBlock_For_MagicHat(board.state, {cell(0, 0)}, 3, random).size(), 1u);
  EXPECT_TRUE(Get_PossibleIndexThrowBlock_For_MagicHat(board.state, {}, 3, random).empty());
}

TEST(TutoTargets, BirdHouseTakesTheTopFreeCellsMixedWithinTheirRow) {
  // Top row: two free cells and a box; the row below is free throughout.
  TextBoard board({"1p.", "123"});
  TutoRandom random;
  std::set<int> thirds;
  for (int i = 0; i < 30; ++i) {
    // Each round works on a copy, because the call locks cells and those locks would carry over
    // into the next round.
    BoardState s = board.state;
    auto cells = Get_PossiblePos_Mission30_For_BirdHouse(s, random);
    ASSERT_EQ(cells.size(), 3u);
    std::set<int> rows;
    for (Cell c : cells) {
      EXPECT_TRUE(s.moveLock[c]);
      EXPECT_NE(c, cell(1, 1));
      if (c.y == 0) thirds.insert(c.x);
    }
    // The top row is y 1 and its box is not free, so it gives (0, 1) and (2, 1); the third cell
    // has to come from y 0.
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](Cell c) { return c.y == 1; }), 2);
  }
  EXPECT_EQ(thirds, (std::set<int>{0, 1, 2}));  // the third comes from anywhere in its row
}

TEST(TutoTargets, PinwheelPaintsEachWingOnce) {
  TutoRandom random;
  EXPECT_EQ(pinwheelWing(0, 2, false, 3, random), 2);
  EXPECT_FALSE(pinwheelWing(0b010, 2, false, 3, random));
  EXPECT_FALSE(pinwheelWing(0, 4, false, 3, random));  // a colour the stage does not play
  EXPECT_FALSE(pinwheelWing(0, 1, true, 0, random));
  int hp = 0;
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(pinwheelComplete(hp, 4));
    auto wing = pinwheelWing(hp, 0, true, 4, random);
    ASSERT_TRUE(wing);
    // Colour n is bit n - 1, so wing 3 adds 4 and four different wings make 15. A repeated wing
    // would add nothing and leave the pinwheel incomplete after the loop.
    hp |= 1 << (*wing - 1);
  }
  EXPECT_TRUE(pinwheelComplete(hp, 4));
  EXPECT_FALSE(pinwheelWing(hp, 0, true, 4, random));
}

}  // namespace
}  // namespace dorvy::tuto
