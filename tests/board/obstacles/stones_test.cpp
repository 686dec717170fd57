/*
 * Exercises stones, butterfly stones and statues on small boards, with the obstacle families
 * called directly. A test first calls make(), which draws the board and builds the families over
 * it, and then places blocks, floor objects or marks in the shared state. Hits come at once, after
 * a delay, or through the stone pass, which reads the stone and box marks and clears them. Flights
 * wait for land(), so the counters can be checked both before and after an arrival.
 */
#include <gtest/gtest.h>

#include "board/obstacles/obstacle_fixture.h"

namespace dorvy {
namespace {

using testing::cell;

class StonesTest : public testing::ObstacleFixture {
 protected:
  void SetUp() override {
    ObstacleFixture::SetUp();
    // The pictures a stone changes to must be in the frame cache before the first hit, because
    // frameOf() tells the stage by the texture's name. The undamaged pictures are left out, as no
    // check looks for them.
    frames({"tile_stone_a0002.png", "tile_stone_a0003.png", "tile_stone_a0004.png", "tile_special_01.png",
            "tile_special_02.png", "tile_special_03.png", "tile_special_04.png", "tile_special_05.png",
            "tile_special_06.png"});
  }
  // Refers to the live cell, so every call shows the state after the latest hit.
  const BlockType& at(Cell c) { return state().cells[c]; }
};

// A stone of 4 hits shows picture 5 minus the hits left: after the first hit 3 are left and a0002
// shows, after the third 1 is left and a0004 shows. The fourth hit has no picture and empties the
// cell.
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
  // One sound for each hit, the last one included.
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
  // The first two stages share the stone's picture and differ only in the named child, so checking
  // the frame alone would not tell them apart.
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
  // The last hit books the butterfly as on its way; only the arrival moves it to BreakButterFly.
  // Between the two it is held in one counter, never in both.
  EXPECT_EQ(counters.BreakButterFly_After, 1);
  EXPECT_EQ(counters.BreakButterFly, 0);
  EXPECT_EQ(flights.count("fly 150"), 1);
  flights.land();
  EXPECT_EQ(counters.BreakButterFly_After, 0);
  EXPECT_EQ(counters.BreakButterFly, 1);
}

// A delayed hit keeps the stone marked until it lands, and whatever else reaches the stone in that
// time must not cost a second point. Each case starts from 4 hits, so 3 left means that two calls
// counted as one.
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
         // At 0.2 seconds the first hit, due at 0.1, has landed and its mark is gone. The next one
         // counts anew: 4, then 3, then 2.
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
    // A mark left behind would make the stone look as if a hit were still pending.
    EXPECT_FALSE(state().stoneHitMark[cell(0, 0)]);
  }
}

TEST_F(StonesTest, StonePassAppliesEachMarkOnceAndClearsTheRest) {
  make({"1111", "1111"});
  put(cell(0, 0), BLOCK_STONE, 2, COVER_BOX);      // a stone in a box: both hits
  put(cell(1, 0), BLOCK_PET_SNACK, 0, COVER_BOX);  // a pet snack in a box: only the box
  put(cell(2, 0), BLOCK_INFECTION_AREA);
  put(cell(3, 0), BLOCK_BUTTERFLY_STONE, 2);
  // The last cell, (0,1), holds a plain block, to show that a mark there is dropped without
  // effect; (1,1) plays the same part for the box marks.
  for (Cell c : {cell(0, 0), cell(1, 0), cell(2, 0), cell(3, 0), cell(0, 1)}) state().stoneHitMark[c] = true;
  for (Cell c : {cell(0, 0), cell(1, 0), cell(1, 1)}) state().boxHitMark[c] = true;
  // These boxes get no "BoxTop", so a single box hit opens them. The next test has both layers and
  // needs two.
  for (Cell c : {cell(0, 0), cell(1, 0)}) {
    auto bottom = engine::Node::create();
    bottom->setName("BoxBottom");
    state().cells[c].sprite->addChild(std::move(bottom));
  }
  EXPECT_TRUE(stones->Crash_Stone_Play());
  EXPECT_EQ(at(cell(0, 0)).hp, 1);
  EXPECT_EQ(at(cell(1, 0)).kind, BLOCK_PET_SNACK);
  EXPECT_EQ(at(cell(1, 0)).cover, COVER_NONE);
  // The pass reaches the infection family through the parts, which make() connects to it; the
  // count shows that the hit went all the way.
  EXPECT_EQ(counters.BreakStoneInfectionObject, 1);
  EXPECT_TRUE(state().infectionAreaBroken);
  EXPECT_EQ(at(cell(3, 0)).hp, 1);
  EXPECT_EQ(at(cell(0, 1)).kind, 1);  // marks on plain blocks do nothing
  EXPECT_EQ(state().stoneHitMark, Grid<bool>{});
  EXPECT_EQ(state().boxHitMark, Grid<bool>{});

  // With marks on plain blocks only, the pass hits nothing and returns false, yet it still clears
  // the marks.
  state().stoneHitMark[cell(0, 1)] = true;
  state().boxHitMark[cell(2, 1)] = true;
  EXPECT_FALSE(stones->Crash_Stone_Play());
  EXPECT_FALSE(state().stoneHitMark[cell(0, 1)]);
}

