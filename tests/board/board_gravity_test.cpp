#include "board/board_gravity.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/counting_turn_flow.h"
#include "board/play_spawn_draws.h"

namespace dorvy {
namespace {

using testing::cell;

class BoardGravityTest : public testing::BoardFixture {
 protected:
  testing::CountingTurnFlow turn;
  std::vector<int> made;
  // The parts as gravity sees them: a new block gets a sprite of block size and the code's kind (a plain kind
  // for codes past the colours, with `plainKinds`).
  struct SpawningParts : testing::RecordingServices {
    BoardGravityTest* test = nullptr;
    bool plainKinds = false;
    void makeBlock(Cell c, int code, bool) override {
      test->made.push_back(code);
      auto n = engine::Node::create();
      if (!plainKinds) n->setContentSize({kBlockSize, kBlockSize});
      test->state().cells[c].sprite = test->parent->addChild(std::move(n), 10);
      test->state().cells[c].kind = plainKinds && code >= 7 ? 1 : code;
    }
  } parts;
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<PlaySpawnDraws> draws;
  std::unique_ptr<BoardGravity> gravity;

  void make(const std::vector<std::string>& rows) {
    draw(rows);
    state().colourCount = 3;
    counters.Moving = true;
    ctx = std::make_unique<BoardContext>(context());
    parts.test = this;
    draws = std::make_unique<PlaySpawnDraws>(*ctx);
    gravity = std::make_unique<BoardGravity>(*ctx, parts, parts, turn, *draws);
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

// The refill by move actions: the new block appears half a block above its spawn cell, small, and a move action
// brings it home at the fall's starting speed; no fall record is used, so the mover has nothing to carry.
TEST_F(BoardGravityTest, TheRefillByMoveActionsBringsEachBlockHomeWithoutAFallRecord) {
  make({".", "."});
  level.areas[0].createPoints.push_back({0, 1});
  level.areas[0].createPoints.push_back({0, 0});
  state().moveLock[cell(0, 0)] = true;  // a locked spawn cell gets nothing
  ASSERT_TRUE(gravity->CreateBlock_CreatePoint());
  ASSERT_EQ(made.size(), 1u);
  const Cell c = cell(0, 1);
  engine::Node* block = state().cells[c].sprite.get();
  ASSERT_NE(block, nullptr);
  EXPECT_FALSE(state().fall[c].moving);
  EXPECT_EQ(block->position(), (geometry.centre(c) + engine::Vec2{0, kBlockSize / 2}));
  EXPECT_FLOAT_EQ(block->scaleX(), 0.1f);
  steps(7);  // 35 units at 350 a second: 0.1 s
  EXPECT_EQ(block->position(), geometry.centre(c));
  EXPECT_FLOAT_EQ(block->scaleX(), 0.5f);
  EXPECT_FALSE(gravity->CreateBlock_CreatePoint()) << "the cell is full now";
  state().colourCount = 0;
  state().cells[c] = BlockType{};
  EXPECT_FALSE(gravity->CreateBlock_CreatePoint()) << "no colours, no refill";
}

TEST_F(BoardGravityTest, ThePortalRefillByMoveActionsCarriesRestingBlocksToTheirExits) {
  make({"2..", "1.3"});
  // Entry (0, 0) to exit (1, 1); a locked entry (2, 0) to exit (2, 1); a portal into another area is not taken.
  level.areas[0].connects = {{0, 0, 0, 0, 1, 1}, {0, 2, 0, 0, 2, 1}, {0, 0, 1, 1, 0, 0}};
  state().moveLock[cell(2, 0)] = true;
  engine::Node* block = state().cells[cell(0, 0)].sprite.get();
  ASSERT_TRUE(gravity->CreateBlock_ConnectPoint());
  const Cell exit = cell(1, 1);
  EXPECT_EQ(state().cells[exit].sprite.get(), block);
  EXPECT_EQ(state().cells[exit].kind, 1);
  EXPECT_FALSE(state().cells[cell(0, 0)].hasBlock());
  EXPECT_FALSE(state().cells[cell(2, 1)].hasBlock()) << "a locked entry stays";
  EXPECT_FALSE(state().fall[exit].moving);
  EXPECT_EQ(block->position(), (geometry.centre(exit) + engine::Vec2{0, kBlockSize / 2}));
  EXPECT_FLOAT_EQ(block->scaleX(), 0.1f);
  steps(7);
  EXPECT_EQ(block->position(), geometry.centre(exit));
  EXPECT_FALSE(gravity->CreateBlock_ConnectPoint()) << "the exit is full and the entry empty";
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
  ctx = std::make_unique<BoardContext>(
      BoardContext{state(), counters, geometry, parent, l, tuning, host, host, host, random});
  parts.test = this;
  parts.plainKinds = true;
  draws = std::make_unique<PlaySpawnDraws>(*ctx);
  gravity = std::make_unique<BoardGravity>(*ctx, parts, parts, turn, *draws);
  ASSERT_GT(settle(), 0);
  ASSERT_GE(made.size(), 3u);
  EXPECT_EQ(made[0], 60);
  EXPECT_EQ(made[1], 5);
  EXPECT_TRUE(made[2] >= 1 && made[2] <= 3);
  EXPECT_EQ(turn.rests, 1);
}

// A block that comes in at a spawn point starts half a block above its cell, reaching over the board's rim: it shows
// only below the top edge of its cell, so it comes out from under the rim, and is whole again once it has landed.
TEST_F(BoardGravityTest, SpawnedBlocksComeOutFromUnderTheRimAndLandWhole) {
  make({".", ".", "."});
  level.areas[0].createPoints.push_back({0, 2});
  gravity->tick_for_moving(engine::kStep);
  engine::Node* entering = state().cells[cell(0, 2)].sprite.get();
  ASSERT_NE(entering, nullptr);
  ASSERT_TRUE(entering->drawClip().has_value());
  const engine::Rect clip = *entering->drawClip();
  const float rim = geometry.centre(cell(0, 2)).y + geometry.rowSpacing / 2;
  EXPECT_FLOAT_EQ(clip.maxY(), rim);
  EXPECT_GT(entering->position().y, geometry.centre(cell(0, 2)).y) << "it starts upstream of its cell";
  EXPECT_FALSE(clip.contains({geometry.centre(cell(0, 2)).x, rim + 1})) << "nothing of it shows over the rim";
  EXPECT_TRUE(clip.contains(geometry.centre(cell(0, 0))));
  ASSERT_GT(settle(), 0);
  for (int y = 0; y < 3; ++y) {
    engine::Node* block = state().cells[cell(0, y)].sprite.get();
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(block->drawClip().has_value()) << y;
  }
}

}  // namespace
}  // namespace dorvy
