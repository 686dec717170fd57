/*
 * Checks match finding from the single shape up to the whole pass. Check_Block and
 * Check_Block_for_Square turn a start cell into an optional shape, chooseCentre picks the cell of
 * that shape where a special may go, and findMatches does this for a whole board while writing
 * marks and specials into its state. The swap state is shared along the way: a move cell that
 * serves as centre is reset to (0, 0), so the order of calls matters.
 */
#include "tutorial_board/match_check.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/board_text.h"

namespace dorvy::tuto {
namespace {

using testing::cell;
using testing::TextBoard;

bool holds(const rules::Shape& shape, Cell c) {
  return std::find(shape.cells.begin(), shape.cells.end(), c) != shape.cells.end();
}

TEST(TutoMatchShapes, LinesGiveTheirShapeCodes) {
  struct Case {
    std::vector<std::string> rows;
    Cell start;
    ENUM_MATCH_SHAPE code;
  };
  // The last string is row 0, so each start is the lower left cell of its shape. The Cross is a
  // column of three and a row of three sharing (0, 0), five cells in all.
  const Case cases[] = {
      {{"1111"}, cell(0, 0), ShapeCode::RowOfFour},      {{"1", "1", "1", "1"}, cell(0, 0), ShapeCode::ColumnOfFour},
      {{"1", "1", "111"}, cell(0, 0), ShapeCode::Cross},  // the corner starts the row
      {{"11111"}, cell(0, 0), ShapeCode::Five},          {{"111"}, cell(0, 0), ShapeCode::Three},
  };
  for (const Case& c : cases) {
    TextBoard board(c.rows);
    auto shape = Check_Block(board.state, c.start);
    // An ASSERT leaves the test here, before the lines below dereference an empty shape.
    ASSERT_TRUE(shape) << c.rows.back();
    EXPECT_EQ(shape->code, c.code) << c.rows.back();
  }
}

TEST(TutoMatchShapes, BoxedLowerLeftCellStartsNoSquare) {
  TextBoard open({"11", "11"});
  ASSERT_TRUE(Check_Block_for_Square(open.state, cell(0, 0)));
  // The p is a block of colour 1 in a box, so the colours still form a square and the cover alone
  // makes the difference.
  TextBoard boxed({"11", "p1"});
  EXPECT_FALSE(Check_Block_for_Square(boxed.state, cell(0, 0)));
}

TEST(TutoMatchShapes, SquareTakesLockedTouchingCellsButNotPastColumnSeven) {
  // A move-locked block beside the square joins it: only the square's own cells are tested for a lock.
  TextBoard locked({"11*", "11"});
  auto shape = Check_Block_for_Square(locked.state, cell(0, 0));
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->code, ShapeCode::Square);
  EXPECT_TRUE(holds(*shape, cell(2, 1)));
  // A square in columns 7-8 looks at no cell above its right column.
  TextBoard edge({"        1", "       11", "       11"});
  shape = Check_Block_for_Square(edge.state, cell(7, 0));
  ASSERT_TRUE(shape);
  // Four cells means that the 1 at (8, 2), directly above the square's right column, stayed out.
  EXPECT_EQ(shape->cells.size(), 4u);
  EXPECT_FALSE(holds(*shape, cell(8, 2)));
}

TEST(TutoMatchShapes, CentrePrefersMoveCellsAndConsumesThem) {
  TextBoard board({"...", "111"});
  TutoRandom random;
  TutoSwapState swap;
  swap.MovePos2 = {2, 0};
  auto shape = Check_Block(board.state, cell(0, 0));
  ASSERT_TRUE(shape);
  // (0, 0) is a real cell as well as "none": a match holding it prefers it while MovePos1 reads (0, 0)...
  EXPECT_EQ(chooseCentre(board.state, swap, *shape, random), cell(0, 0));
  EXPECT_EQ(swap.MovePos1, cell(0, 0));
  // The centre came from MovePos1, so MovePos2 is not spent and still holds (2, 0) for the second
  // board.
  EXPECT_EQ(swap.MovePos2, cell(2, 0));
  // ...and a move cell in the match wins and is spent.
  TextBoard row({"...", ".111"});
  shape = Check_Block(row.state, cell(1, 0));
  ASSERT_TRUE(shape);
  EXPECT_EQ(chooseCentre(row.state, swap, *shape, random), cell(2, 0));
  EXPECT_EQ(swap.MovePos2, cell(0, 0));
}

TEST(TutoMatchShapes, RandomCentreKeepsOffWebsInRowsOnly) {
  TextBoard rowBoard({"...", ".a11"});
  TextBoard columnBoard({".1", ".1", ".a"});
  auto rowShape = Check_Block(rowBoard.state, cell(1, 0));
  auto columnShape = Check_Block(columnBoard.state, cell(1, 0));
  ASSERT_TRUE(rowShape && columnShape);
  // The flag tells the two cases apart: a row keeps its random centre off a web, a column does
  // not.
  ASSERT_FALSE(columnShape->horizontal);
  bool columnWeb = false;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    TutoRandom random;
    random.seed(seed);
    // Neither move cell lies in either match, so the centre is left to the random draw.
    TutoSwapState swap{{5, 5}, {5, 6}, {}, {}};
    EXPECT_NE(chooseCentre(rowBoard.state, swap, *rowShape, random), cell(1, 0));
    const Cell c = chooseCentre(columnBoard.state, swap, *columnShape, random);
    if (c == cell(1, 0)) {
      columnWeb = true;
      // A webbed cell may be the centre of a column but cannot take the special.
      EXPECT_FALSE(centreTakesSpecial(columnBoard.state, *columnShape, c));
    }
  }
  EXPECT_TRUE(columnWeb);
}

