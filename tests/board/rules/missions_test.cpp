/*
 * Checks when a level's missions count as met. allMissionsMet takes a whole record, while
 * missionMet decides one code and its wanted count from the counters, the objects left on the
 * board and the record. Some missions compare a count, others are met once nothing of their kind
 * is left. blockCount, which counts cells by kind and special, is tested on its own at the end.
 */
#include "board/rules/missions.h"

#include <gtest/gtest.h>

#include "board/board_text.h"

namespace dorvy::rules {
namespace {

using testing::cell;
using testing::TextBoard;

// Types and counts are parallel lists: entry i of one belongs to entry i of the other.
MapDataLight record(std::vector<int> types, std::vector<int> counts, int moves = 20, int areas = 1) {
  MapDataLight m;
  m.targetTypes = std::move(types);
  m.targetCounts = std::move(counts);
  m.moveCount = moves;
  m.areaTotal = areas;
  return m;
}

TEST(Missions, EmptyRecordAndEmptySlotsAreMet) {
  TextBoard board({"1"});
  BoardCounters c;
  EXPECT_TRUE(allMissionsMet(board.state, c, nullptr));
  auto m = record({0, -1}, {5, 5});
  EXPECT_TRUE(allMissionsMet(board.state, c, &m));
  // A running statue action holds back the result even though no slot is open.
  c.IsStatueAction = true;
  EXPECT_FALSE(allMissionsMet(board.state, c, &m));
}

TEST(Missions, CountersAgainstWantedCounts) {
  TextBoard board({"1"});
  BoardCounters c;
  auto m = record({}, {});
  struct Case {
    int code, wanted;
    std::function<void()> reach;
  };
  BoardState& s = board.state;
  // Each reach step lands exactly on the limit. Colour 3 is stored at index 2, and 15 collected
  // plus 5 in flight make 20; snacks add two counters, 1 + 2 = 3. The coin case is met when the
  // moves used reach the record's 20.
  const std::vector<Case> cases = {
      {3, 20, [&] { s.collected[2] = 15, s.inFlight[2] = 5; }},  // icons still flying count
      {MISSION_SCORE, 5000, [&] { c.Score = 5000; }},
      {MISSION_BOMB, 2, [&] { c.BreakSpecialBoom = 2; }},
      {MISSION_PET_SNACK, 3, [&] { c.BreakPetSnackCount = 1, c.BreakPetSnackCount_After = 2; }},
      {MISSION_COIN, 0, [&] { c.UserMoveCount = 20; }},
      {55, 1, [&] { c.Score = 10000; }},  // an unknown code wants a score of 10000
  };
  for (const Case& k : cases) {
    // Assigns into the same objects because the reach lambdas hold references to them; new locals
    // would not see the changes.
    s = TextBoard({"1"}).state;
    c = BoardCounters{};
    // One point short of the wanted 5000, to test the edge.
    c.Score = k.code == MISSION_SCORE ? 4999 : 0;
    EXPECT_FALSE(missionMet(s, c, m, k.code, k.wanted)) << k.code;
    k.reach();
    EXPECT_TRUE(missionMet(s, c, m, k.code, k.wanted)) << k.code;
  }
}

TEST(Missions, ObjectsLeftOnTheBoard) {
  TextBoard board({"1S"});
  BoardCounters c;
  auto m = record({}, {});
  EXPECT_FALSE(missionMet(board.state, c, m, MISSION_STONE, 1));
  board.state.cells[cell(1, 0)] = BlockType{};
  // No broken stone was counted; having none left is enough.
  EXPECT_TRUE(missionMet(board.state, c, m, MISSION_STONE, 1));

  board.state.ice[cell(0, 0)].type = ICE_ICE;
  EXPECT_FALSE(missionMet(board.state, c, m, MISSION_ICE, 1));
  board.state.bigBlocks.push_back(BigBlockInfo{});
  board.state.bigBlocks.back().kind = BLOCK_STRONG_BOX;
  board.state.bigBlocks.back().hp = 2;
  // 2 - 1 leaves one hit still needed; with two pending the mission is met while the box is still
  // in the list.
  board.state.bigBlocks.back().pendingHits = 1;
  EXPECT_FALSE(missionMet(board.state, c, m, MISSION_STRONG_BOX, 1));
  board.state.bigBlocks.back().pendingHits = 2;  // enough hits on the way
  EXPECT_TRUE(missionMet(board.state, c, m, MISSION_STRONG_BOX, 1));
}

TEST(Missions, DropItemsAdvanceEarlierAreasByClearingThem) {
  TextBoard board({"1"});
  BoardCounters c;
  auto m = record({MISSION_DROP_1}, {5}, 20, 2);
  board.state.cells[cell(0, 0)].kind = BLOCK_DROP_1;
  EXPECT_FALSE(allMissionsMet(board.state, c, &m));
  board.state.cells[cell(0, 0)].kind = BLOCK_COLOR_1;
  EXPECT_TRUE(allMissionsMet(board.state, c, &m));  // area 0 of 2: none left is enough
  // In the last area an empty board is no longer enough: the count must reach 5, here as 4 + 1
  // from the two counters.
  c.MapSubIndex = 1;
  EXPECT_FALSE(allMissionsMet(board.state, c, &m));
  c.BreakDropObject_1 = 4;
  c.BreakDropObject_1After = 1;
  EXPECT_TRUE(allMissionsMet(board.state, c, &m));
}

TEST(Missions, FillTheBoardWantsEveryCellInUse) {
  TextBoard board({"11"});
  BoardCounters c;
  auto m = record({}, {});
  board.state.ice[cell(0, 0)].type = ICE_GOOD_INFECTION;
  // One of two cells is covered, so a wanted count of 0 does not make the mission met.
  EXPECT_FALSE(missionMet(board.state, c, m, MISSION_FILL_INFECTION, 0));
  board.state.ice[cell(1, 0)].type = ICE_GOOD_INFECTION;
  EXPECT_TRUE(missionMet(board.state, c, m, MISSION_FILL_INFECTION, 0));
}

TEST(BlockCount, KindZeroCountsBySpecialOnly) {
  TextBoard board({"1H2H"});
  EXPECT_EQ(blockCount(board.state, 0, SPECIAL_LINE_HORIZONTAL), 2);
  EXPECT_EQ(blockCount(board.state, 1, SPECIAL_NONE), 1);
  // The two lines are left out, which leaves 2 plain blocks and 95 empty cells, 97 in all.
  EXPECT_EQ(blockCount(board.state, 0, SPECIAL_NONE), 99 - 2);  // empty cells count too
}

}  // namespace
}  // namespace dorvy::rules
