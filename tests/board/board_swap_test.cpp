#include "board/board_swap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/board_matcher.h"
#include "board/counting_turn_flow.h"

namespace dorvy {
namespace {

using rules::DragDirection;
using testing::cell;

class BoardSwapTest : public testing::BoardFixture {
 protected:
  int removed = 0;
  testing::CountingTurnFlow turn;
  // The parts as the swap and its match check see them: a matched block leaves at once.
  struct MatchedParts : testing::RecordingServices {
    BoardSwapTest* test = nullptr;
    void removeMatched(Cell c) override {
      ++test->removed;
      if (engine::Node* n = test->state().cells[c].sprite.get()) n->removeFromParent();
      test->state().cells[c] = BlockType{};
    }
  } parts;
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<SpecialMaker> specials;
  std::unique_ptr<BoardMatcher> matcher;
  std::unique_ptr<BoardSwap> swap;

  void make(const std::vector<std::string>& rows) {
    draw(rows);
    ctx = std::make_unique<BoardContext>(context());
    ctx->board = ctx->parent;  // the plain swap waits for its slide on the board's own node
    parts.test = this;
    specials = std::make_unique<SpecialMaker>(*ctx, parts, parts, parts);
    matcher = std::make_unique<BoardMatcher>(*ctx, parts, parts, parts, *specials, turn);
    swap = std::make_unique<BoardSwap>(*ctx, parts, parts, *matcher);
  }
  engine::Vec2 spriteAt(Cell c) { return state().cells[c].sprite->position(); }
};

TEST_F(BoardSwapTest, AnAcceptedSwapExchangesSlidesAndIsCheckedWhenItsSlideEnds) {
  make({"1121"});
  swap->Checking_BlockMove(cell(3, 0), DragDirection::Left);
  EXPECT_EQ(parts.count("stopHints"), 1);
  EXPECT_EQ(text.draw(), (std::vector<std::string>{"1112"}));
  EXPECT_EQ(state().swapFrom, cell(3, 0));
  EXPECT_EQ(state().swapTo, cell(2, 0));
  EXPECT_TRUE(state().tickLock && host.turnBusy);
  EXPECT_EQ(counters.UserMoveCount, 0) << "the move counts once the check says it stood";
  steps(20);
  EXPECT_EQ(spriteAt(cell(3, 0)), geometry.centre(cell(3, 0))) << "the block slid into its new cell";
  EXPECT_EQ(removed, 3);
  EXPECT_EQ(counters.UserMoveCount, 1);
  EXPECT_FALSE(state().tickLock);
}

TEST_F(BoardSwapTest, ASwapThatFormsNothingSlidesThereAndBackWithoutAMove) {
  make({"1213"});
  swap->Checking_BlockMove(cell(1, 0), DragDirection::Right);
  EXPECT_EQ(text.draw(), (std::vector<std::string>{"1213"}));
  EXPECT_TRUE(state().tickLock);
  EXPECT_TRUE(state().badInfectionBroken && state().infectionAreaBroken);
  steps(9);  // 0.15 s: on its way to the other cell
  EXPECT_GT(spriteAt(cell(1, 0)).x, geometry.centre(cell(1, 0)).x);
  EXPECT_LT(spriteAt(cell(2, 0)).x, geometry.centre(cell(2, 0)).x);
  steps(11);  // 0.3 s and the step it starts in
  EXPECT_EQ(spriteAt(cell(1, 0)), geometry.centre(cell(1, 0)));
  EXPECT_EQ(spriteAt(cell(2, 0)), geometry.centre(cell(2, 0)));
  EXPECT_FALSE(state().tickLock);
  EXPECT_TRUE(counters.Moving);
  EXPECT_EQ(counters.UserMoveCount, 0);
  EXPECT_EQ(removed, 0);
}

// A swap that cannot be made: a block nudges toward the drag and back; a stone stays still. Neither locks the tick.
TEST_F(BoardSwapTest, ARefusedSwapNudgesTheBlockOnly) {
  struct Case {
    const char* row;
    Cell from;
    DragDirection d;
    bool nudges;
  };
  for (const Case& c :
       {Case{"1S", cell(0, 0), DragDirection::Right, true}, Case{"S1", cell(0, 0), DragDirection::Right, false}}) {
    make({c.row});
    swap->Checking_BlockMove(c.from, c.d);
    EXPECT_EQ(text.draw(), (std::vector<std::string>{c.row}));
    steps(4);
    EXPECT_EQ(spriteAt(c.from).x > geometry.centre(c.from).x, c.nudges) << c.row;
    steps(12);
    EXPECT_EQ(spriteAt(c.from), geometry.centre(c.from)) << c.row;
    EXPECT_FALSE(state().tickLock);
    EXPECT_EQ(counters.UserMoveCount, 0);
  }
}

}  // namespace
}  // namespace dorvy
