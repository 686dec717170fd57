#include "tutorial_board/supply.h"

#include <gtest/gtest.h>

#include <set>

#include "board/board_text.h"

namespace dorvy::tuto {
namespace {

using testing::cell;
using testing::TextBoard;

void setCode(MapData& area, Cell c, int code) {
  area.gravityLayer[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] = static_cast<std::uint8_t>(code);
}

TEST(TutoSupply, OnlyCodes201To204LetABlockLeave) {
  MapData area;
  const std::pair<int, bool> codes[] = {{0, false}, {200, false}, {201, true}, {204, true}, {205, false}, {255, false}};
  for (auto [code, leaves] : codes) {
    setCode(area, cell(4, 4), code);
    EXPECT_EQ(letsBlockLeave(area, cell(4, 4)), leaves) << code;
    EXPECT_EQ(upstreamOf(area, cell(4, 4)).has_value(), leaves) << code;
  }
  setCode(area, cell(8, 0), GRAVITY_LEFT);
  EXPECT_FALSE(upstreamOf(area, cell(8, 0)));
}

TEST(TutoSupply, UpstreamWalkFindsWhatFeedsACell) {
  // Column 0 falls down; rows 0..2 are empty cells of the field with `top` on row 3.
  struct Case {
    const char* name;
    char top;         // the cell above the empty run
    bool spawnOnTop;  // row 3 is a spawn point
    bool warpOnTop;   // row 3 is a warp's exit
    bool feeds;
  };
  const Case cases[] = {
      {"spawn point", '.', true, false, true},     {"warp exit", '.', false, true, true},
      {"falling block", '1', false, false, true},  {"stone", 'S', false, false, false},
      {"off the field", ' ', false, false, false}, {"empty run to the top", '.', false, false, false},
  };
  for (const Case& c : cases) {
    TextBoard board({std::string(1, c.top), ".", ".", "."});
    MapData area;
    if (c.spawnOnTop) area.createPoints.push_back({0, 3});
    if (c.warpOnTop) area.connects.push_back({0, 5, 5, 0, 0, 3});
    EXPECT_EQ(Check_Before_Blocked(board.state, area, nullptr, cell(0, 0)), c.feeds) << c.name;
  }
  // The entry from the area before counts as a spawn point.
  TextBoard board({".", "."});
  MapData area, previous;
  previous.connects.push_back({0, 2, 0, 1, 0, 1});
  EXPECT_TRUE(Check_Before_Blocked(board.state, area, &previous, cell(0, 0)));
}

TEST(TutoSupply, UpstreamWalkEndsBetweenCellsThatFallApart) {
  // (1, 0) falls left and (2, 0) falls right: each is the other's upstream cell.
  TextBoard board({"...."});
  MapData area;
  setCode(area, cell(1, 0), GRAVITY_LEFT);
  setCode(area, cell(2, 0), GRAVITY_RIGHT);
  EXPECT_FALSE(Check_Before_Blocked(board.state, area, nullptr, cell(1, 0)));
  EXPECT_FALSE(Check_Before_Blocked(board.state, area, nullptr, cell(2, 0)));
}

TEST(TutoSupply, SpawnDrawsComeFromTheAllowedColours) {
  TutoRandom random;
  std::set<int> all, skipping;
  for (int i = 0; i < 300; ++i) {
    all.insert(drawSpawnKind(random, 3, false));
    skipping.insert(drawSpawnKind(random, 3, true));
  }
  EXPECT_EQ(all, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(skipping, (std::set<int>{2, 3}));
  // No colour allowed: the first colour, at once.
  EXPECT_EQ(drawSpawnKind(random, 1, true), 1);
  EXPECT_EQ(drawSpawnKind(random, 0, false), 1);
  for (int i = 0; i < 100; ++i) EXPECT_LE(drawSpawnKind(random, 9, false), 7);
}

}  // namespace
}  // namespace dorvy::tuto
