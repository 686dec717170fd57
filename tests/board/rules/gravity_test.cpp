#include "board/rules/gravity.h"

#include <gtest/gtest.h>

#include "board/board_context.h"
#include "board/board_text.h"

namespace dorvy::rules {
namespace {

using testing::cell;
using testing::TextBoard;

class FallStep : public ::testing::Test {
 protected:
  MapData area;
  BoardGeometry geometry = BoardGeometry::forScreen(1280, 1280);

  bool step(TextBoard& b, Cell c, bool chained = false) {
    return setting_Moving_Block(b.state, area, nullptr, geometry.centres, c, chained);
  }
  void setGravity(Cell c, int code) { area.gravityLayer[c.y][c.x] = static_cast<std::uint8_t>(code); }
};

TEST_F(FallStep, StraightDownStartsAtStartSpeedAndTrainsKeepSpeed) {
  TextBoard b({"2", "1", "."});
  ASSERT_TRUE(step(b, Cell{0, 1}));
  EXPECT_EQ(b.draw(), (std::vector<std::string>{"2", ".", "1"}));
  const tagBLOCKMOVEINFO& f = b.state.fall[cell(0, 0)];
  EXPECT_TRUE(f.moving);
  EXPECT_EQ(f.speed, kStepStartSpeed);
  EXPECT_EQ(f.target, geometry.centre(Cell{0, 0}));
  // The block above follows into the freed cell; a moving block does not start again unless chained.
  ASSERT_TRUE(step(b, Cell{0, 2}));
  b.state.fall[cell(0, 1)].speed = 900;
  EXPECT_FALSE(step(b, Cell{0, 1}));
  b.state.cells[cell(0, 0)] = BlockType{};
  b.state.fall[cell(0, 0)].reset();
  ASSERT_TRUE(step(b, Cell{0, 1}, true));
  EXPECT_EQ(b.state.fall[cell(0, 0)].speed, 900);
  EXPECT_FALSE(b.state.fall[cell(0, 1)].moving);
}

TEST_F(FallStep, FixedAndLockedBlocksStay) {
  TextBoard b({"S", ".", "a", ".", "*", "."});
  EXPECT_FALSE(step(b, Cell{0, 5}));  // stone
  EXPECT_FALSE(step(b, Cell{0, 3}));  // web
  EXPECT_FALSE(step(b, Cell{0, 1}));  // move lock
}

TEST_F(FallStep, SlidesDiagonallyRoundAStoneUnlessABlockIsComing) {
  TextBoard b({".1.", ".S."});
  ASSERT_TRUE(step(b, Cell{1, 1}));
  EXPECT_EQ(b.draw(), (std::vector<std::string>{"...", "1S."}));

  TextBoard coming({"1..", ".1.", ".S."});
  ASSERT_TRUE(step(coming, Cell{1, 1}));  // the left cell is awaited from above, so it goes right
  EXPECT_EQ(coming.draw(), (std::vector<std::string>{"1..", "...", ".S1"}));
}

TEST_F(FallStep, DiagonalNeedsABlockedSide) {
  TextBoard b({"11.", ".S."});
  // The right diagonal's side (2, 1) is empty, so it counts as shut; the left side holds a falling block.
  ASSERT_TRUE(step(b, Cell{1, 1}));
  EXPECT_EQ(b.draw(), (std::vector<std::string>{"1..", ".S1"}));
}

TEST_F(FallStep, OtherDirections) {
  TextBoard b({"1.", "..", ".1"});
  setGravity(Cell{0, 2}, GRAVITY_RIGHT);
  setGravity(Cell{1, 0}, GRAVITY_UP);
  ASSERT_TRUE(step(b, Cell{0, 2}));
  ASSERT_TRUE(step(b, Cell{1, 0}));
  EXPECT_EQ(b.draw(), (std::vector<std::string>{".1", ".1", ".."}));
}

TEST_F(FallStep, RightFallingFirstDiagonalWaitsForARestingSource) {
  // Straight right is shut by a stone; a moving (chained) block skips the lower diagonal and takes the upper.
  TextBoard b({"..", "1S", ".."});
  setGravity(Cell{0, 1}, GRAVITY_RIGHT);
  b.state.fall[cell(0, 1)].moving = true;
  b.state.fall[cell(0, 1)].speed = 700;
  TextBoard resting({"..", "1S", ".."});
  setGravity(Cell{0, 1}, GRAVITY_RIGHT);
  ASSERT_TRUE(step(resting, Cell{0, 1}));
  EXPECT_EQ(resting.draw(), (std::vector<std::string>{"..", ".S", ".1"}));
  EXPECT_EQ(resting.state.fall[cell(1, 0)].speed, kStepStartSpeed);
  ASSERT_TRUE(step(b, Cell{0, 1}, true));
  EXPECT_EQ(b.state.cells[cell(1, 2)].kind, 1);
  EXPECT_EQ(b.state.fall[cell(1, 2)].speed, 700);
}

TEST_F(FallStep, IncomingWalksUpThroughEmptyCellsAndSpawnPoints) {
  TextBoard b({"1", ".", ".", "."});
  EXPECT_TRUE(Check_Before_Blocked(b.state, area, nullptr, Cell{0, 0}));
  b.state.cells[cell(0, 3)] = BlockType{};
  EXPECT_FALSE(Check_Before_Blocked(b.state, area, nullptr, Cell{0, 0}));
  area.createPoints.push_back({0, 2});
  EXPECT_TRUE(Check_Before_Blocked(b.state, area, nullptr, Cell{0, 0}));
  MapData previous;
  previous.connects.push_back(MapConnect{0, 4, 4, 1, 0, 1});
  area.createPoints.clear();
  EXPECT_TRUE(Check_Before_Blocked(b.state, area, &previous, Cell{0, 0}));
}

TEST_F(FallStep, PortalsInsideTheArea) {
  TextBoard b({"1.", ".."});
  area.connects.push_back(MapConnect{0, 0, 1, 0, 1, 0});
  EXPECT_EQ(portalExit(b.state, area, Cell{0, 1}), (Cell{1, 0}));
  b.state.cells[cell(1, 0)].kind = 2;
  EXPECT_EQ(portalExit(b.state, area, Cell{0, 1}), kNoCell);
  area.connects[0].endArea = 1;  // a connection to another area is no portal
  b.state.cells[cell(1, 0)].kind = 0;
  EXPECT_EQ(portalExit(b.state, area, Cell{0, 1}), kNoCell);
}

}  // namespace
}  // namespace dorvy::rules
