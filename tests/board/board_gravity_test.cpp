#include "board/board_gravity.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/counting_turn_flow.h"

namespace dorvy {
namespace {

using testing::cell;

class BoardGravityTest : public testing::BoardFixture {
 protected:
  testing::CountingTurnFlow turn;
  std::vector<int> made;
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<BoardGravity> gravity;

  void make(const std::vector<std::string>& rows) {
    draw(rows);
    state().colourCount = 3;
    counters.Moving = true;
    ctx = std::make_unique<BoardContext>(context());
    BoardGravity::Hooks hooks;
    hooks.makeBlock = [this](Cell c, int code) {
      made.push_back(code);
      auto n = engine::Node::create();
      n->setContentSize({kBlockSize, kBlockSize});
      state().cells[c].sprite = parent->addChild(std::move(n), 10);
      state().cells[c].kind = code;
    };
    gravity = std::make_unique<BoardGravity>(*ctx, services, turn, hooks);
  }
  // Runs the board until it rests or the step budget is used.
  int settle(int maxSteps = 600) {
    for (int i = 0; i < maxSteps; ++i) {
      gravity->tick_for_moving(engine::kStep);
      steps(1);
      if (!counters.Moving) return i + 1;
    }
    return -1;
  }
};

TEST_F(BoardGravityTest, ABlockFallsLandsOnItsCentreAndTheTurnEnds) {
  make({"1", ".", "."});
  ASSERT_GT(settle(), 0);
  EXPECT_EQ(text.draw(), (std::vector<std::string>{".", ".", "1"}));
  steps(30);  // the landing dip
  EXPECT_EQ(state().cells[cell(0, 0)].sprite->position(), geometry.centre(cell(0, 0)));
  EXPECT_EQ(turn.rests, 1);
  EXPECT_EQ(host.count("sound sound/Block Drop"), 1);
  EXPECT_FALSE(host.boardBusy);
  EXPECT_FALSE(state().fall[cell(0, 0)].moving);
}

TEST_F(BoardGravityTest, SpeedGrowsPerStepUpToTheCap) {
  make({"1", ".", ".", ".", ".", ".", ".", ".", ".", ".", "."});
  state().fall[cell(0, 10)] = tagBLOCKMOVEINFO{true, 0, GRAVITY_DOWN, geometry.centre(cell(0, 9))};
  std::vector<float> speeds;
  for (int i = 0; i < 3; ++i) {
    gravity->tick_for_moving(engine::kStep);
    speeds.push_back(state().fall[cell(0, 10)].speed);
  }
  EXPECT_FLOAT_EQ(speeds[0], 20);
  EXPECT_FLOAT_EQ(speeds[1], 40.5f);
  EXPECT_FLOAT_EQ(speeds[2], 61.5125f);
  // Below the cap the growth may overshoot once; the step after sets the cap exactly.
  state().fall[cell(0, 10)].speed = 1599;
  gravity->tick_for_moving(engine::kStep);
  EXPECT_FLOAT_EQ(state().fall[cell(0, 10)].speed, 1599 + 1599 / 40.0f + 20);
  gravity->tick_for_moving(engine::kStep);
  EXPECT_FLOAT_EQ(state().fall[cell(0, 10)].speed, 1600);
}

TEST_F(BoardGravityTest, NothingFallsWhileABalloonFliesOrTheBoardIsHidden) {
  make({"1", "."});
  counters.IsBalloonAction = true;
  EXPECT_EQ(settle(60), -1);
  EXPECT_EQ(state().cells[cell(0, 1)].kind, 1);
  counters.IsBalloonAction = false;
  parent->setVisible(false);
  EXPECT_EQ(settle(60), -1);
  parent->setVisible(true);
  EXPECT_GT(settle(), 0);
}

TEST_F(BoardGravityTest, SpawnPointsRefillWithPresetDropsFirst) {
  make({".", ".", "."});
  level.areas[0].createPoints.push_back({0, 2});
  std::vector<int> preset{60, 5};
  BoardLevel l = ctx->level;
  l.presetDrop = [&preset](int column) {
    if (column != 0 || preset.empty()) return 0;
    const int code = preset.front();
    preset.erase(preset.begin());
    return code;
  };
  ctx = std::make_unique<BoardContext>(BoardContext{state(), counters, geometry, parent, l, tuning, host, random});
  BoardGravity::Hooks hooks;
  hooks.makeBlock = [this](Cell c, int code) {
    made.push_back(code);
    auto n = engine::Node::create();
    state().cells[c].sprite = parent->addChild(std::move(n), 10);
    state().cells[c].kind = code < 7 ? code : 1;
  };
  gravity = std::make_unique<BoardGravity>(*ctx, services, turn, hooks);
  ASSERT_GT(settle(), 0);
  ASSERT_GE(made.size(), 3u);
  EXPECT_EQ(made[0], 60);
  EXPECT_EQ(made[1], 5);
  EXPECT_TRUE(made[2] >= 1 && made[2] <= 3);
  EXPECT_EQ(turn.rests, 1);
}

}  // namespace
}  // namespace dorvy
