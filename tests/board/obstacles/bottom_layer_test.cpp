#include <gtest/gtest.h>

#include "board/obstacles/obstacle_fixture.h"

namespace dorvy {
namespace {

using testing::cell;

class BottomLayerTest : public testing::ObstacleFixture {
 protected:
  void SetUp() override {
    ObstacleFixture::SetUp();
    frames({"tile_ice_a0001.png", "tile_ice_a0002.png", "tile_weeds_01.png", "tile_weeds_02.png", "hidden_tiles_01.png",
            "map_bottom_infect_good.png", "map_bottom_infect_bad_10.png", "map_area_infect_a.png"});
  }
};

// Each floor object after a number of hits: what is left, the picture it shows, and the HUD pulses it gave.
TEST_F(BottomLayerTest, FloorObjectsLoseOneHitPointAHitAndShowEachStage) {
  struct Case {
    int type, hp, hits;
    int typeAfter, hpAfter;
    const char* frame;  // the slot's picture, "" when the slot is empty
    int pulses;         // pulses of the object's mission entry
    int pulseCode;
  };
  const Case cases[] = {
      {ICE_ICE, 3, 1, ICE_ICE, 2, "tile_ice_a0002.png", 0, MISSION_ICE},
      {ICE_ICE, 3, 2, ICE_ICE, 1, "tile_ice_a0001.png", 0, MISSION_ICE},
      {ICE_ICE, 3, 3, ICE_NONE, 0, "", 1, MISSION_ICE},
      {ICE_WEEDS, 2, 1, ICE_WEEDS, 1, "tile_weeds_01.png", 0, MISSION_WEEDS},
      {ICE_WEEDS, 1, 1, ICE_NONE, 0, "", 1, MISSION_WEEDS},
      {ICE_HIDDEN_TILE, 2, 1, ICE_HIDDEN_TILE, 1, "hidden_tiles_01.png", 0, 0},
      {ICE_HIDDEN_TILE, 2, 2, ICE_NONE, 0, "", 0, 0},
      // Bad and good infection take no floor hit; a slot that is empty stays empty.
      {ICE_BAD_INFECTION, 1, 2, ICE_BAD_INFECTION, 1, "?", 0, MISSION_BAD_INFECTION},
      {ICE_GOOD_INFECTION, 1, 2, ICE_GOOD_INFECTION, 1, "?", 0, MISSION_FILL_INFECTION},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << k.type << " hp " << k.hp << " hits " << k.hits);
    flights.calls.clear();
    make({"111", "111"});
    floor(cell(1, 0), k.type, k.hp);
    engine::Node* first = state().ice[cell(1, 0)].sprite.get();
    for (int i = 0; i < k.hits; ++i) bottom->Crash_Ice_Object(cell(1, 0));
    const Object_Ice_Type& slot = state().ice[cell(1, 0)];
    EXPECT_EQ(slot.type, k.typeAfter);
    EXPECT_EQ(slot.hp, k.hpAfter);
    if (std::string(k.frame) == "?")
      EXPECT_EQ(slot.sprite.get(), first);  // untouched
    else if (std::string(k.frame).empty())
      EXPECT_FALSE(slot.sprite);
    else
      EXPECT_EQ(frameOf(slot.sprite.get()), k.frame);
    if (k.pulseCode) {
      EXPECT_EQ(flights.count("mission " + std::to_string(k.pulseCode)), k.pulses);
    }
    EXPECT_EQ(state().cells[cell(1, 0)].kind, 1);  // the block above is never touched
  }
}

TEST_F(BottomLayerTest, IceBurstsNameTheirStage) {
  make({"1"});
  floor(cell(0, 0), ICE_ICE, 3);
  for (int i = 0; i < 3; ++i) bottom->Crash_Ice_Object(cell(0, 0));
  EXPECT_EQ(parts.bursts, (std::vector<std::string>{"eff_tile_ice_c00%02d.png 3x3", "eff_tile_ice_b00%02d.png 3x3",
                                                    "eff_tile_ice_a00%02d.png 3x3"}));
}

TEST_F(BottomLayerTest, BadInfectionTileGoesInOneHitAndStopsTheNextSpread) {
  make({"111", "111"});
  floor(cell(0, 0), ICE_BAD_INFECTION);
  floor(cell(2, 1), ICE_BAD_INFECTION);
  bottom->Crash_Ice_Infection_Object(cell(0, 0));
  bottom->Crash_Ice_Infection_Object(cell(1, 0));  // nothing there
  EXPECT_EQ(state().ice[cell(0, 0)].type, ICE_NONE);
  EXPECT_FALSE(state().ice[cell(0, 0)].sprite);
  EXPECT_EQ(counters.BreakIceInfectionObject, 1);
  EXPECT_TRUE(state().badInfectionBroken);
  EXPECT_EQ(flights.count("mission 40"), 1);
  EXPECT_EQ(flights.count("sound sound/EFF_map_bl_remove"), 1);
}

TEST_F(BottomLayerTest, InfectionAreaHitCountsAtOnceAndLeavesAfterItsDelayOnce) {
  make({"111"});
  put(cell(1, 0), BLOCK_INFECTION_AREA);
  infection->Crash_Stone_Infection_Object(cell(1, 0), 0.2f);
  infection->Crash_Stone_Infection_Object(cell(1, 0), 0.2f);
  infection->Crash_Stone_Infection_Object(cell(0, 0), 0.2f);  // a plain block: nothing
  EXPECT_EQ(counters.BreakStoneInfectionObject, 2);
  EXPECT_TRUE(state().infectionAreaBroken);
  EXPECT_EQ(state().cells[cell(1, 0)].kind, BLOCK_INFECTION_AREA);
  seconds(0.3f);
  EXPECT_FALSE(state().cells[cell(1, 0)].hasBlock());
  EXPECT_EQ(flights.count("mission 90"), 1);
}

TEST_F(BottomLayerTest, InfectionAreaSpreadsToABlockBesideItOrReshufflesAFullBoard) {
  // Two areas share the one plain neighbour; the others are boxed, special or stone.
  make({"p.S", "1.1", "qHr"});
  put(cell(0, 1), BLOCK_INFECTION_AREA);
  put(cell(2, 1), BLOCK_INFECTION_AREA);
  put(cell(1, 1), 3);
  engine::Node* old = state().cells[cell(1, 1)].sprite.get();
  infection->Create_Stone_Infection_Object();
  EXPECT_EQ(state().cells[cell(1, 1)].kind, BLOCK_INFECTION_AREA);
  EXPECT_NE(state().cells[cell(1, 1)].sprite.get(), old);
  EXPECT_EQ(frameOf(state().cells[cell(1, 1)].sprite.get()), "map_area_infect_a.png");
  EXPECT_EQ(state().cells[cell(1, 0)].special, SPECIAL_LINE_HORIZONTAL);
  EXPECT_EQ(turn.reshuffles, 0);

  // No candidate: with four or fewer cells of a low kind left (empty cells count) the board reshuffles.
  for (int free : {2, 5}) {
    make({"S4", "Sp"});
    put(cell(0, 0), BLOCK_INFECTION_AREA);
    int left = 2;
    forEachCell([&](Cell c) {
      if (state().cellMask[c]) return;
      if (left < free)
        ++left;
      else
        state().cells[c].kind = BLOCK_STONE;
    });
    turn.reshuffles = 0;
    infection->Create_Stone_Infection_Object();
    EXPECT_EQ(turn.reshuffles, free <= 4 ? 1 : 0) << free << " low cells";
    EXPECT_EQ(state().cells[cell(1, 1)].kind, 4);
  }
}

TEST_F(BottomLayerTest, BadInfectionPicksOnlyUncoveredColoursSpecialsIncluded) {
  make({".p.", "SHS", ".1."});
  floor(cell(1, 0), ICE_BAD_INFECTION);  // its neighbours: two empty cells and the line special
  for (int i = 0; i < 5; ++i) infection->Create_Ice_Infection_Object();
  EXPECT_EQ(state().ice[cell(1, 1)].type, ICE_BAD_INFECTION);  // the line special
  EXPECT_EQ(state().ice[cell(0, 1)].type, ICE_NONE);           // stones
  EXPECT_EQ(state().ice[cell(2, 1)].type, ICE_NONE);
  EXPECT_EQ(state().ice[cell(1, 2)].type, ICE_NONE);  // boxed
  EXPECT_EQ(state().ice[cell(0, 0)].type, ICE_NONE);  // empty
}

TEST_F(BottomLayerTest, ASpreadOrFillTakesTheFloorPictureItReplacesAway) {
  make({"11"});
  floor(cell(0, 0), ICE_BAD_INFECTION);
  floor(cell(1, 0), ICE_GOOD_INFECTION);
  engine::Node* good = state().ice[cell(1, 0)].sprite.get();
  infection->Create_Ice_Infection_Object();
  steps(1);
  EXPECT_EQ(state().ice[cell(1, 0)].type, ICE_BAD_INFECTION);
  EXPECT_NE(state().ice[cell(1, 0)].sprite.get(), good);
  EXPECT_EQ(parent->childCount(), 2u + 2u) << "two blocks and two floor tiles, no orphan";

  make({"11"});
  state().fillInfectionActive = true;
  floor(cell(0, 0), ICE_ICE, 2);
  infection->Create_Fill_Infection_Object(cell(0, 0), 0);
  steps(1);
  EXPECT_EQ(state().ice[cell(0, 0)].type, ICE_GOOD_INFECTION);
  EXPECT_EQ(frameOf(state().ice[cell(0, 0)].sprite.get()), "map_bottom_infect_good.png");
  EXPECT_EQ(parent->childCount(), 2u + 1u);
}

// Good-infection fills by mode: which cells fill, on small boards of 5 x 3.
TEST_F(BottomLayerTest, GoodInfectionFillsByMode) {
  struct Case {
    const char* what;
    int mode;
    bool seed;    // a good tile at (0, 0)
    bool forced;  // a three-line crash is under way
    int filled;   // cells holding good infection afterwards
  };
  const Case cases[] = {
      {"one cell", 0, false, false, 1},
      {"3 x 3 square with no good tile in it", 2, false, false, 0},
      {"3 x 3 square around (1, 1) reaching the seed", 2, true, false, 9},
      {"row without good infection", 100, false, false, 0},
      {"row with it: the stone and the box stay", 100, true, false, 3},
      {"row forced by a three-line crash", 100, false, true, 3},
      {"column with it", 101, true, false, 3},
      {"mode 1 fills nothing", 1, true, false, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    make({"11111", "11111", "11Sp1"});
    state().fillInfectionActive = true;
    state().fillInfectionForced = k.forced;
    if (k.seed) {
      floor(cell(0, 0), ICE_GOOD_INFECTION);
      state().goodInfectionMark[cell(0, 0)] = true;
    }
    const Cell from = k.mode == 2 ? cell(1, 1) : cell(0, 0);
    infection->Create_Fill_Infection_Object(from, k.mode);
    int n = 0;
    forEachCell([&](Cell c) { n += state().ice[c].type == ICE_GOOD_INFECTION; });
    EXPECT_EQ(n, k.filled);
  }
  // Without the fill mission nothing fills; a line crash's check fills only its own cell, on a seeded row.
  make({"111"});
  infection->Create_Fill_Infection_Object(cell(0, 0), 0);
  EXPECT_EQ(state().ice[cell(0, 0)].type, ICE_NONE);
  infection->Check_Fill_Infection_Object(cell(1, 0), 100);
  EXPECT_EQ(state().ice[cell(1, 0)].type, ICE_NONE);
  floor(cell(0, 0), ICE_GOOD_INFECTION);
  infection->Check_Fill_Infection_Object(cell(2, 0), 100);
  EXPECT_EQ(state().ice[cell(2, 0)].type, ICE_GOOD_INFECTION);
  EXPECT_EQ(state().ice[cell(1, 0)].type, ICE_NONE);
}

}  // namespace
}  // namespace dorvy
