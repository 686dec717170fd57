#include "board/board_matcher.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/board_swap.h"
#include "board/counting_turn_flow.h"

namespace dorvy {
namespace {

using testing::cell;

class BoardMatcherTest : public testing::BoardFixture {
 protected:
  std::vector<Cell> removed;
  std::vector<int> stepAtRemoval;  // the score step each removed cell scored
  testing::CountingTurnFlow turn;
  // The parts as the matcher sees them: a matched block leaves at once, noting the score step it scored at.
  struct MatchedParts : testing::RecordingServices {
    BoardMatcherTest* test = nullptr;
    void removeMatched(Cell c) override {
      test->removed.push_back(c);
      test->stepAtRemoval.push_back(test->state().scoreStep);
      if (engine::Node* n = test->state().cells[c].sprite.get()) n->removeFromParent();
      test->state().cells[c] = BlockType{};
    }
  } parts;

  // The merge copies on the parent: z 12 for the one on the special's own cell, z 11 for the others.
  std::vector<engine::Node*> mergeCopies() const {
    std::vector<engine::Node*> out;
    for (engine::Node* n : parent->children())
      if (n->localZOrder() == 11 || n->localZOrder() == 12) out.push_back(n);
    return out;
  }
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<SpecialMaker> specials;
  std::unique_ptr<BoardMatcher> matcher;
  std::unique_ptr<BoardSwap> swap;  // the slide's end that hands a plain swap to the matcher

