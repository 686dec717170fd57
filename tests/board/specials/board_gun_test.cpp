#include "board/specials/board_gun.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/counting_turn_flow.h"

namespace dorvy {
namespace {

using testing::cell;

class BoardGunTest : public testing::BoardFixture {
 protected:
  // The parts as the gun sees them: the cells of the score mission are its plain blocks, those of the stone mission
  // its stones, each not yet aimed at.
  struct AimParts : testing::RecordingServices {
    BoardGunTest* test = nullptr;
    void findCells(int code, std::vector<Cell>& list) const override {
      forEachCell([&](Cell c) {
        const BlockType& b = test->state().cells[c];
        if (code == MISSION_SCORE && b.isPlain() && !test->state().targetMark[c]) list.push_back(c);
        if (code == MISSION_STONE && b.kind == BLOCK_STONE && !test->state().targetMark[c]) list.push_back(c);
      });
    }
  } parts;
  testing::CountingTurnFlow turn;
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<BoardGun> gun;

  void make(const std::vector<std::string>& rows) {
    draw(rows);
    ctx = std::make_unique<BoardContext>(context());
    parts.test = this;
    gun = std::make_unique<BoardGun>(*ctx, parts, parts, parts, turn);
  }
};

TEST_F(BoardGunTest, OneShotAtTheFirstOpenMissionLandsAfterItsFlight) {
  make({"1S1", "111"});
  level.mission->targetTypes = {MISSION_STONE};
  level.mission->targetCounts = {1};
  counters.BubbleShotPoint = 1;  // the toss
  EXPECT_EQ(gun->Serch_CrashBlock_for_BubbleGun(), cell(1, 1));
  EXPECT_TRUE(state().targetMark[cell(1, 1)]);
  EXPECT_EQ(counters.BubbleShotPoint, 0);  // the shot is on its way: its target mark holds the board now
  steps(30);
  EXPECT_TRUE(parts.hit.empty());
  steps(10);  // 0.6 s of flight
  EXPECT_EQ(parts.hit, (std::vector<Cell>{{1, 1}}));
  EXPECT_FALSE(state().targetMark[cell(1, 1)]);
  steps(10);
  EXPECT_EQ(parts.count("stonePass"), 1);
  EXPECT_EQ(turn.settles, 1);
  EXPECT_EQ(host.count("gun done"), 1);  // 0.7 s after the throw
}

TEST_F(BoardGunTest, NothingToAimAtThrowsNothingAndClearsTheFlag) {
  make({"HB"});
  counters.BubbleShotPoint = 1;
  EXPECT_FALSE(gun->Serch_CrashBlock_for_BubbleGun().has_value());
  EXPECT_EQ(counters.BubbleShotPoint, 0);
  steps(40);
  EXPECT_TRUE(parts.hit.empty());
  EXPECT_EQ(host.count("gun done"), 1);
}

}  // namespace
}  // namespace dorvy