TEST(TutoMatchShapes, MovableKinds) {
  TextBoard board({"........."});
  BoardState& s = board.state;
  const std::pair<int, bool> kinds[] = {{1, true},  {8, true},   {9, false}, {11, false}, {12, true}, {15, false},
                                        {18, true}, {28, false}, {31, true}, {33, false}, {34, true}, {0, false}};
  for (auto [kind, movable] : kinds) {
    s.cells[cell(0, 0)].kind = kind;
    // The result is true for a kind that can move, such as 1 or 12, and false for one that stays,
    // such as 9 or an empty 0.
    EXPECT_EQ(isDontMove_Block(s, cell(0, 0)), movable) << kind;
  }
  s.cells[cell(0, 0)].kind = 1;
  s.cells[cell(0, 0)].cover = COVER_WEB;
  EXPECT_FALSE(isDontMove_Block(s, cell(0, 0)));
  EXPECT_FALSE(isPossible_NormalBlock(s.cells[cell(0, 0)]));
  // The web has to go first, so that the bomb alone is what stops the block from being normal.
  s.cells[cell(0, 0)].cover = COVER_NONE;
  s.cells[cell(0, 0)].special = SPECIAL_BOMB;
  EXPECT_FALSE(isPossible_NormalBlock(s.cells[cell(0, 0)]));
  // A bomb can still be part of a match although it is no normal block; a colour bomb can be
  // neither.
  EXPECT_TRUE(isPossible_MatchPossibleBlock(s.cells[cell(0, 0)]));
  s.cells[cell(0, 0)].special = SPECIAL_COLOR_BOMB;
  EXPECT_FALSE(isPossible_MatchPossibleBlock(s.cells[cell(0, 0)]));
}

TEST(TutoMatchPass, EachMatchMakesItsOwnSpecialAndLaterChecksSeeIt) {
  // A row of four on row 0 and a column of four in column 6; the square on the left takes the row's marked cells.
  TextBoard board({"      2", "22    2", "22    2", "11112 2"});
  TutoRandom random;
  TutoSwapState swap;
  swap.MovePos1 = {3, 0};
  swap.MovePos2 = {6, 2};
  std::vector<Cell> infect;
  const auto matches = findMatches(board.state, swap, random, false, infect);
  // The indexes below rely on this count and on the order, with the square after the row and the
  // column.
  ASSERT_EQ(matches.size(), 3u);
  EXPECT_EQ(matches[0].shape.code, ShapeCode::RowOfFour);
  EXPECT_EQ(matches[0].centre, cell(3, 0));
  EXPECT_EQ(matches[1].shape.code, ShapeCode::ColumnOfFour);
  EXPECT_EQ(matches[1].centre, cell(6, 2));
  EXPECT_EQ(matches[2].shape.code, ShapeCode::Square);
  for (const TutoMatch& m : matches) {
    EXPECT_TRUE(m.makesSpecial);
    EXPECT_EQ(board.state.cells[m.centre].special, specialOfShape(m.shape.code));
    // The new special stands on an unmarked cell, while the rest of the row, such as (0, 0), keeps
    // its mark.
    EXPECT_FALSE(board.state.matchMark[m.centre]);
  }
  // Both move cells are spent: the row took (3, 0) and the column took (6, 2).
  EXPECT_EQ(swap.MovePos1, cell(0, 0));
  EXPECT_EQ(swap.MovePos2, cell(0, 0));
  EXPECT_TRUE(board.state.matchMark[cell(0, 0)]);
  EXPECT_TRUE(board.state.stoneHitMark[cell(2, 0)]);
}

TEST(TutoMatchPass, ColumnCentredOnAWebMakesNoSpecialAndGoodInfectionFillsTheGroup) {
  // A column of four with a web at its foot: the column case may draw the web cell, and then makes no special.
  bool refused = false, made = false;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    // findMatches writes marks and specials into the state, so each seed needs a fresh board.
    TextBoard board({"1", "1", "1", "a"});
    BoardState& s = board.state;
    s.goodInfectionMark[cell(0, 2)] = true;
    TutoRandom random;
    random.seed(seed);
    // Left at their default (0, 0), the move cells would name the webbed foot of this column and
    // decide the centre without a draw.
    TutoSwapState swap{{5, 5}, {5, 6}, {}, {}};
    std::vector<Cell> infect;
    const auto matches = findMatches(s, swap, random, true, infect);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].shape.code, ShapeCode::ColumnOfFour);
    // One marked cell, (0, 2), is enough to put the whole column of four on the infection list.
    EXPECT_EQ(infect.size(), 4u);
    const Cell centre = matches[0].centre;
    // A centre at (0, 0) makes no special and stays marked like the rest; a centre at (0, 2), say,
    // becomes a horizontal line and loses its mark.
    EXPECT_EQ(matches[0].makesSpecial, centre != cell(0, 0));
    EXPECT_EQ(s.matchMark[centre], centre == cell(0, 0));
    EXPECT_EQ(s.cells[centre].special, centre == cell(0, 0) ? SPECIAL_NONE : SPECIAL_LINE_HORIZONTAL);
    (centre == cell(0, 0) ? refused : made) = true;
  }
  // Both outcomes must turn up within the 40 seeds, or one side of the checks above would never
  // have been tried.
  EXPECT_TRUE(refused && made);
}

}  // namespace
}  // namespace dorvy::tuto
