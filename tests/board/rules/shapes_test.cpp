/*
 * Checks how line and square shapes are found from a start cell, where a special block may be
 * placed in them, and how their cells are marked. Boards are written as text with the top row
 * first, while cells are given as x and y with y = 0 at the bottom. The tables cover the shape
 * codes and the blocks that break a run. The single cases then feed a found shape into
 * chooseSpecialCell, canTakeSpecial and markShape, so they assert first that a shape was found.
 */
#include "board/rules/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/board_text.h"

namespace dorvy::rules {
namespace {

using testing::cell;
using testing::TextBoard;

// One row of the line table. Where found is false, the code, direction and cell count are fillers,
// since the test returns before comparing them.
struct LineCase {
  const char* name;
  std::vector<std::string> rows;
  Cell start;
  bool found;
  ShapeCode code;
  bool horizontal;
  std::size_t cells;
};

class LineShapes : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineShapes, FindsShapeAndCode) {
  const LineCase& c = GetParam();
  TextBoard board(c.rows);
  auto shape = findLineShape(board.state, c.start);
  ASSERT_EQ(shape.has_value(), c.found);
  if (!shape) return;
  EXPECT_EQ(shape->code, c.code);
  EXPECT_EQ(shape->horizontal, c.horizontal);
  EXPECT_EQ(shape->cells.size(), c.cells);
}

// A cell shared by both directions counts once: lShape has a column of 3 and a row of 3 meeting at
// the start, so 3 + 3 - 1 = 5 cells. In longArm a column of 5 crosses a row of 3, giving 7 cells,
// and the code is Five rather than Cross because one direction reaches five. A web lets a cell
// join the run, while a box, a lock or a special block ends it.
INSTANTIATE_TEST_SUITE_P(
    Table, LineShapes,
    ::testing::Values(
        LineCase{"three", {"111"}, {0, 0}, true, ShapeCode::Three, true, 3},
        LineCase{"two", {"112"}, {0, 0}, false, {}, true, 0},
        // A row of four leaves a vertical line and a column of four a horizontal one.
        LineCase{"rowOfFour", {"1111"}, {0, 0}, true, ShapeCode::RowOfFour, true, 4},
        LineCase{"columnOfFour", {"1", "1", "1", "1"}, {0, 0}, true, ShapeCode::ColumnOfFour, false, 4},
        LineCase{"five", {"11111"}, {0, 0}, true, ShapeCode::Five, true, 5},
        LineCase{"six", {"111111"}, {0, 0}, true, ShapeCode::Five, true, 6},
        LineCase{"lShape", {"1", "1", "111"}, {0, 0}, true, ShapeCode::Cross, true, 5},
        LineCase{"tShape", {" 1", " 1", "111"}, {0, 0}, true, ShapeCode::Cross, true, 5},
        LineCase{"crossThrough", {" 1", "111", " 1"}, {0, 1}, true, ShapeCode::Cross, true, 5},
        LineCase{"longArm", {" 1", " 1", "111", " 1", " 1"}, {0, 2}, true, ShapeCode::Five, true, 7},
        // Columns 7 and 8 scan only upward.
        LineCase{"rightEdgeUp", {"       1", "       1", "       11"}, {7, 0}, true, ShapeCode::Three, false, 3},
        LineCase{"boxStart", {"p11"}, {0, 0}, false, {}, true, 0},
        LineCase{"boxBreaksRun", {"11p1"}, {0, 0}, false, {}, true, 0},
        LineCase{"webJoins", {"1a1"}, {0, 0}, true, ShapeCode::Three, true, 3},
        LineCase{"lockBreaksRun", {"1*1"}, {0, 0}, false, {}, true, 0},
        LineCase{"specialBreaksRun", {"1H11"}, {0, 0}, false, {}, true, 0},
        LineCase{"otherColour", {"1121"}, {0, 0}, false, {}, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineShapes, ScanStopsOnMarkedCellWithoutPassingIt) {
  TextBoard board({"11111"});
  board.state.matchMark[cell(2, 0)] = true;
  // The run may end on the marked cell but not go through it.
  EXPECT_EQ(scanLength(board.state, Cell{0, 0}, 1, 0), 2);
  // The scan counts steps beyond the start, here 2, so start and scan make three cells and a row
  // of five yields only Three.
  auto shape = findLineShape(board.state, Cell{0, 0});
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->code, ShapeCode::Three);
}

TEST(LineShapes, ArmsAreListedBeforeTheRun) {
  TextBoard board({"1", "111", "1"});
  auto shape = findLineShape(board.state, Cell{0, 1});
  ASSERT_TRUE(shape);
  // The order matters to code that walks the list: the arm above the start, then the arm below,
  // then the run from left to right with the start as its first cell.
  const std::vector<Cell> expected = {{0, 2}, {0, 0}, {0, 1}, {1, 1}, {2, 1}};
  EXPECT_EQ(shape->cells, expected);
  EXPECT_EQ(shape->segments.size(), 2u);
}

struct SquareCase {
  const char* name;
  std::vector<std::string> rows;
  bool found;
  std::size_t cells;
};

class SquareShapes : public ::testing::TestWithParam<SquareCase> {};

TEST_P(SquareShapes, FindsSquareWithExtras) {
  const SquareCase& c = GetParam();
  TextBoard board(c.rows);
  // With four rows, (1, 1) lies in the third string and is the lower left cell of the square. In
  // twoExtras, (1, 0) below it and (0, 2) beside its upper row join the four, which makes 6 cells.
  auto shape = findSquareShape(board.state, Cell{1, 1});
  ASSERT_EQ(shape.has_value(), c.found);
  if (!shape) return;
  EXPECT_EQ(shape->code, ShapeCode::Square);
  EXPECT_EQ(shape->cells.size(), c.cells);
}

INSTANTIATE_TEST_SUITE_P(Table, SquareShapes,
                         ::testing::Values(SquareCase{"plain", {"....", ".11.", ".11.", "...."}, true, 4},
                                           SquareCase{"oneExtra", {"....", ".11.", ".11.", ".1.."}, true, 5},
                                           SquareCase{"twoExtras", {"....", "111.", ".11.", ".1.."}, true, 6},
                                           SquareCase{"boxInSquare", {"....", ".1p.", ".11.", "...."}, false, 0},
                                           SquareCase{"lockInSquare", {"....", ".1*.", ".11.", "...."}, false, 0},
                                           SquareCase{"broken", {"....", ".12.", ".11.", "...."}, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpecialCell, PrefersTheSwappedCellOfTheShape) {
  TextBoard board({"1111"});
  // This end of the swap lies outside the shape, so only swapTo can decide the choice.
  board.state.swapFrom = Cell{5, 5};
  board.state.swapTo = Cell{2, 0};
  engine::Random random;
  auto shape = findLineShape(board.state, Cell{0, 0});
  ASSERT_TRUE(shape);
  EXPECT_EQ(chooseSpecialCell(board.state, *shape, random), (Cell{2, 0}));
}

TEST(SpecialCell, RandomDrawSkipsCellsThatCannotTakeIt) {
  // Without a swapped cell in the shape, a horizontal shape never draws a covered cell.
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    // Only the middle cell is uncovered. Twenty seeds are tried because a draw among all three
    // cells would still hit it one time in three.
    TextBoard board({"a1a"});
    engine::Random random;
    random.seed(seed);
    auto shape = findLineShape(board.state, Cell{0, 0});
    ASSERT_TRUE(shape);
    EXPECT_EQ(chooseSpecialCell(board.state, *shape, random), (Cell{1, 0}));
  }
}

TEST(SpecialCell, VerticalShapeOnCoveredCellMakesNoSpecial) {
  TextBoard board({"a", "a", "a", "a"});
  auto shape = findLineShape(board.state, Cell{0, 0});
  ASSERT_TRUE(shape);
  EXPECT_FALSE(canTakeSpecial(board.state, *shape, Cell{0, 1}));
  TextBoard flat({"aaaa"});
  auto row = findLineShape(flat.state, Cell{0, 0});
  ASSERT_TRUE(row);
  // A row accepts the covered cell that a column refuses. Keeping a special off it in a row is
  // therefore left to the random draw in chooseSpecialCell, not to this check.
  EXPECT_TRUE(canTakeSpecial(flat.state, *row, Cell{0, 0}));
}

TEST(MarkShape, MarksAndReportsEarlierMarks) {
  TextBoard board({"111"});
  auto shape = findLineShape(board.state, Cell{0, 0});
  ASSERT_TRUE(shape);
  EXPECT_TRUE(markShape(board.state, *shape));
  EXPECT_TRUE((board.state.matchMark[cell(2, 0)]));
  EXPECT_TRUE((board.state.stoneHitMark[cell(1, 0)]));
  EXPECT_TRUE((board.state.boxHitMark[cell(0, 0)]));
  // The return value tells whether the marking was new. With all three cells marked by the first
  // call, the second reports false.
  EXPECT_FALSE(markShape(board.state, *shape));
}

}  // namespace
}  // namespace dorvy::rules
