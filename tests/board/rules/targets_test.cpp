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

TEST(BubbleGun, FirstMissionThatNeedsHitsElsePlainBlocks) {
  engine::Random random;
  BoardCounters c;
  TextBoard board({"123", "1.1"});
  BoardState& s = board.state;
  s.collected[0] = 5;  // colour 1 collected in full
  s.ice[cell(1, 0)].type = ICE_ICE;
  Finder f{&s, {{MISSION_ICE, {{1, 0}}}, {2, {{1, 1}}}}, {}};
  const auto colourThenIce = record({1, MISSION_ICE}, {5, 1});
  // The ice cell holds no block: it weighs 0, so the shot goes to a plain block, not to the next mission.
  const auto t = bubbleGunTarget(s, c, &colourThenIce, f.fn(), random);
  ASSERT_TRUE(t.has_value());
  EXPECT_TRUE(s.cells[*t].isPlain());
  EXPECT_TRUE(s.targetMark[*t]);

  s.cells[cell(1, 0)] = s.cells[cell(0, 0)];  // a block on the ice now
  s.targetMark.fill(false);
  EXPECT_EQ(bubbleGunTarget(s, c, &colourThenIce, f.fn(), random), cell(1, 0));

  TextBoard bare({"HB"});
  Finder g{&bare.state, {}, {}};
  EXPECT_FALSE(bubbleGunTarget(bare.state, c, &colourThenIce, g.fn(), random).has_value());
}

TEST(BubbleGun, PathAndRotation) {
  engine::Random random;
  for (int i = 0; i < 20; ++i) {
    const ShotPath p = bubbleGunPath({100, 500}, {0, 100}, random);
    EXPECT_GE(p.control1.x, 90);
    EXPECT_LE(p.control1.x, 180);
    EXPECT_LE(p.control1.y, 500);
    EXPECT_GE(p.control1.y, 300);
    EXPECT_LE(p.control2.y, 300);
    EXPECT_GE(p.control2.y, 100);
    // A target above the start: the vertical draws stay at 0.
    const ShotPath up = bubbleGunPath({0, 0}, {50, 300}, random);
    EXPECT_EQ(up.control1.y, 0);
    EXPECT_EQ(up.control2.y, 0);
  }
  EXPECT_NEAR(bubbleGunRotation({0, 100}, {100, 0}), 45, 1e-3);
  EXPECT_NEAR(bubbleGunRotation({0, 0}, {100, 100}), 135, 1e-3);  // higher and in another column: reversed
}

TEST(Missiles, ReachOfWhatTheyCarry) {
  EXPECT_EQ(missileReach(kMissileLine, cell(3, 4)).size(), 9u);
  EXPECT_EQ(missileReach(kMissileColumn, cell(3, 4)).size(), 11u);
  EXPECT_EQ(missileReach(kMissileBomb, cell(0, 0)).size(), 9u);
  EXPECT_EQ(missileReach(kMissileBomb, cell(4, 5)).size(), 25u);
  EXPECT_EQ(missileReach(kMissilePlain, cell(4, 5)), (std::vector<Cell>{{4, 5}}));
}

TEST(Missiles, SecondMissileFindsTheCellTakenAndFallsBack) {
  engine::Random random;
  BoardCounters c;
  TextBoard board({"1S2"});
  BoardState& s = board.state;
  Finder f{&s, {{MISSION_STONE, {{1, 0}}}}, {}};
  const auto stones = record({MISSION_STONE}, {1});
  EXPECT_EQ(missileTarget(s, c, &stones, f.fn(), random, kMissilePlain, {}), cell(1, 0));
  EXPECT_FALSE(s.targetMark[cell(1, 0)]);  // a missile's own choice is not marked
  const auto second = missileTarget(s, c, &stones, f.fn(), random, kMissilePlain, {{kMissilePlain, {1, 0}}});
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(*second == cell(0, 0) || *second == cell(2, 0));
  EXPECT_TRUE(s.targetMark[*second]);

  // A dynamite target is not discounted: several missiles may choose it.
  f.cells = {{MISSION_COIN, {{1, 0}}}};
  const auto always = record({MISSION_COIN}, {0});
  s.cells[cell(1, 0)].kind = BLOCK_CAKE;
  BigBlockInfo d;
  d.kind = BLOCK_CAKE, d.hp = 1, d.coveredCells = {{1, 0}};
  s.bigBlocks.push_back(d);
  EXPECT_EQ(missileTarget(s, c, &always, f.fn(), random, kMissilePlain, {{kMissilePlain, {1, 0}}}), cell(1, 0));
}

TEST(Missiles, CarriersChooseByRowColumnOrSquare) {
  engine::Random random;
  BoardCounters c;
  TextBoard board({"1.11", "1111", "1111"});
  BoardState& s = board.state;
  s.cells[cell(3, 2)].hp = 3;
  s.cells[cell(0, 0)].hp = 2;
  Finder f{&s, {{MISSION_STONE, {{3, 2}, {0, 0}, {1, 0}}}}, {}};
  s.cells[cell(2, 1)].kind = BLOCK_STONE;  // keeps the stone mission open
  const auto stones = record({MISSION_STONE}, {1});
  // Row 0 sums 3, row 2 sums 3: both rows tie; only cells of weight are chosen.
  for (int i = 0; i < 10; ++i) {
    const auto t = missileTarget(s, c, &stones, f.fn(), random, kMissileLine, {});
    ASSERT_TRUE(t.has_value());
    EXPECT_TRUE(*t == cell(3, 2) || *t == cell(0, 0) || *t == cell(1, 0)) << t->x << "," << t->y;
  }
  EXPECT_EQ(missileTarget(s, c, &stones, f.fn(), random, kMissileColumn, {}), cell(3, 2));
  // Another column missile on (3, 2) leaves that column at 2 - 1 - 1 = 0: column 0 (sum 2) wins.
  EXPECT_EQ(missileTarget(s, c, &stones, f.fn(), random, kMissileColumn, {{kMissileColumn, {3, 2}}}), cell(0, 0));
  // A bomb's square counts only cells with a block: the empty (1, 2) adds nothing anywhere.
  const auto bomb = missileTarget(s, c, &stones, f.fn(), random, kMissileBomb, {});
  ASSERT_TRUE(bomb.has_value());
  EXPECT_TRUE(s.cells[*bomb].sprite);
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
