#include "board/objects/board_mission_objects.h"

#include <gtest/gtest.h>

#include "board/board_effects.h"
#include "board/board_fixture.h"
#include "board/counting_turn_flow.h"
#include "board/rules/mission_objects.h"

namespace dorvy {
namespace {

using testing::cell;

// An effect layer that holds each balloon flight until the test lets it land.
class HeldBalloons : public BoardEffects {
 public:
  std::vector<std::pair<Cell, engine::Action>> flights;
  engine::Vec2 fromWorld(engine::Vec2 world) const override { return world; }
  void Effect_for_BalloonAdds(const std::vector<engine::Vec2>&, int x, int y, engine::Vec2, float,
                              engine::Action callback) override {
    flights.emplace_back(Cell{x, y}, std::move(callback));
  }
  void Make_Break_Effect(engine::Vec2, const std::string&, int, int, float, float, engine::Action, float) override {}
  void Make_Break_Effect_Big(engine::Vec2, const std::string&, int, int, float, float, engine::Action, float) override {
  }
  void MakeGetItem_Effect_Mail(engine::Vec2, const std::string&, float, float, const engine::Action&) override {}
  void MakeBlock_Effect_Coin(engine::Vec2, const std::string&, float, float, engine::Action) override {}
  void Effect_for_GetPinWheel(engine::Vec2, float, engine::Action) override {}
  void MakeBlock_Effect_MagicHat(engine::Vec2, engine::Vec2, const std::string&, float, float, engine::Action,
                                 engine::Action) override {}
  void MakeBlock_Effect_BirdHouse(engine::Vec2, engine::Vec2, const std::string&, float, float, engine::Action,
                                  engine::Action) override {}
  void MakeEffect(engine::Vec2, const std::string&, float) override {}
  void MakeEffect_Particle(engine::Vec2, const std::string&, float, float) override {}
  void Particle_Pinwheel_small(engine::Vec2) override {}
};

class MissionObjectsTest : public testing::BoardFixture {
 protected:
  std::vector<Cell> removed, boxes;
  // The parts as the mission objects see them: a removed block leaves its cell at once, and removals and box hits
  // are noted; specials fire as the recording parts note them.
  struct ObjectParts : testing::RecordingServices {
    MissionObjectsTest* test = nullptr;
    void remove(Cell c, float delay) override {
      RecordingServices::remove(c, delay);
      test->removed.push_back(c);
      test->state().cells[c] = BlockType{};
    }
    void hitBox(Cell c) override { test->boxes.push_back(c); }
  } parts;
  testing::CountingTurnFlow turn;
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<BoardMissionObjects> objects;