  void make(const std::vector<std::string>& rows) {
    draw(rows);
    ctx = std::make_unique<BoardContext>(context());
    specials = std::make_unique<SpecialMaker>(*ctx, parts, parts, parts);
    parts.test = this;
    matcher = std::make_unique<BoardMatcher>(*ctx, parts, parts, parts, *specials, turn);
    swap = std::make_unique<BoardSwap>(*ctx, parts, parts, *matcher);
  }
};

TEST_F(BoardMatcherTest, ARowOfFourLeavesAVerticalLineInTheSwappedCell) {
  make({"1111"});
  state().swapFrom = cell(2, 0);
  state().swapTo = cell(3, 0);
  swap->EndAction_BlockChange(cell(2, 0), cell(3, 0));
  EXPECT_EQ(state().cells[cell(2, 0)].special, SPECIAL_LINE_VERTICAL);
  EXPECT_EQ(removed.size(), 3u);
  EXPECT_EQ(counters.UserMoveCount, 1);
  EXPECT_EQ(state().scoreStep, 15);
  steps(20);
  EXPECT_EQ(turn.settles, 1);
}

TEST_F(BoardMatcherTest, ACascadeRaisesTheScoreStepAtEveryFourthRemovedCell) {
  // Three lines of three, nine cells in one pass: the first four score 10, the next four 15, the ninth 20.
  make({"111", "222", "333"});
  bool fired = false;
  EXPECT_TRUE(matcher->matchPasses(fired, true));
  EXPECT_EQ(stepAtRemoval, (std::vector<int>{10, 10, 10, 10, 15, 15, 15, 15, 20}));
  EXPECT_EQ(state().scoreStep, 20);

  // The swap's own pass keeps one step for all its cells.
  removed.clear();
  stepAtRemoval.clear();
  make({"111", "222", "333"});
  state().scoreStep = 10;
  EXPECT_TRUE(matcher->matchPasses(fired));
  EXPECT_EQ(stepAtRemoval, std::vector<int>(9, 10));
}

TEST_F(BoardMatcherTest, ASquareAndALineOfThreeInOneCheck) {
  make({"11.", "112", "2221"});
  state().swapFrom = cell(0, 1);
  state().swapTo = cell(0, 0);
  swap->EndAction_BlockChange(cell(0, 1), cell(0, 0));
  EXPECT_EQ(state().cells[cell(0, 1)].special, SPECIAL_FISH);
  // The square's three other cells and the line of three go; the fish stays.
  EXPECT_EQ(removed.size(), 6u);
}

TEST_F(BoardMatcherTest, ASwapThatMatchesNothingSlidesBackWithoutAMove) {
  make({"1213"});
  std::swap(state().cells[cell(1, 0)], state().cells[cell(2, 0)]);  // the swap as it was made
  state().tickLock = true;
  host.boardBusy = host.turnBusy = true;
  swap->EndAction_BlockChange(cell(1, 0), cell(2, 0));
  EXPECT_EQ(text.draw(), (std::vector<std::string>{"1213"}));
  EXPECT_EQ(counters.UserMoveCount, 0);
  steps(12);
  // The slide-back's end lets the board tick and play again.
  EXPECT_FALSE(state().tickLock);
  EXPECT_FALSE(host.boardBusy || host.turnBusy);
  EXPECT_EQ(turn.settles, 0);
}

// A pair of specials combines as soon as it is swapped: one move, counted at once, and no match check follows.
TEST_F(BoardMatcherTest, APairOfSpecialsCombinesAtOnceForOneMove) {
  make({"HV1"});
  std::swap(state().cells[cell(0, 0)], state().cells[cell(1, 0)]);  // the swap as it was made
  swap->Action_BlockChange(cell(0, 0), cell(1, 0));
  EXPECT_EQ(parts.count("combine 0,0 1,0"), 1);
  EXPECT_EQ(counters.UserMoveCount, 1);
  EXPECT_TRUE(state().moveLock[cell(0, 0)] && state().moveLock[cell(1, 0)]);
  EXPECT_FALSE(state().tickLock);
  steps(20);
  EXPECT_EQ(counters.UserMoveCount, 1);
  EXPECT_TRUE(removed.empty());
}

TEST_F(BoardMatcherTest, BalloonsAndBoxesMakeNoSpecial) {
  make({"p1111"});
  EXPECT_TRUE(matcher->Check_Block(cell(1, 0)));
  int specialsMade = 0;
  for (int x = 1; x <= 4; ++x) specialsMade += state().cells[cell(x, 0)].special == SPECIAL_LINE_VERTICAL;
  EXPECT_EQ(specialsMade, 1);
  EXPECT_EQ(state().cells[cell(0, 0)].cover, COVER_BOX);  // never joined
  make({"777"});
  EXPECT_FALSE(matcher->Check_Block(cell(0, 0)));
  EXPECT_TRUE((state().matchMark[cell(1, 0)]));
}

// Every cell of a special's shape sends a copy of the block gliding into the special's cell, then the copy goes.
TEST_F(BoardMatcherTest, ASpecialShapeSlidesACopyOfEachCellIntoTheSpecial) {
  make({"1111"});
  state().swapFrom = cell(2, 0);
  state().swapTo = cell(3, 0);
  swap->EndAction_BlockChange(cell(2, 0), cell(3, 0));
  std::vector<engine::Node*> copies = mergeCopies();
  ASSERT_EQ(copies.size(), 4u);
  int onTheSpecial = 0;
  for (engine::Node* n : copies) {
    onTheSpecial += n->localZOrder() == 12;
    EXPECT_FLOAT_EQ(n->scaleX(), 0.5f);
  }
  EXPECT_EQ(onTheSpecial, 1);
  steps(9);  // swelled, sliding
  for (engine::Node* n : mergeCopies())
    if (n->localZOrder() == 11) {
      EXPECT_NE(n->position(), geometry.centre(cell(2, 0))) << "not there yet";
    }
  steps(7);  // 0.05 s + 0.2 s have passed
  EXPECT_TRUE(mergeCopies().empty());
  // A line of three makes no special and sends no copy.
  make({"222"});
  swap->EndAction_BlockChange(cell(0, 0), cell(1, 0));
  EXPECT_TRUE(mergeCopies().empty());
}

// The check through the last swap's cells only: what it finds goes quietly, shapes elsewhere stay for the rest.
TEST_F(BoardMatcherTest, TheCheckAfterAMoveLooksOnlyAtTheSwappedCells) {
  make({"333", "1112"});
  state().swapFrom = cell(0, 0);
  state().swapTo = cell(3, 0);
  matcher->MatchCheck_AfterMove();
  const std::vector<std::string> quiet = {"remove 0,0", "remove 1,0", "remove 2,0"};
  EXPECT_EQ(parts.calls, quiet) << "the line through the swapped cell, and not the row above";
  EXPECT_TRUE(removed.empty()) << "no damage around, no special fired";
  steps(11);
  EXPECT_EQ(turn.settles, 0);
  steps(2);
  EXPECT_EQ(turn.settles, 1);
  // Without a swap behind it (both cells off the board) it finds nothing and only settles.
  make({"111"});
  state().swapFrom = state().swapTo = kNoCell;
  matcher->MatchCheck_AfterMove();
  EXPECT_EQ(text.draw(), (std::vector<std::string>{"111"}));
  EXPECT_EQ(parts.calls, quiet);
}

}  // namespace
}  // namespace dorvy
