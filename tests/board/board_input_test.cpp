#include "board/board_input.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "board/board_fixture.h"

namespace dorvy {
namespace {

using rules::DragDirection;
using testing::cell;

class BoardInputTest : public testing::BoardFixture {
 protected:
  int fired = 0;
  std::vector<std::pair<Cell, DragDirection>> drags;  // what the swap was handed
  // The stage as input sees it: a tapped special keeps its cell while its show plays, and swaps are counted.
  struct TapStage : testing::RecordingStage {
    BoardInputTest* test = nullptr;
    void specialTapped(Cell c) override {
      ++test->fired;
      test->state().moveLock[c] = true;  // the special's show keeps its cell until it goes off
    }
  } stage;
  // The drags handed to the swap, recorded.
  struct RecordedSwap : SwapDrag {
    BoardInputTest* test = nullptr;
    void Checking_BlockMove(Cell from, DragDirection d) override { test->drags.emplace_back(from, d); }
  } swap;
  // The hints and items as input sees them.
  struct InputServices : testing::RecordingHints, testing::RecordingSpecials {
  } ops;
  std::unique_ptr<BoardInput> input;

  void make(const std::vector<std::string>& rows) {
    draw(rows);
    ctx = std::make_unique<BoardContext>(context());
    stage.test = this;
    swap.test = this;
    input = std::make_unique<BoardInput>(*ctx, ops, ops, stage, swap);
  }
  engine::Vec2 at(int x, int y) { return geometry.centre(Cell{x, y}); }
  std::unique_ptr<BoardContext> ctx;
};

TEST_F(BoardInputTest, DragDirectionNeedsMoreThanTheThreshold) {
  EXPECT_EQ(rules::dragDirection({0, 0}, {-35, 0}, 35), DragDirection::None);
  EXPECT_EQ(rules::dragDirection({0, 0}, {-35.5f, 0}, 35), DragDirection::Left);
  EXPECT_EQ(rules::dragDirection({0, 0}, {-40, 40}, 35), DragDirection::Left);  // diagonal reads horizontal
  EXPECT_EQ(rules::dragDirection({0, 0}, {0, -36}, 35), DragDirection::Down);
}

TEST_F(BoardInputTest, TapOnASpecialFiresItOnceEvenWhenTappedAgain) {
  make({"1H2"});
  ASSERT_TRUE(input->press(at(1, 0)));
  input->release();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(counters.UserMoveCount, 1);
  // The special is still in its locked cell while it goes off: a second tap costs nothing.
  ASSERT_TRUE(input->press(at(1, 0)));
  input->release();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(counters.UserMoveCount, 1);
  // A tap on a plain block does nothing.
  input->press(at(0, 0));
  input->release();
  EXPECT_EQ(counters.UserMoveCount, 1);
}

TEST_F(BoardInputTest, PressesAreRefusedWhenTheBoardCannotPlay) {
  make({"1B2"});
  state().cells[cell(2, 0)].special = SPECIAL_BOMB_ARMED;
  EXPECT_FALSE(input->press(at(0, 0)));
  state().cells[cell(2, 0)].special = SPECIAL_NONE;
  counters.UserMoveCount = 20;
  EXPECT_FALSE(input->press(at(0, 0)));
  counters.UserMoveCount = 0;
  state().isPlaying = false;
  EXPECT_FALSE(input->press(at(0, 0)));
  state().isPlaying = true;
  EXPECT_TRUE(input->press(at(0, 0)));
  EXPECT_FALSE(input->press({1000, 1000}));
}

// The input only picks the direction: the swap gets the selected cell once, and the selection is gone after it.
TEST_F(BoardInputTest, ADragPastTheThresholdHandsTheSelectedCellAndItsDirectionToTheSwap) {
  make({"1121"});
  ASSERT_TRUE(input->press(at(3, 0)));
  EXPECT_TRUE(input->drag(at(3, 0) + engine::Vec2{0, 10}));  // not far enough yet
  EXPECT_TRUE(drags.empty());
  EXPECT_FALSE(input->drag(at(3, 0) - engine::Vec2{40, 0}));
  using Drag = std::pair<Cell, DragDirection>;
  EXPECT_EQ(drags, (std::vector<Drag>{{cell(3, 0), DragDirection::Left}}));
  EXPECT_EQ(text.draw(), (std::vector<std::string>{"1121"})) << "the records are the swap's to exchange";
  EXPECT_EQ(input->selected(), kNoCell);
  EXPECT_TRUE(input->drag(at(3, 0) - engine::Vec2{80, 0}));  // the same touch dragged on: no second swap
  EXPECT_EQ(drags.size(), 1u);
}

TEST_F(BoardInputTest, TutorialStepsLimitPressesAndDrags) {
  make({"....1....", "", "", "", ""});
  counters.MapIndex = 2;
  counters.TutoIndex = 1;
  EXPECT_TRUE(input->press(at(4, 4)));  // taken but not permitted: nothing selected
  EXPECT_EQ(input->selected(), kNoCell);
  counters.MapIndex = 1;
  EXPECT_TRUE(input->press(at(4, 4)));
  EXPECT_EQ(input->selected(), cell(4, 4));
  EXPECT_TRUE(rules::tutorialDragAllowed(1, 1, cell(4, 4), DragDirection::Left));
  EXPECT_FALSE(rules::tutorialDragAllowed(1, 1, cell(4, 4), DragDirection::Right));
  EXPECT_TRUE(rules::tutorialDragAllowed(7, 2, cell(4, 8), DragDirection::Down));
  EXPECT_FALSE(rules::tutorialPressAllowed(7, 2, cell(4, 5)));
  EXPECT_TRUE(rules::tutorialDragAllowed(12, 1, cell(0, 0), DragDirection::Up));
  EXPECT_FALSE(rules::tutorialDragAllowed(12, 1, cell(0, 0), DragDirection::Left));
  EXPECT_FALSE(rules::tutorialRestricts(9, 1));
}

}  // namespace
}  // namespace dorvy
