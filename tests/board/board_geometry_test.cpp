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

}  // namespace
}  // namespace dorvy