  // The objects over the drawn board, with the fixture's host, or its HUD and player and the flow `flow`.
  void make(const std::vector<std::string>& rows, HostFlow* flow = nullptr) {
    draw(rows);
    ctx = std::make_unique<BoardContext>(flow ? context({host, host, *flow}) : context());
    parts.test = this;
    objects = std::make_unique<BoardMissionObjects>(*ctx, parts, parts, parts, parts, turn);
  }
};

TEST_F(MissionObjectsTest, BalloonBlastReachesItsNeighboursAndChains) {
  struct EffectFlow : HostFlow {
    BoardEffects* layer = nullptr;
    BoardEffects* effects() const override { return layer; }
  } effectFlow;
  HeldBalloons balloons;
  effectFlow.layer = &balloons;
  make({"Hp7.", "a7*1", "3123"}, &effectFlow);
  state().cells[cell(0, 0)].kind = BLOCK_DROP_1;
  state().cells[cell(1, 1)].kind = BLOCK_BALLOON;
  objects->CrashAction_Balloon(1, 1);
  // The balloon itself goes; around it: the line fires, the box loses a layer, the web comes off, the drop item,
  // the empty and the locked cell are left alone, the next balloon pops in its turn.
  EXPECT_EQ(removed, (std::vector<Cell>{cell(1, 1), cell(1, 0), cell(2, 0), cell(2, 2)}));
  EXPECT_EQ(parts.fired, (std::vector<Cell>{cell(0, 2)}));
  EXPECT_EQ(boxes, (std::vector<Cell>{cell(1, 2)}));
  EXPECT_EQ(state().cells[cell(0, 1)].cover, COVER_NONE);
  EXPECT_EQ(state().cells[cell(0, 0)].kind, BLOCK_DROP_1);
  EXPECT_TRUE(state().moveLock[cell(2, 1)]);
  ASSERT_EQ(balloons.flights.size(), 1u);
  EXPECT_EQ(balloons.flights[0].first, cell(2, 2));
  EXPECT_TRUE(state().moveLock[cell(2, 2)]);
  EXPECT_EQ(state().scoreStep, 15);
  EXPECT_EQ(host.count("face 1"), 1);
  // The chained balloon's flight ends: its cell is unlocked and its own blast follows.
  parent->run(balloons.flights[0].second);
  steps(1);
  EXPECT_FALSE(state().moveLock[cell(2, 2)]);
  EXPECT_EQ(state().scoreStep, 20);
  steps(40);
  EXPECT_EQ(turn.settles, 1);  // each blast re-arms the one settle
}

TEST_F(MissionObjectsTest, BalloonAtTheEdgeStaysOnTheGrid) {
  make({"71"});
  objects->Balloon_Crash(0, 0, 2, 0);
  EXPECT_EQ(removed, (std::vector<Cell>{cell(0, 0), cell(1, 0)}));
}

TEST_F(MissionObjectsTest, PinwheelFillsEachColourOnceAndCompletesOnce) {
  make({"1"});
  state().colourCount = 4;
  BlockType& pin = state().cells[cell(0, 0)];
  pin.kind = BLOCK_PINWHEEL;
  pin.sprite->setContentSize({150, 150});
  objects->Make_PinWheel_Wing_setting(pin.sprite.get());
  EXPECT_EQ(pin.sprite->childCount(), 4u);
  EXPECT_FALSE(objects->Update_PinWheel_Wing_setting(&pin, 2, false));
  EXPECT_FALSE(objects->Update_PinWheel_Wing_setting(&pin, 2, false));
  EXPECT_EQ(pin.hp, 0b10);
  EXPECT_EQ(host.count("sound sound/Propeller_Match"), 1);  // the second time nothing fills and nothing plays
  EXPECT_FALSE(objects->Update_PinWheel_Wing_setting(&pin, 5, false));  // not a colour of the stage
  EXPECT_FALSE(objects->Update_PinWheel_Wing_setting(&pin, 1, false));
  EXPECT_FALSE(objects->Update_PinWheel_Wing_setting(&pin, 3, false));
  EXPECT_TRUE(objects->Update_PinWheel_Wing_setting(&pin, 0, true));  // the last open wing, drawn
  EXPECT_FALSE(objects->Update_PinWheel_Wing_setting(&pin, 0, true));
  EXPECT_EQ(counters.BreakPinWheelCount_After, 1);
  steps(40);
  EXPECT_EQ(counters.BreakPinWheelCount, 1);
  EXPECT_EQ(counters.BreakPinWheelCount_After, 0);
  EXPECT_EQ(host.count("sound sound/Propeller_Get"), 1);
}

TEST_F(MissionObjectsTest, PinwheelSkipsWingsItLacks) {
  make({"1"});
  state().colourCount = 2;
  BlockType& pin = state().cells[cell(0, 0)];
  pin.kind = BLOCK_PINWHEEL;
  objects->Make_PinWheel_Wing_setting(pin.sprite.get());
  state().colourCount = 4;  // the ending raised the colour count
  EXPECT_FALSE(objects->Update_PinWheel_Wing_setting(&pin, 3, false));
  EXPECT_EQ(pin.hp, 0);
  for (int i = 0; i < 6; ++i) objects->Update_PinWheel_Wing_setting(&pin, 0, true);
  EXPECT_EQ(pin.hp, 0b11);
  // A single colour has no halves to shuffle.
  state().colourCount = 1;
  pin.hp = 0;
  EXPECT_TRUE(objects->Update_PinWheel_Wing_setting(&pin, 0, true));
}

TEST_F(MissionObjectsTest, VaseCracksThenBreaksAndCountsOnArrival) {
  make({"1"});
  BlockType& vase = state().cells[cell(0, 0)];
  vase.kind = BLOCK_VASE;
  vase.hp = 2;
  objects->Action_For_Vase(0, 0, 0);
  EXPECT_EQ(state().cells[cell(0, 0)].hp, 1);
  EXPECT_EQ(state().cells[cell(0, 0)].kind, BLOCK_VASE);
  objects->Action_For_Vase(0, 0, 0);
  EXPECT_EQ(state().cells[cell(0, 0)].kind, BLOCK_EMPTY);
  EXPECT_EQ(counters.BreakVaseCount_After, 1);
  EXPECT_EQ(counters.BreakVaseCount, 0);
  steps(40);
  EXPECT_EQ(counters.BreakVaseCount, 1);
  EXPECT_EQ(counters.BreakVaseCount_After, 0);
}

TEST_F(MissionObjectsTest, ArrivalsMoveTheFlyingCountToTheMainOne) {
  make({"1"});
  struct Case {
    void (BoardMissionObjects::*arrive)();
    std::int32_t BoardCounters::*main;
    std::int32_t BoardCounters::*flying;  // null: none
    int pulse;
  };
  const Case cases[] = {
      {&BoardMissionObjects::UpCount_PetSnack, &BoardCounters::BreakPetSnackCount,
       &BoardCounters::BreakPetSnackCount_After, MISSION_PET_SNACK},
      {&BoardMissionObjects::UpCount_MailBox, &BoardCounters::BreakMailBoxCount,
       &BoardCounters::BreakMailBoxCount_After, MISSION_MAILBOX},
      {&BoardMissionObjects::UpCount_SpecialPig, &BoardCounters::BreakSpecialPigCount, nullptr, MISSION_PIG},
      {&BoardMissionObjects::UpCount_BreakCoin, &BoardCounters::BreakCoinCount, &BoardCounters::BreakCoinCount_After,
       MISSION_COIN},
      {&BoardMissionObjects::UpCount_BreakClock_2, &BoardCounters::BreakDropObject_2,
       &BoardCounters::BreakDropObject_2After, 0},
  };
  for (const Case& k : cases) {
    if (k.flying) counters.*k.flying = 1;
    (objects.get()->*k.arrive)();
    (objects.get()->*k.arrive)();  // a second arrival never takes the flying count below zero
    EXPECT_EQ(counters.*k.main, 2);
    if (k.flying) {
      EXPECT_EQ(counters.*k.flying, 0);
    }
    EXPECT_EQ(host.count("mission " + std::to_string(k.pulse)), 2);
  }
}

TEST_F(MissionObjectsTest, EachColourArrivalCountsItsOwnColourOnly) {
  make({"1"});
  using Arrival = void (BoardMissionObjects::*)();
  const Arrival arrivals[] = {&BoardMissionObjects::UpCount_BreakBlock1, &BoardMissionObjects::UpCount_BreakBlock2,
                              &BoardMissionObjects::UpCount_BreakBlock3, &BoardMissionObjects::UpCount_BreakBlock4,
                              &BoardMissionObjects::UpCount_BreakBlock5, &BoardMissionObjects::UpCount_BreakBlock6,
                              &BoardMissionObjects::UpCount_BreakBlock7};
  for (std::size_t i = 0; i < 7; ++i) {
    state().collected.fill(0);
    state().inFlight.fill(1);
    (objects.get()->*arrivals[i])();
    (objects.get()->*arrivals[i])();  // the flying count stops at zero
    for (std::size_t k = 0; k < 7; ++k) {
      EXPECT_EQ(state().collected[k], k == i ? 2 : 0) << i << " " << k;
      EXPECT_EQ(state().inFlight[k], k == i ? 0 : 1) << i << " " << k;
    }
  }
}

TEST_F(MissionObjectsTest, ColouredBlocksCountForTheirMission) {
  make({"3", "2", "1"});
  level.mission->targetTypes = {2, MISSION_ICE};
  level.mission->targetCounts = {5, 3};
  objects->getBlock_forMission(0, 1, 0);  // colour 2 is asked for: its icon flies
  objects->getBlock_forMission(0, 2, 0);  // colour 3 is not: counted, nothing flies
  EXPECT_EQ(state().inFlight[1], 1);
  steps(2);
  EXPECT_EQ(host.count("fly 2"), 1);
  EXPECT_EQ(host.count("fly 3"), 0);
  EXPECT_EQ(state().collected[1], 1);
  EXPECT_EQ(state().inFlight[1], 0);
  EXPECT_EQ(state().collected[2], 1);
  // Without a colour mission nothing is counted.
  level.mission->targetTypes = {MISSION_ICE};
  objects->getBlock_forMission(0, 0, 0);
  steps(2);
  EXPECT_EQ(state().collected[0], 0);
}

TEST(MissionObjectRules, CookieSlotsFillUpperAndLowerFromTheRight) {
  const std::vector<rules::CookieSlot> slots = rules::cookieSlots(3, 100);
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[0].position, (engine::Vec2{10, 111}));  // upper slot 4
  EXPECT_EQ(slots[0].z, 1);
  EXPECT_EQ(slots[1].position, (engine::Vec2{10, 76}));   // lower slot 4
  EXPECT_EQ(slots[2].position, (engine::Vec2{90, 111}));  // upper slot 3
  EXPECT_FLOAT_EQ(slots[2].rotation, 7);
  EXPECT_EQ(rules::cookieSlots(12, 100).size(), 10u);
  EXPECT_TRUE(rules::cookieSlots(-1, 100).empty());
}

TEST(MissionObjectRules, BushSpreadsAroundItself) {
  testing::TextBoard board({" 1111", " 1111", " 1111", " 1111"});
  board.state.cells[testing::cell(3, 0)].kind = BLOCK_MAILBOX;
  const std::vector<Cell> cells = rules::bushWeedCells(board.state, testing::cell(1, 1));
  // Its own four cells always; around them the play area (column 0 is not in play) without the mailbox.
  EXPECT_EQ(cells.size(), 4u + 12u - 4u - 1u);
  EXPECT_EQ(std::count(cells.begin(), cells.end(), testing::cell(3, 0)), 0);
  EXPECT_EQ(std::count(cells.begin(), cells.end(), testing::cell(0, 1)), 0);
  EXPECT_EQ(std::count(cells.begin(), cells.end(), testing::cell(1, 1)), 1);
}

TEST(MissionObjectRules, BirdHouseTakesTheTopCells) {
  engine::Random random;
  testing::TextBoard two({"1S", "S1"});
  EXPECT_EQ(rules::birdHouseTargets(two.state, random).size(), 2u);
  EXPECT_TRUE(two.state.moveLock[testing::cell(0, 1)] && two.state.reservedCells[testing::cell(0, 1)]);
  testing::TextBoard none({"SS"});
  EXPECT_TRUE(rules::birdHouseTargets(none.state, random).empty());
  testing::TextBoard many({"1111", "1111"});
  for (Cell c : rules::birdHouseTargets(many.state, random)) EXPECT_EQ(c.y, 1);
}

}  // namespace
}  // namespace dorvy
