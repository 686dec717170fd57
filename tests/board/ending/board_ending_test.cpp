#include "board/ending/board_ending.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/board_fixture.h"
#include "engine/action.h"

namespace dorvy {
namespace {

using testing::cell;

constexpr int kSettleTag = static_cast<int>(BoardTag::Settle);

// The ending over a drawn board; every hook notes when it ran, in steps since the fixture began.
class BoardEndingTest : public testing::BoardFixture {
 protected:
  struct Made {
    Cell cell;
    ShapeCode shape;
    int step;
  };
  std::vector<Made> made;
  std::vector<std::pair<Cell, int>> fired;
  std::vector<int> settles;
  int skipWins = 0;
  int now = 0;
  // Notes the step of each settle.
  struct NotedTurn : TurnFlow {
    BoardEndingTest& test;
    explicit NotedTurn(BoardEndingTest& t) : test(t) {}
    void rest() override {}
    void settle() override { test.settles.push_back(test.now); }
    bool busy() const override { return false; }
  } turn{*this};

  void run(int n) {
    for (int i = 0; i < n; ++i) {
      steps(1);
      ++now;
    }
  }

  // The parts make a bubble's special at once and fire a special by emptying its cell, noting the step of each;
  // the stage counts the skip's wins.
  struct EndingParts : testing::RecordingServices {
    BoardEndingTest* test = nullptr;
    void makeSpecial(Cell c, ShapeCode shape, Cell, int, bool, float, bool, bool ending) override {
      EXPECT_TRUE(ending);
      test->made.push_back({c, shape, test->now});
      test->state().cells[c].special = specialOfShape(shape);
    }
    void fireSpecialLater(Cell c) override {
      test->fired.push_back({c, test->now});
      test->state().cells[c] = BlockType{};
    }
  } parts;
  struct WinStage : testing::RecordingStage {
    BoardEndingTest* test = nullptr;
    void skipWon() override { ++test->skipWins; }
  } stage;

