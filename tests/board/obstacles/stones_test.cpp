#include <gtest/gtest.h>

#include "board/obstacles/obstacle_fixture.h"

namespace dorvy {
namespace {

using testing::cell;

class StonesTest : public testing::ObstacleFixture {
 protected:
  void SetUp() override {
    ObstacleFixture::SetUp();
    frames({"tile_stone_a0002.png", "tile_stone_a0003.png", "tile_stone_a0004.png", "tile_special_01.png",
            "tile_special_02.png", "tile_special_03.png", "tile_special_04.png", "tile_special_05.png",
            "tile_special_06.png", "hidden_object_1x2.png", "hidden_object_2x2.png"});
    frames({"hidden_object_2x3.png"}, 152, 225);
  }
  const BlockType& at(Cell c) { return state().cells[c]; }
};

TEST_F(StonesTest, StoneCracksAHitAtATimeAndVanishesOnTheLast) {
  make({"1.1"});
  put(cell(1, 0), BLOCK_STONE, 4);
  const char* stages[] = {"tile_stone_a0002.png", "tile_stone_a0003.png", "tile_stone_a0004.png"};
  for (const char* frame : stages) {
    stones->Crash_Stone_Object(cell(1, 0));
    EXPECT_EQ(frameOf(at(cell(1, 0)).sprite.get()), frame);
    EXPECT_EQ(at(cell(1, 0)).kind, BLOCK_STONE);
  }
  stones->Crash_Stone_Object(cell(1, 0));
  EXPECT_FALSE(at(cell(1, 0)).hasBlock());
  EXPECT_FALSE(at(cell(1, 0)).sprite);
  EXPECT_EQ(flights.count("sound sound/EFF_map_bl_remove3"), 4);
  // Other kinds take no stone hit.
  stones->Crash_Stone_Object(cell(0, 0));
  EXPECT_EQ(at(cell(0, 0)).kind, 1);
}

TEST_F(StonesTest, ButterflyStoneShowsItsButterflyAndSetsItFreeOnTheLastHit) {
  make({"1"});
  put(cell(0, 0), BLOCK_BUTTERFLY_STONE, 4);
  struct Stage {
    const char* stone;
    const char* part;
  };
  const Stage stages[] = {
      {"tile_special_01.png", "Sub_4"}, {"tile_special_01.png", "Sub_3"}, {"tile_special_05.png", "Sub_1"}};
  for (const Stage& k : stages) {
    stones->Crash_Stone_Object(cell(0, 0));
    engine::Node* stone = at(cell(0, 0)).sprite.get();
    EXPECT_EQ(frameOf(stone), k.stone);
    ASSERT_NE(stone->childByName(k.part), nullptr) << k.part;
    EXPECT_GT(stone->childByName(k.part)->runningActionCount(), 0);
  }
  stones->Crash_Stone_Object(cell(0, 0));
  EXPECT_FALSE(at(cell(0, 0)).hasBlock());
  EXPECT_EQ(counters.BreakButterFly_After, 1);
  EXPECT_EQ(counters.BreakButterFly, 0);
  EXPECT_EQ(flights.count("fly 150"), 1);
  flights.land();
  EXPECT_EQ(counters.BreakButterFly_After, 0);
  EXPECT_EQ(counters.BreakButterFly, 1);
}

TEST_F(StonesTest, OneStoneLosesOneHitPointPerPendingMark) {
  struct Case {
    const char* what;
    std::function<void()> hits;
    int hpLeft;
  };
  const Case cases[] = {
      {"two delayed hits before the first lands",
       [this] {
         stones->Crash_Stone_Object_Delay(cell(0, 0), 0.1f);
         stones->Crash_Stone_Object_Delay(cell(0, 0), 0.1f);
       },
       3},
      {"a delayed hit, then a removal reaching the stone at once",
       [this] {
         stones->Crash_Stone_Object_Delay(cell(0, 0), 0.1f);
         stones->Remove_StoneBlock(cell(0, 0));
       },
       3},
      {"a delayed hit, then the stone pass",
       [this] {
         stones->Crash_Stone_Object_Delay(cell(0, 0), 0.1f);
         stones->Crash_Stone_Play();
       },
       3},
      {"a delayed hit that lands, then another",
       [this] {
         stones->Crash_Stone_Object_Delay(cell(0, 0), 0.1f);
         seconds(0.2f);
         stones->Crash_Stone_Object_Delay(cell(0, 0), 0.1f);
       },
       2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    make({"1"});
    put(cell(0, 0), BLOCK_STONE, 4);
    k.hits();
    seconds(0.3f);
    EXPECT_EQ(at(cell(0, 0)).hp, k.hpLeft);
    EXPECT_FALSE(state().stoneHitMark[cell(0, 0)]);
  }
}

TEST_F(StonesTest, StonePassAppliesEachMarkOnceAndClearsTheRest) {
  make({"1111", "1111"});
  put(cell(0, 0), BLOCK_STONE, 2, COVER_BOX);      // a stone in a box: both hits
  put(cell(1, 0), BLOCK_PET_SNACK, 0, COVER_BOX);  // a pet snack in a box: only the box
  put(cell(2, 0), BLOCK_INFECTION_AREA);
  put(cell(3, 0), BLOCK_BUTTERFLY_STONE, 2);
  for (Cell c : {cell(0, 0), cell(1, 0), cell(2, 0), cell(3, 0), cell(0, 1)}) state().stoneHitMark[c] = true;
  for (Cell c : {cell(0, 0), cell(1, 0), cell(1, 1)}) state().boxHitMark[c] = true;
  for (Cell c : {cell(0, 0), cell(1, 0)}) {
    auto bottom = engine::Node::create();
    bottom->setName("BoxBottom");
    state().cells[c].sprite->addChild(std::move(bottom));
  }
  EXPECT_TRUE(stones->Crash_Stone_Play());
  EXPECT_EQ(at(cell(0, 0)).hp, 1);
  EXPECT_EQ(at(cell(1, 0)).kind, BLOCK_PET_SNACK);
  EXPECT_EQ(at(cell(1, 0)).cover, COVER_NONE);
  EXPECT_EQ(counters.BreakStoneInfectionObject, 1);
  EXPECT_TRUE(state().infectionAreaBroken);
  EXPECT_EQ(at(cell(3, 0)).hp, 1);
  EXPECT_EQ(at(cell(0, 1)).kind, 1);  // marks on plain blocks do nothing
  EXPECT_EQ(state().stoneHitMark, Grid<bool>{});
  EXPECT_EQ(state().boxHitMark, Grid<bool>{});

  state().stoneHitMark[cell(0, 1)] = true;
  state().boxHitMark[cell(2, 1)] = true;
  EXPECT_FALSE(stones->Crash_Stone_Play());
  EXPECT_FALSE(state().stoneHitMark[cell(0, 1)]);
}

class StatuesTest : public StonesTest {
 protected:
  // The statue layer of the fixture's one area: a code in the top layer, every cell of the board in use.
  void statueAt(Cell c, int code) {
    MapData& area = level.areas[0];
    area.topLayer[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] = static_cast<std::uint8_t>(code);
  }
  void build(const std::vector<std::string>& rows) {
    make(rows);
    forEachCell([&](Cell c) {
      level.areas[0].maskLayer[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] = state().cellMask[c];
    });
    statues->CreateMapObject_Statue(level.areas[0], 0);
  }
};

TEST_F(StatuesTest, BuilderPlacesEachStatueFromItsLowerLeftCorner) {
  statueAt(cell(0, 0), CODE_TOP_STATUE_2X3);
  statueAt(cell(2, 1), CODE_TOP_STATUE_1X2);
  statueAt(cell(3, 3), CODE_TOP_STATUE_2X2);  // off the play area: not built
  build({"111", "111", "111"});
  ASSERT_EQ(state().statues.size(), 2u);
  const Object_Statue& big = state().statues[0];
  EXPECT_EQ(big.type, 2);
  EXPECT_EQ(big.width, 2);
  EXPECT_EQ(big.height, 3);
  EXPECT_EQ(big.anchor, cell(0, 0));
  EXPECT_EQ(frameOf(big.sprite.get()), "hidden_object_2x3.png");
  EXPECT_EQ(big.sprite->position(), (geometry.centre(cell(0, 0)) - engine::Vec2{38, 38}));
  EXPECT_EQ(state().statues[1].type, 0);
  EXPECT_EQ(state().statues[1].anchor, cell(2, 1));
}

TEST_F(StatuesTest, AStatueIsCollectedOnceAllItsCellsAreClearAndLeavesAtItsArrival) {
  statueAt(cell(0, 0), CODE_TOP_STATUE_2X3);
  statueAt(cell(2, 0), CODE_TOP_STATUE_1X2);
  build({"111", "111", "111"});
  floor(cell(1, 2), ICE_HIDDEN_TILE, 1);
  put(cell(2, 1), BLOCK_STONE, 1);  // the small statue is held by a stone, even with no tile over it
  EXPECT_FALSE(statues->Check_Statues_GetAble());
  EXPECT_TRUE(flights.waiting.empty());

  bottom->Crash_Ice_Object(cell(1, 2));
  stones->Crash_Stone_Object(cell(2, 1));
  EXPECT_TRUE(statues->Check_Statues_GetAble());
  EXPECT_EQ(flights.count("fly 142"), 1);
  EXPECT_EQ(flights.count("fly 140"), 1);
  EXPECT_TRUE(counters.IsStatueAction);
  EXPECT_EQ(statues->getStatueCount_EndCheck(), 0);
  EXPECT_EQ(state().statues.size(), 2u);  // still flying
  EXPECT_TRUE(statues->Check_Statues_GetAble());
  EXPECT_EQ(flights.count("fly 142"), 1);  // collected once

  flights.land();
  seconds(0.2f);
  EXPECT_TRUE(state().statues.empty());
  EXPECT_FALSE(counters.IsStatueAction);
  EXPECT_EQ(restarts, 2);  // the board settles again after each arrival
}

TEST_F(StatuesTest, DropItemsLeaveThroughExitsOnlyOnceTheyRest) {
  level.areas[0].boxes = {{0, 0}, {1, 0}, {2, 0}};
  make({"111"});
  put(cell(0, 0), BLOCK_DROP_1);
  put(cell(1, 0), BLOCK_DROP_3);
  state().fall[cell(1, 0)].moving = true;
  EXPECT_TRUE(statues->ObjectCheck_Stone_1Type());
  EXPECT_EQ(dropsCollected, (std::vector<Cell>{cell(0, 0)}));
  EXPECT_EQ(settles, 1);
  put(cell(0, 0), 2);
  state().fall[cell(1, 0)].moving = false;
  EXPECT_TRUE(statues->ObjectCheck_Stone_1Type());
  EXPECT_EQ(dropsCollected.back(), cell(1, 0));
  put(cell(1, 0), 2);
  EXPECT_FALSE(statues->ObjectCheck_Stone_1Type());
  EXPECT_EQ(settles, 2);
}

}  // namespace
}  // namespace dorvy
