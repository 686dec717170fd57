#include <gtest/gtest.h>

#include "board/board_context.h"

namespace dorvy {
namespace {

TEST(BoardGeometry, PlayLayoutCentresAndEdges) {
  const BoardGeometry g = BoardGeometry::forScreen(1280, 1280);
  EXPECT_EQ(g.centre(Cell{4, 5}), (engine::Vec2{0, 0}));
  EXPECT_EQ(g.centre(Cell{0, 0}), (engine::Vec2{-304, -375}));
  EXPECT_EQ(g.centre(Cell{8, 10}), (engine::Vec2{304, 375}));
  EXPECT_EQ(g.lowEdge, -413);
  EXPECT_EQ(g.highEdge, 413);
  // A shorter visible area lifts every row by the same amount.
  const BoardGeometry tall = BoardGeometry::forScreen(1000, 1280);
  EXPECT_FLOAT_EQ(tall.centre(Cell{4, 5}).y, 90.0f - 90.0f * 1000.0f / 1280.0f);
}

// An edge still at 0 takes the first cell's, so a grid lying wholly above (or below) the origin keeps its true
// edges rather than 0.
TEST(BoardGeometry, EdgesOfAGridOffTheOrigin) {
  const std::pair<float, std::pair<int, int>> rows[] = {{500, {87, 913}}, {-500, {-913, -87}}};
  for (const auto& [origin, edges] : rows) {
    BoardGeometry g;
    g.rowOrigin = origin;
    g.CreateMapBack();
    EXPECT_EQ(g.lowEdge, edges.first) << origin;
    EXPECT_EQ(g.highEdge, edges.second) << origin;
  }
}

// A board centred on another cell with no screen offset: every centre and both edges follow the origin cell.
TEST(BoardGeometry, AnotherOriginCellMovesEveryCentre) {
  const BoardGeometry g = BoardGeometry::centredOn(Cell{4, 4});
  for (Cell c : {Cell{0, 0}, Cell{4, 4}, Cell{8, 10}, Cell{3, 7}})
    EXPECT_EQ(g.centre(c), (engine::Vec2{(static_cast<float>(c.x) - 4) * 76, (static_cast<float>(c.y) - 4) * 75}));
  EXPECT_EQ(g.lowEdge, -338);
  EXPECT_EQ(g.highEdge, 488);
  EXPECT_EQ(g.lowerLeft(Cell{4, 4}), (engine::Vec2{-38, -38}));
}

}  // namespace
}  // namespace dorvy
