/*
 * Checks which cells findMissionCells lists for a mission type, and in what order. A table of
 * small boards covers types that look at blocks, the bottom layer and big blocks, and a second
 * test follows drop items along their fall direction to the cells that block or receive them.
 * Lists are compared as vectors, so order and duplicates count: cells come out row by row from row
 * 0, the last string of the drawing.
 */
#include "board/rules/mission_cells.h"

#include <gtest/gtest.h>

#include <functional>

#include "board/board_text.h"

namespace dorvy::rules {
namespace {

using testing::cell;
using testing::TextBoard;

// Starts from an empty list on each call. The mission record and the area may be null here when
// the type under test does not need them.
std::vector<Cell> find(const BoardState& s, const BoardCounters& c, const MapDataLight* m, const MapData* area,
                       int type) {
  std::vector<Cell> list;
  findMissionCells(MissionCellSource{s, c, m, area}, type, list);
  return list;
}

TEST(MissionCells, TableOfTypes) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int type;
    // Runs on the drawn board just before the search, to add marks, counters and objects.
    std::function<void(BoardState&, BoardCounters&, MapDataLight&)> setup;
    std::vector<Cell> expected;
  };
  const auto none = [](BoardState&, BoardCounters&, MapDataLight&) {};
  const std::vector<Case> cases = {
      {"plain blocks skip specials, covers and marked cells",
       {"12Ha", "1p.3"},
       MISSION_SCORE,
       [](BoardState& s, BoardCounters&, MapDataLight&) { s.targetMark[cell(3, 0)] = true; },
       {cell(0, 0), cell(0, 1), cell(1, 1)}},
      {"blocks no mission asks for",
       {"1234"},
       kUnaskedPlainBlock,
       [](BoardState&, BoardCounters&, MapDataLight& m) {
         // The mission asks for colours 2 and 4, so of 1234 the blocks 1 and 3 remain, at x 0 and
         // x 2.
         m.targetTypes = {2, MISSION_ICE, 4};
       },
       {cell(0, 0), cell(2, 0)}},
      {"a colour, specials left out", {"2H2"}, 2, none, {cell(0, 0), cell(2, 0)}},
      {"colour 6 asks for the hats while they throw",
       {"66.."},
       MISSION_COLOR_6,
       [](BoardState& s, BoardCounters& c, MapDataLight&) {
         // With the flag set the search returns hats instead of the colour 6 blocks; the hat at x
         // 3 is left out because it is locked.
         c.IsCanBreakMagicHat = true;
         s.cells[cell(2, 0)].kind = BLOCK_MAGIC_HAT;
         s.cells[cell(3, 0)].kind = BLOCK_MAGIC_HAT;
         s.moveLock[cell(3, 0)] = true;
       },
       {cell(2, 0)}},
      {"hat throw targets: unlocked, uncovered, not colour 6",
       {"16*a.", "2H34S"},
       CODE_MAGIC_HAT,
       [](BoardState& s, BoardCounters& c, MapDataLight&) {
         // In row 0 the line, the marked 3 and the stone drop out, leaving x 0 and x 3. In row 1
         // the 6, the locked and the webbed cell drop out, leaving the 1 and the empty cell at x
         // 4.
         c.IsCanBreakMagicHat = true;
         s.matchMark[cell(2, 0)] = true;
       },
       {cell(0, 0), cell(3, 0), cell(0, 1), cell(4, 1)}},
      {"no hat targets once the hats are done", {"12"}, CODE_MAGIC_HAT, none, {}},
      {"stones for coins while a stone stands",
       {"S1"},
       MISSION_COIN,
       [](BoardState& s, BoardCounters&, MapDataLight&) { s.cells[cell(1, 0)].kind = BLOCK_COIN; },
       {cell(0, 0)}},
      {"coins once no stone is left",
       {"11"},
       MISSION_COIN,
       [](BoardState& s, BoardCounters&, MapDataLight&) { s.cells[cell(1, 0)].kind = BLOCK_COIN; },
       {cell(1, 0)}},
      {"lines by direction", {"HV1"}, MISSION_LINE_VERTICAL, none, {cell(1, 0)}},
      {"bottom-layer ice",
       {"111"},
       MISSION_ICE,
       [](BoardState& s, BoardCounters&, MapDataLight&) { s.ice[cell(2, 0)].type = ICE_ICE; },
       {cell(2, 0)}},
      {"big blocks while they need hits, marks ignored",
       {"....", "...."},
       MISSION_CAKE,
       [](BoardState& s, BoardCounters&, MapDataLight&) {
         BigBlockInfo b;
         b.kind = BLOCK_CAKE;
         b.hp = 2;
         b.coveredCells = {cell(1, 0), cell(2, 0), cell(1, 1), cell(2, 1)};
         for (Cell k : b.coveredCells) s.cells[k].kind = BLOCK_CAKE;
         // A mark takes a plain block off the list, as in the first case, but a big block keeps
         // all its cells.
         s.targetMark[cell(1, 0)] = true;
         s.bigBlocks.push_back(b);
         // One hit point less one pending hit leaves nothing to ask for, so (3, 0) must not be
         // listed.
         BigBlockInfo spent = b;
         spent.hp = 1;
         spent.pendingHits = 1;
         spent.coveredCells = {cell(3, 0)};
         s.cells[cell(3, 0)].kind = BLOCK_CAKE;
         s.bigBlocks.push_back(spent);
       },
       {cell(1, 0), cell(2, 0), cell(1, 1), cell(2, 1)}},
      {"weeds once the bush is gone",
       {"111"},
       MISSION_WEEDS,
       [](BoardState& s, BoardCounters&, MapDataLight&) { s.ice[cell(1, 0)].type = ICE_WEEDS; },
       {cell(1, 0)}},
      {"an unknown type", {"111"}, 12345, none, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case gets its own board, counters and mission, so no setup leaks into the next.
    TextBoard board(k.rows);
    BoardCounters counters;
    MapDataLight mission;
    k.setup(board.state, counters, mission);
    EXPECT_EQ(find(board.state, counters, &mission, nullptr, k.type), k.expected);
  }
}

TEST(MissionCells, DropItemsAskForTheirWayOut) {
  // Drop item at (0, 3) falls down: the marked cell and the uncovered item below are walked past.
  TextBoard board({"1.1", "1.1", "1.1", "1.1"});
  BoardState& s = board.state;
  s.cells[cell(0, 3)].kind = BLOCK_DROP_1;
  s.cells[cell(0, 2)].kind = BLOCK_DROP_2;
  s.targetMark[cell(0, 1)] = true;
  // A covered item serves with its own cell.
  s.cells[cell(2, 3)].kind = BLOCK_DROP_3;
  s.cells[cell(2, 3)].cover = COVER_BOX;
  BoardCounters c;
  MapData area;
  // The item at (0, 2) is scanned first and walks past the marked cell to (0, 0); the one at (0,
  // 3) walks past both and ends there too, and the duplicate is kept. All three kinds of item are
  // served, though the type names one.
  EXPECT_EQ(find(s, c, nullptr, &area, MISSION_DROP_1), (std::vector<Cell>{cell(0, 0), cell(0, 0), cell(2, 3)}));

  // An item with no fall direction asks for every exit, once per step of the walk.
  area.gravityLayer[3][0] = 0;
  area.boxes = {{1, 0}, {2, 0}};
  // Removes the other two items, so the results below come from the one at (0, 3) alone.
  s.cells[cell(0, 2)] = BlockType{};
  s.cells[cell(2, 3)] = BlockType{};
  const std::vector<Cell> exits = find(s, c, nullptr, &area, MISSION_DROP_2);
  // Two exits for each of 30 steps give 60 entries, alternating between the exits, so the last is
  // the second exit.
  ASSERT_EQ(exits.size(), 60u);
  EXPECT_EQ(exits[0], cell(1, 0));
  EXPECT_EQ(exits[1], cell(2, 0));
  EXPECT_EQ(exits[59], cell(2, 0));

  // A walk that leaves the grid gives nothing.
  area.gravityLayer[3][0] = GRAVITY_UP;
  // The exits are still set in the area, but an item that has a fall direction does not use them.
  EXPECT_TRUE(find(s, c, nullptr, &area, MISSION_DROP_3).empty());
}

}  // namespace
}  // namespace dorvy::rules
