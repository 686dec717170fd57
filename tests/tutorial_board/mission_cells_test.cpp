#include "tutorial_board/mission_cells.h"

#include <gtest/gtest.h>

#include "board/board_text.h"

namespace dorvy::tuto {
namespace {

using testing::cell;
using testing::TextBoard;

TEST(TutoMissionCells, EachCodeTakesItsCellsAndNeverAnAimedOne) {
  // Row 1: a boxed 1, a webbed 2, a 1, a balloon, a vertical line, a move-locked 1. Row 0: a 6, a 2 on a hidden
  // tile, two drop items, a 3 on ice.
  TextBoard board({"pb17V*", "62..3"});
  BoardState& s = board.state;
  s.cells[cell(2, 0)].kind = BLOCK_DROP_1;
  s.cells[cell(3, 0)].kind = BLOCK_DROP_2;
  s.ice[cell(1, 0)].type = ICE_HIDDEN_TILE;
  s.ice[cell(4, 0)].type = ICE_ICE;
  MapData area;
  area.gravityLayer[0][2] = GRAVITY_DOWN;  // a step off the grid is no step: the exits serve
  area.gravityLayer[0][3] = GRAVITY_RIGHT;
  area.boxes = {{5, 0}};

  const struct {
    int type;
    std::vector<Cell> cells;
  } cases[] = {
      {1, {cell(2, 1), cell(5, 1)}},  // uncovered, without a special; a lock does not matter
      {MISSION_SCORE, {cell(4, 1)}},  // the specials first
      {MISSION_LINE_VERTICAL, {cell(4, 1)}},
      {MISSION_ICE, {cell(4, 0)}},
      {MISSION_STATUE_2X3, {cell(1, 0)}},
      {MISSION_MISSION_B, {cell(0, 1)}},
      {MISSION_DROP_1, {cell(5, 0), cell(4, 0)}},  // every drop item: the exit, then the next cell along
      {CODE_MAGIC_HAT, {cell(1, 0), cell(4, 0), cell(2, 1), cell(3, 1)}},  // colours but 6, free and unlocked
      {77, {}},
  };
  for (const auto& k : cases) {
    std::vector<Cell> got;
    missionCells(s, &area, true, k.type, got);
    EXPECT_EQ(got, k.cells) << k.type;
  }

  // With no special left the score takes the plain colour blocks; an aimed cell never serves; closed hats and a
  // missing area take none.
  s.cells[cell(4, 1)].special = SPECIAL_NONE;
  s.targetMark[cell(0, 0)] = true;
  std::vector<Cell> plain, hats, drops;
  missionCells(s, &area, true, MISSION_SCORE, plain);
  EXPECT_EQ(plain, (std::vector<Cell>{cell(1, 0), cell(4, 0), cell(2, 1), cell(4, 1), cell(5, 1)}));
  missionCells(s, &area, false, CODE_MAGIC_HAT, hats);
  EXPECT_TRUE(hats.empty());
  missionCells(s, nullptr, true, MISSION_DROP_3, drops);
  EXPECT_TRUE(drops.empty());
}

}  // namespace
}  // namespace dorvy::tuto
