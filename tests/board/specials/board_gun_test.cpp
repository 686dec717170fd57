#include "board/specials/board_gun.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/counting_turn_flow.h"

namespace dorvy {
namespace {

using testing::cell;

class BoardGunTest : public testing::BoardFixture {
 protected:
  int gunEnds = 0;
  testing::CountingTurnFlow turn;
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<BoardGun> gun;

  void make(const std::vector<std::string>& rows) {
    draw(rows);
    ctx = std::make_unique<BoardContext>(context());
    BoardGun::Hooks h;
    h.findCells = [this](int code, std::vector<Cell>& list) {
      forEachCell([&](Cell c) {
        const BlockType& b = state().cells[c];
        if (code == MISSION_SCORE && b.isPlain() && !state().targetMark[c]) list.push_back(c);
        if (code == MISSION_STONE && b.kind == BLOCK_STONE && !state().targetMark[c]) list.push_back(c);
      });
    };
    h.gunActionEnd = [this] { ++gunEnds; };
    h.gunPosition = [] { return engine::Vec2{0, 600}; };
    gun = std::make_unique<BoardGun>(*ctx, services, turn, h);
  }
};

TEST_F(BoardGunTest, OneShotAtTheFirstOpenMissionLandsAfterItsFlight) {
  make({"1S1", "111"});
  level.mission->targetTypes = {MISSION_STONE};
  level.mission->targetCounts = {1};
  EXPECT_EQ(gun->Serch_CrashBlock_for_BubbleGun(), cell(1, 1));
  EXPECT_TRUE(state().targetMark[cell(1, 1)]);
  steps(30);
  EXPECT_TRUE(services.hit.empty());
  steps(10);  // 0.6 s of flight
  EXPECT_EQ(services.hit, (std::vector<Cell>{{1, 1}}));
  EXPECT_FALSE(state().targetMark[cell(1, 1)]);
  steps(10);
  EXPECT_EQ(services.count("stonePass"), 1);
  EXPECT_EQ(turn.settles, 1);
  EXPECT_EQ(gunEnds, 1);  // 0.7 s after the throw
}

TEST_F(BoardGunTest, NothingToAimAtThrowsNothingAndClearsTheFlag) {
  make({"HB"});
  EXPECT_FALSE(gun->Serch_CrashBlock_for_BubbleGun().has_value());
  steps(40);
  EXPECT_TRUE(services.hit.empty());
  EXPECT_EQ(gunEnds, 1);
}

}  // namespace
}  // namespace dorvy
