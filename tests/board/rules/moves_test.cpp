/*
 * Checks the rules for swapping: whether a board has a move left, whether an exchange is accepted,
 * how colour bombs claim colours, and which blocks can be moved at all. hasPossibleMove looks at
 * the board before a swap, whereas Check_Block_MoveAble judges a board on which the two blocks
 * have already changed places. The two do not agree on squares, and the tables pin that down.
 */
#include "board/rules/moves.h"

#include <gtest/gtest.h>

#include "board/board_text.h"

namespace dorvy::rules {
namespace {

using testing::cell;
using testing::TextBoard;

struct MoveCase {
  // Becomes part of the test's name, so it must be unique in its table and hold only letters,
  // digits and underscores.
  const char* name;
  std::vector<std::string> rows;
  bool possible;
};

class PossibleMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(PossibleMoves, Table) {
  TextBoard board(GetParam().rows);
  EXPECT_EQ(hasPossibleMove(board.state), GetParam().possible);
}

// In 1121 the last 1 can step left to make 1112. In cornerPattern the upper middle 1 drops between
// the two below it. In webCompletesLine swapping the first two blocks puts the 1 beside two webbed
// ones, which count towards a line; boxed ones do not.
INSTANTIATE_TEST_SUITE_P(
    Table, PossibleMoves,
    ::testing::Values(MoveCase{"oneApart", {"1213"}, false}, MoveCase{"slideIntoLine", {"1121"}, true},
                      MoveCase{"noMove", {"1212", "3434", "1212"}, false},
                      MoveCase{"cornerPattern", {"212", "121"}, true},
                      // Squares are not looked for: a swap that would close a 2 x 2 only is no move.
                      MoveCase{"squareOnly", {"11", "2a", "1"}, false},
                      MoveCase{"specialOnBoard", {"1212", "343H"}, true}, MoveCase{"partnerIsStone", {"1S11"}, false},
                      MoveCase{"webCompletesLine", {"12aa"}, true}, MoveCase{"boxDoesNotComplete", {"12pp"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PossibleMoves, HoleIsNeverMoverNorPartner) {
  TextBoard board({"1211"});
  EXPECT_TRUE(hasPossibleMove(board.state));
  // The only move swaps the first two blocks into 2111; a hole under the 2 rules that pair out.
  board.state.holes[cell(1, 0)].type = 1;
  EXPECT_FALSE(hasPossibleMove(board.state));
}

struct SwapCase {
  const char* name;
  std::vector<std::string> rows;  // as they are after the exchange
  Cell a, b;
  bool accepted;
};

class SwapAcceptance : public ::testing::TestWithParam<SwapCase> {};

TEST_P(SwapAcceptance, Table) {
  const SwapCase& c = GetParam();
  TextBoard board(c.rows);
  EXPECT_EQ(Check_Block_MoveAble(board.state, c.a, c.b), c.accepted);
}

// makesSquare is accepted here although the search for moves ignores squares. A line beside a
// plain block, or a colour bomb beside a line, is accepted without any three in a row, but an
// empty neighbour, a web or a cell outside the mask refuses the swap.
INSTANTIATE_TEST_SUITE_P(Table, SwapAcceptance,
                         ::testing::Values(SwapCase{"makesLine", {"1112"}, {2, 0}, {3, 0}, true},
                                           SwapCase{"makesNothing", {"1213"}, {1, 0}, {2, 0}, false},
                                           SwapCase{"makesSquare", {"11", "11", "2"}, {0, 1}, {0, 0}, true},
                                           SwapCase{"lineWithPlain", {"H2"}, {0, 0}, {1, 0}, true},
                                           SwapCase{"emptyNeighbour", {"C."}, {0, 0}, {1, 0}, false},
                                           SwapCase{"colourBombWithLine", {"CH"}, {0, 0}, {1, 0}, true},
                                           SwapCase{"webbedCell", {"a2"}, {0, 0}, {1, 0}, false},
                                           SwapCase{"outsideMask", {"1 "}, {0, 0}, {1, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SwapAcceptance, ColourBombWithDropItemRefused) {
  TextBoard board({"C2"});
  board.state.cells[cell(1, 0)].kind = BLOCK_DROP_1;
  EXPECT_FALSE(Check_Block_MoveAble(board.state, Cell{0, 0}, Cell{1, 0}));
  // The same drop item beside a bomb is accepted, so the refusal comes from the colour bomb.
  board.state.cells[cell(0, 0)].special = SPECIAL_BOMB;
  EXPECT_TRUE(Check_Block_MoveAble(board.state, Cell{0, 0}, Cell{1, 0}));
}

TEST(FiveMatchColours, AColourIsClearedByOneBombAtATime) {
  TextBoard board({"C23"});
  BoardState& s = board.state;
  // An accepted call with a colour bomb also records the partner's colour, so the check changes
  // the state.
  EXPECT_TRUE(Check_Block_MoveAble_for_FiveMatch(s, s.cells[cell(0, 0)], s.cells[cell(1, 0)]));
  // Colour 2 is already recorded, so the same pair is refused, whichever block comes first.
  EXPECT_FALSE(Check_Block_MoveAble_for_FiveMatch(s, s.cells[cell(1, 0)], s.cells[cell(0, 0)]));
  EXPECT_TRUE(Check_Block_MoveAble_for_FiveMatch(s, s.cells[cell(0, 0)], s.cells[cell(2, 0)]));
  EXPECT_TRUE(Check_Block_MoveAble_for_FiveMatch(s, s.cells[cell(1, 0)], s.cells[cell(2, 0)]));  // no colour bomb
  // The call without a colour bomb passed although both colours were taken, and it recorded
  // nothing.
  EXPECT_EQ(s.fiveMatchColours, (std::vector<int>{2, 3}));
}

TEST(MovableBlocks, ObstaclesAndCoversStay) {
  BlockType b;
  b.kind = BLOCK_COLOR_3;
  EXPECT_TRUE(isPossible_MoveBlock(b));
  for (int k : {9, 10, 11, 16, 17, 19, 24, 28, 32, 33}) {
    b.kind = k;
    EXPECT_FALSE(isPossible_MoveBlock(b)) << k;
  }
  for (int k : {29, 30, 31, 8, 15}) {
    b.kind = k;
    EXPECT_TRUE(isPossible_MoveBlock(b)) << k;
  }
  // Back to a kind that moves, so that the web alone can be the reason for the refusal.
  b.kind = 1;
  b.cover = COVER_WEB;
  EXPECT_FALSE(isPossible_MoveBlock(b));
}

}  // namespace
}  // namespace dorvy::rules