  std::unique_ptr<BoardEnding> ending() {
    parts.test = stage.test = this;
    ctx = std::make_unique<BoardContext>(context());
    return std::make_unique<BoardEnding>(*ctx, parts, parts, turn, stage);
  }
  std::unique_ptr<BoardContext> ctx;
};

TEST_F(BoardEndingTest, EachMoveLeftFliesABubbleThatMakesALineOrABomb) {
  draw({"12345", "23451", "34512", "45123"});
  counters.UserMoveCount = 17;  // 3 of 20 left
  auto e = ending();
  e->Make_SpecialBlock_GameSuccess();
  EXPECT_EQ(e->bubblesInFlight(), 3);
  run(60 * 3);
  ASSERT_EQ(made.size(), 3u);
  // Bubbles leave 0.2 s apart and fly 0.6 s.
  EXPECT_NEAR(made[0].step, 48, 2);
  EXPECT_NEAR(made[2].step, 72, 2);
  for (const Made& m : made)
    EXPECT_TRUE(m.shape == ShapeCode::RowOfFour || m.shape == ShapeCode::ColumnOfFour || m.shape == ShapeCode::Cross);
  EXPECT_EQ(counters.UserMoveCount, 20);
  EXPECT_EQ(host.count("face 4"), 1);
  // The first firing pass comes 0.2 x (3 + 1) + 1.5 s after the bonus starts and fires the three new specials.
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_NEAR(fired[0].second, 138, 2);
  EXPECT_EQ(e->bubblesInFlight(), 0);
}

TEST_F(BoardEndingTest, MovesThatFindNoBlockCountAsUsedSoTheStageCanBeWon) {
  draw({"SS1SS"});
  counters.UserMoveCount = 16;  // 4 left, one plain block
  auto e = ending();
  e->Make_SpecialBlock_GameSuccess();
  EXPECT_EQ(counters.UserMoveCount, 19);  // three moves used at once
  run(60 * 3);
  EXPECT_EQ(counters.UserMoveCount, 20);
  EXPECT_EQ(made.size(), 1u);
  EXPECT_EQ(fired.size(), 1u);  // the bonus still ends in a firing pass
}

TEST_F(BoardEndingTest, WithNoMovesLeftTheBoardSettlesAfterAShortWait) {
  draw({"123", "231"});
  counters.UserMoveCount = 20;
  auto e = ending();
  e->Make_SpecialBlock_GameSuccess();
  EXPECT_TRUE(parent->hasAction(kSettleTag));
  run(20);
  ASSERT_EQ(settles.size(), 1u);
  EXPECT_NEAR(settles[0], 18, 1);
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(host.count("face 4"), 0);
}

TEST_F(BoardEndingTest, AFiringPassSetsOffRowsNineAndTenLast) {
  std::vector<std::string> rows(11, "112211221");
  rows[0][4] = 'H';   // row 10
  rows[1][2] = 'V';   // row 9
  rows[10][0] = 'B';  // row 0
  rows[5][8] = 'F';   // row 5
  draw(rows);
  counters.IsEnddingAction = true;
  auto e = ending();
  EXPECT_TRUE(e->Make_SpecialBlock_GameSuccess_CrashBlock());
  EXPECT_TRUE(counters.IsEnddingCrash);
  run(40);
  ASSERT_EQ(fired.size(), 4u);
  EXPECT_EQ(fired[2].first, cell(2, 9));
  EXPECT_EQ(fired[3].first, cell(4, 10));
  EXPECT_EQ(fired[3].second - fired[0].second, 9);  // 0.05 s apart
  // The pass settles 0.3 s after the slot that follows its last firing.
  ASSERT_EQ(settles.size(), 1u);
  EXPECT_NEAR(settles[0] - fired[0].second, 30, 1);
}

TEST_F(BoardEndingTest, AnEmptyPassWaitsForTheTurnEndWhileTheEndingRunsAndExitsOtherwise) {
  draw({"123", "231"});
  counters.IsEnddingAction = true;
  auto e = ending();
  EXPECT_FALSE(e->Make_SpecialBlock_GameSuccess_CrashBlock());
  EXPECT_EQ(parent->runningActionCount(), 0);
  counters.IsEnddingAction = false;
  EXPECT_FALSE(e->Make_SpecialBlock_GameSuccess_CrashBlock());
  run(20);
  EXPECT_FALSE(counters.IsEnddingCrash);
  EXPECT_EQ(settles.size(), 1u);
  // A cell waiting for a delayed crash keeps the pass going.
  state().targetMark[cell(1, 1)] = true;
  counters.IsEnddingAction = true;
  EXPECT_TRUE(e->Make_SpecialBlock_GameSuccess_CrashBlock());
}

TEST_F(BoardEndingTest, TheSkipWorksTheRestOutWithoutPicturesAndWinsOnce) {
  draw({"1H2B3", "21312", "13231"});
  counters.UserMoveCount = 18;
  counters.IsEnddingAction = true;
  counters.IsMakeEnding = true;
  auto e = ending();
  e->Make_SpecialBlock_GameSuccess();  // bubbles on their way when the tap comes
  e->Skip_EndGame();
  EXPECT_EQ(skipWins, 1);
  EXPECT_EQ(e->bubblesInFlight(), 0);
  EXPECT_FALSE(counters.IsEnddingAction);
  EXPECT_FALSE(counters.IsMakeEnding);
  EXPECT_GT(counters.Score, 0);
  forEachCell([&](Cell c) {
    EXPECT_FALSE(state().cells[c].sprite) << c.x << "," << c.y;
    EXPECT_EQ(state().cells[c].special, SPECIAL_NONE) << c.x << "," << c.y;
  });
  run(60);
  EXPECT_TRUE(made.empty());  // the bubbles were taken away before landing
}

}  // namespace
}  // namespace dorvy
