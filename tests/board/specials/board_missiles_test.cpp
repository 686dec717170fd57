#include "board/specials/board_missiles.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/counting_turn_flow.h"
#include "board/specials/recording_hit_rules.h"

namespace dorvy {
namespace {

using testing::cell;

class BoardMissilesTest : public testing::BoardFixture {
 protected:
  std::vector<Cell> hit;
  // An ordinary hit empties the cell, as on the board, in the order of the other removals.
  struct HittingServices : testing::RecordingServices {
    BoardMissilesTest& test;
    explicit HittingServices(BoardMissilesTest& t) : test(t) {}
    void hitCell(Cell c) override {
      test.hit.push_back(c);
      test.state().cells[c] = BlockType{};
    }
    void remove(Cell c, float) override { test.hit.push_back(c); }
    void removeQuietly(Cell c) override { test.hit.push_back(c); }
    // The cells of the score mission: plain blocks not yet aimed at.
    void findCells(int code, std::vector<Cell>& list) const override {
      if (code != MISSION_SCORE) return;
      forEachCell([&](Cell c) {
        if (test.state().cells[c].isPlain() && !test.state().targetMark[c]) list.push_back(c);
      });
    }
  } hitting{*this};
  testing::CountingTurnFlow turn;
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<testing::RecordingHitRules> hitRules;
  std::unique_ptr<BoardSpecials> specials;
  std::unique_ptr<BoardMissiles> missiles;

  void make(const std::vector<std::string>& rows) {
    draw(rows);
    ctx = std::make_unique<BoardContext>(context());
    hitting.state = &state();
    hitRules = std::make_unique<testing::RecordingHitRules>(state());
    hitRules->remove = [this](Cell c, float) { hit.push_back(c); };
    hitRules->fire = [this](Cell c) { specials->SpecialBlock_Crash(c, 0); };
    specials = std::make_unique<BoardSpecials>(*ctx, hitting, hitting, hitting, hitting, hitting, *hitRules, turn);
    missiles = std::make_unique<BoardMissiles>(*ctx, hitting, hitting, hitting, hitting, *specials);
  }
  // Ticks and steps until no missile flies; the frames taken, or -1.
  int fly(int maxFrames = 400) {
    for (int i = 0; i < maxFrames; ++i) {
      missiles->tick_for_Fish_Missile(engine::kStep);
      steps(1);
      if (missiles->inFlight() == 0) return i;
    }
    return -1;
  }
};

TEST_F(BoardMissilesTest, APlainMissileHitsAPlainBlockOnce) {
  make({"11111", "11F11", "11111"});
  level.mission.reset();  // no mission record: the fall-back aims at a plain block
  missiles->Serch_CrashBlock_for_Fish(cell(2, 1), 0, 0);
  EXPECT_EQ(state().missiles.size(), 1u);
  ASSERT_GT(fly(), 0);
  ASSERT_EQ(hit.size(), 1u);
  EXPECT_TRUE(hit[0].onBoard());
  EXPECT_FALSE(state().targetMark[hit[0]]);  // the impact clears the mark
  EXPECT_TRUE(state().missiles.empty());
  steps(120);
  EXPECT_EQ(host.count("gun done"), 1);
  EXPECT_GE(turn.settles, 1);
}

TEST_F(BoardMissilesTest, AMissileWithNothingToAimAtLeavesWithoutAnImpact) {
  make({"HFB"});
  level.mission.reset();
  missiles->Serch_CrashBlock_for_Fish(cell(1, 0), 1, 0);
  ASSERT_GT(fly(), 0);
  EXPECT_TRUE(hit.empty());
  EXPECT_TRUE(state().missiles.empty());
}

TEST_F(BoardMissilesTest, ACarriedLineSweepsFromItsTarget) {
  make({"11111", "....F"});
  level.mission.reset();
  missiles->Serch_CrashBlock_for_Fish(cell(4, 0), 1, 0);
  ASSERT_GT(fly(), 0);
  ASSERT_FALSE(hit.empty());
  const Cell target = hit[0];
  EXPECT_EQ(target.y, 1);
  steps(90);
  // The row of the target is swept outward from it.
  EXPECT_EQ(hit.size(), 5u);
}

}  // namespace
}  // namespace dorvy