TEST_F(StonesTest, AStoneInABoxKeepsTheLayersOfItsBoxWhenItCracks) {
  make({"1"});
  put(cell(0, 0), BLOCK_STONE, 3, COVER_BOX);
  for (const char* name : {"BoxBottom", "BoxTop"}) {
    auto layer = engine::Node::create();
    layer->setName(name);
    state().cells[cell(0, 0)].sprite->addChild(std::move(layer), 1);
  }
  // Reads the sprite from the cell on each call, because a crack gives the stone a new picture and
  // the box layers have to be found on that one.
  auto layers = [this] {
    std::vector<std::string> names;
    for (const engine::Node* n : at(cell(0, 0)).sprite->children()) names.push_back(n->name());
    return names;
  };
  // The stone pass hits the stone and then its box: the lid comes off the cracked stone's new picture.
  state().stoneHitMark[cell(0, 0)] = true;
  state().boxHitMark[cell(0, 0)] = true;
  stones->Crash_Stone_Play();
  EXPECT_EQ(at(cell(0, 0)).hp, 2);
  EXPECT_EQ(at(cell(0, 0)).cover, COVER_BOX);
  // The cover stays after the first box hit, since only the lid was taken. The lid needs this time
  // to leave the sprite.
  seconds(0.6f);
  EXPECT_EQ(layers(), std::vector<std::string>{"BoxBottom"});
  // A hit on the stone alone leaves the box as it is; the next box hit opens it.
  stones->Crash_Stone_Object(cell(0, 0));
  EXPECT_EQ(frameOf(at(cell(0, 0)).sprite.get()), "tile_stone_a0004.png");
  EXPECT_EQ(layers(), std::vector<std::string>{"BoxBottom"});
  covers->CrashObject_Box(cell(0, 0));
  EXPECT_EQ(at(cell(0, 0)).cover, COVER_NONE);
  EXPECT_TRUE(layers().empty());
}

// Builds on the stone tests because a stone can hold a statue back as well as a floor tile can,
// and breaking it needs the same pictures.
class StatuesTest : public StonesTest {
 protected:
  // A statue of `type` anchored at its lower-left cell, as the board builder places it.
  void statueAt(Cell c, int type) {
    // Type 0 covers 1 by 2 cells, type 1 covers 2 by 2 and type 2 covers 2 by 3. The size decides
    // which cells must be clear, so a type 2 statue at (0,0) reaches up to (1,2).
    Object_Statue statue;
    statue.type = type;
    statue.width = type == 0 ? 1 : 2;
    statue.height = type == 2 ? 3 : 2;
    statue.anchor = c;
    statue.sprite = parent->addChild(engine::Node::create(), 1);
    state().statues.push_back(statue);
  }
};

TEST_F(StatuesTest, AStatueIsCollectedOnceAllItsCellsAreClearAndLeavesAtItsArrival) {
  make({"111", "111", "111"});
  statueAt(cell(0, 0), 2);
  statueAt(cell(2, 0), 0);
  floor(cell(1, 2), ICE_HIDDEN_TILE, 1);
  put(cell(2, 1), BLOCK_STONE, 1);  // the small statue is held by a stone, even with no tile over it
  EXPECT_FALSE(statues->Check_Statues_GetAble());
  EXPECT_TRUE(flights.waiting.empty());

  // Each obstacle has one hit left, so these two calls clear the last blocked cell of both
  // statues.
  bottom->Crash_Ice_Object(cell(1, 2));
  stones->Crash_Stone_Object(cell(2, 1));
  EXPECT_TRUE(statues->Check_Statues_GetAble());
  EXPECT_EQ(flights.count("fly 142"), 1);
  EXPECT_EQ(flights.count("fly 140"), 1);
  EXPECT_TRUE(counters.IsStatueAction);
  // Statues in flight no longer count here, although they stay in the state's list until they
  // arrive.
  EXPECT_EQ(statues->getStatueCount_EndCheck(), 0);
  EXPECT_EQ(state().statues.size(), 2u);  // still flying
  // The check still answers true while statues fly, but must not send them off a second time.
  EXPECT_TRUE(statues->Check_Statues_GetAble());
  EXPECT_EQ(flights.count("fly 142"), 1);  // collected once

  flights.land();
  seconds(0.2f);
  EXPECT_TRUE(state().statues.empty());
  EXPECT_FALSE(counters.IsStatueAction);
  EXPECT_EQ(parts.restarts, 2);  // the board settles again after each arrival
}

TEST_F(StatuesTest, DropItemsLeaveThroughExitsOnlyOnceTheyRest) {
  // The exits are set before make(), which hands the level to the families.
  level.areas[0].boxes = {{0, 0}, {1, 0}, {2, 0}};
  make({"111"});
  put(cell(0, 0), BLOCK_DROP_1);
  put(cell(1, 0), BLOCK_DROP_3);
  // A drop item on an exit stays while its cell is still falling, so only the one at (0,0) is
  // collected.
  state().fall[cell(1, 0)].moving = true;
  EXPECT_TRUE(statues->ObjectCheck_Stone_1Type());
  EXPECT_EQ(parts.dropsCollected, (std::vector<Cell>{cell(0, 0)}));
  EXPECT_EQ(parts.settles, 1);
  // The recording parts note the collected cell but leave the block in place. Without this plain
  // block the next check would collect the same item again.
  put(cell(0, 0), 2);
  state().fall[cell(1, 0)].moving = false;
  EXPECT_TRUE(statues->ObjectCheck_Stone_1Type());
  EXPECT_EQ(parts.dropsCollected.back(), cell(1, 0));
  put(cell(1, 0), 2);
  EXPECT_FALSE(statues->ObjectCheck_Stone_1Type());
  // Two checks collected something and each asked for one settle; the last found nothing and asked
  // for none.
  EXPECT_EQ(parts.settles, 2);
}

}  // namespace
}  // namespace dorvy
