#include "board/rules/targets.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "board/board_text.h"

namespace dorvy::rules {
namespace {

using testing::cell;
using testing::TextBoard;

// A stand-in for the board's mission-cell search: code 10 gives the unmarked plain blocks, any other code the
// cells listed for it.
struct Finder {
  const BoardState* s = nullptr;
  std::map<int, std::vector<Cell>> cells;
  std::vector<int> asked;
  MissionCellFinder fn() {
    return [this](int code, std::vector<Cell>& list) {
      asked.push_back(code);
      if (code == MISSION_SCORE) {
        forEachCell([&](Cell c) {
          if (s->cells[c].isPlain() && s->cells[c].cover == COVER_NONE && !s->targetMark[c]) list.push_back(c);
        });
        return;
      }
      auto it = cells.find(code);
      if (it != cells.end()) list.insert(list.end(), it->second.begin(), it->second.end());
    };
  }
};

MapDataLight record(std::vector<int> types, std::vector<int> counts) {
  MapDataLight m;
  m.targetTypes = std::move(types);
  m.targetCounts = std::move(counts);
  return m;
}

TEST(Targets, OpenMissionCodes) {
  TextBoard board({"1S"});
  BoardState& s = board.state;
  BoardCounters c;
  struct Case {
    int code, target, ask;
    std::function<void()> setup;
  };
  const std::vector<Case> cases = {
      {3, 5, 3, [] {}},
      {3, 5, 0, [&] { s.collected[2] = 5; }},
      {MISSION_STONE, 1, MISSION_STONE, [] {}},
      {MISSION_ICE, 1, 0, [] {}},
      {MISSION_ICE, 1, MISSION_ICE, [&] { s.ice[cell(0, 0)].type = ICE_ICE; }},
      {MISSION_LINE_VERTICAL, 2, 0, [&] { c.BreakSpecialLineHeight = 1; }},  // below its target: not yet
      {MISSION_LINE_VERTICAL, 2, MISSION_LINE_VERTICAL, [&] { c.BreakSpecialLineHeight = 2; }},
      {MISSION_DROP_1, 3, MISSION_DROP_1, [] {}},
      {MISSION_DROP_1, 3, CODE_DOUGHNUT_OVEN,
       [&] {
         BigBlockInfo b;
         b.kind = BLOCK_DOUGHNUT_OVEN, b.hp = 2, b.coveredCells = {{1, 0}};
         s.bigBlocks.push_back(b);
       }},
      {MISSION_WEEDS, 1, MISSION_WEEDS, [&] { c.IsExistBush = true; }},
      {MISSION_COIN, 0, MISSION_COIN, [] {}},
      {55, 1, 0, [] {}},
  };
  for (const Case& k : cases) {
    s = TextBoard({"1S"}).state;
    c = BoardCounters{};
    k.setup();
    EXPECT_EQ(missionSearchCode(s, c, k.code, k.target), k.ask) << k.code;
  }
}

TEST(Targets, GunStopsAtTheFirstMissionMissilesTakeAll) {
  TextBoard board({"123"});
  BoardCounters c;
  Finder f{&board.state, {{2, {{1, 0}}}, {3, {{2, 0}, {1, 0}}}}, {}};
  const auto m = record({1, 0, 2, 3}, {5, 0, 5, 5});
  EXPECT_EQ(missionCells(board.state, c, &m, f.fn(), true), (std::vector<Cell>{{1, 0}}));
  EXPECT_EQ(f.asked, (std::vector<int>{1, 2}));  // mission 1 added nothing; the empty slot is passed over
  EXPECT_EQ(missionCells(board.state, c, &m, f.fn(), false), (std::vector<Cell>{{1, 0}, {2, 0}, {1, 0}}));
  EXPECT_TRUE(missionCells(board.state, c, nullptr, f.fn(), false).empty());
}

TEST(Targets, WeightsByHitsStillNeeded) {
  TextBoard board({"1111"});
  BoardState& s = board.state;
  s.colourCount = 4;
  s.cells[cell(1, 0)].kind = BLOCK_PINWHEEL;
  s.cells[cell(1, 0)].hp = 0b0111;  // three of four wings
  s.cells[cell(2, 0)].hp = 3;
  s.ice[cell(3, 0)].hp = 2;  // a block with no hits of its own weighs its bottom layer
  const auto plain = hitWeights(s, {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}});
  EXPECT_FALSE(plain.dynamite);
  EXPECT_EQ(plain.weight[cell(0, 0)], 2);  // listed twice
  EXPECT_EQ(plain.weight[cell(1, 0)], 1);
  EXPECT_EQ(plain.weight[cell(2, 0)], 3);
  EXPECT_EQ(plain.weight[cell(3, 0)], 2);
  s.cells[cell(1, 0)].hp = 0b1111;
  EXPECT_EQ(hitWeights(s, {{1, 0}}).weight[cell(1, 0)], 1);  // all wings: its bottom layer (none), or 1

  // A dynamite among the candidates: only dynamite cells carry weight.
  s.cells[cell(3, 0)].kind = BLOCK_CAKE;
  BigBlockInfo d;
  d.kind = BLOCK_CAKE, d.hp = 3, d.coveredCells = {{3, 0}};
  s.bigBlocks.push_back(d);
  const auto dyn = hitWeights(s, {{0, 0}, {3, 0}, {2, 0}});
  EXPECT_TRUE(dyn.dynamite);
  EXPECT_EQ(dyn.weight[cell(3, 0)], 3);
  EXPECT_EQ(dyn.weight[cell(0, 0)], 0);
  EXPECT_EQ(dyn.weight[cell(2, 0)], 0);
}

TEST(Targets, FallBackAndNoTarget) {
  engine::Random random;
  TextBoard board({"1H2"});
  Finder f{&board.state, {}, {}};
  for (int i = 0; i < 2; ++i) {
    const auto t = fallbackTarget(board.state, f.fn(), random);
    ASSERT_TRUE(t.has_value());
    EXPECT_TRUE(board.state.targetMark[*t]);
  }
  // Both plain blocks are marked now: no target at all, and no draw from an empty list.
  EXPECT_FALSE(fallbackTarget(board.state, f.fn(), random).has_value());

  BoardCounters c;
  TextBoard fresh({"12"});
  Finder g{&fresh.state, {}, {}};
  EXPECT_FALSE(firstOpenMissionTarget(fresh.state, c, nullptr, g.fn(), random).has_value());
  const auto m = record({MISSION_STONE}, {1});  // no stone on the board: plain blocks
  const auto t = firstOpenMissionTarget(fresh.state, c, &m, g.fn(), random);
  ASSERT_TRUE(t.has_value());
  EXPECT_TRUE(fresh.state.targetMark[*t]);
}

TEST(Targets, BigBlockLookups) {
  TextBoard board({"11"});
  BoardState& s = board.state;
  BigBlockInfo b;
  b.hp = 1, b.coveredCells = {{0, 0}, {1, 0}};
  s.bigBlocks.push_back(b);
  EXPECT_TRUE(bigBlockNeedsHits(s, cell(1, 0)));
  EXPECT_EQ(aimAtBigBlock(s, cell(1, 0)), &s.bigBlocks[0]);
  EXPECT_FALSE(bigBlockNeedsHits(s, cell(0, 0)));  // its one hit is on the way
  EXPECT_EQ(aimAtBigBlock(s, cell(2, 0)), nullptr);
  EXPECT_FALSE(bigBlockNeedsHits(s, cell(2, 0)));
}

}  // namespace
}  // namespace dorvy::rules
