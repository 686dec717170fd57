/*
 * Runs the skipped ending on small boards written as text and reads the outcome straight after
 * each call, with no frames to step. Each test builds a SkipBoard, sets specials or counters by
 * hand where the letters do not give them, then calls either one step of the skip or the whole of
 * resolve(). The results are read from the board state, score and swap record handed to the skip,
 * so a step shows its effect there rather than in a return value alone.
 */
#include "tutorial_board/skip_ending.h"

#include <gtest/gtest.h>

#include "board/board_text.h"

namespace dorvy::tuto {
namespace {

using testing::cell;
using testing::TextBoard;

struct SkipBoard {
  explicit SkipBoard(const std::vector<std::string>& rows) : text(rows) {
    text.state.colourCount = 3;
    text.state.scoreStep = 10;
    // A fixed seed gives the same refills on every run, so the pass counts checked below do not
    // vary.
    random.seed(5);
  }
  TextBoard text;
  BoardCounters counters;
  TutoSwapState swap;
  TutoRandom random;
  // Stays last: members are initialised in declaration order, and this one is built from the four
  // above it.
  TutoSkip skip{text.state, counters, swap, random};
  BoardState& s() { return text.state; }
  int specials() {
    int n = 0;
    forEachCell([&](Cell c) { n += s().cells[c].special != SPECIAL_NONE; });
    return n;
  }
  // Cells outside the field are not counted, so 0 means every field cell holds a block.
  int emptyFieldCells() {
    int n = 0;
    forEachCell([&](Cell c) { n += s().inUse(c) && !s().cells[c].hasBlock(); });
    return n;
  }
};

TEST(TutoSkip, FishAndArmedBigBombsAreClearedSoTheResolutionEnds) {
  SkipBoard b({"F12", "213", "3F1"});
  b.s().cells[cell(1, 1)].special = SPECIAL_BIG_BOMB_ARMED;
  const int passes = b.skip.resolve();
  EXPECT_LT(passes, 50);
  EXPECT_EQ(b.specials(), 0);
  EXPECT_EQ(b.emptyFieldCells(), 0);
  EXPECT_GT(b.counters.Score, 0);
}

TEST(TutoSkip, AMatchOfSpecialsOnlyLeavesNoNewSpecial) {
  // Four lines in a row would make a line of their own, but no cell of the match is free to take it.
  SkipBoard b({"HHHH"});
  b.skip.Skip_Check_Block(0, 0);
  for (int x = 0; x < 4; ++x) {
    EXPECT_TRUE(b.s().matchMark[cell(x, 0)]);
    EXPECT_EQ(b.s().cells[cell(x, 0)].special, SPECIAL_LINE_HORIZONTAL);
  }
}

TEST(TutoSkip, TheShapeSpecialGoesToTheLastMoveFirst) {
  struct Case {
    std::vector<std::string> rows;
    Cell moved;
    int special;
  };
  const std::vector<Case> cases = {
      {{"11112"}, cell(2, 0), SPECIAL_LINE_VERTICAL},               // four in a row
      {{"1", "1", "1", "1"}, cell(0, 2), SPECIAL_LINE_HORIZONTAL},  // four in a column
      {{"1..", "1..", "111"}, cell(0, 0), SPECIAL_BOMB},            // an L
      {{"111112"}, cell(4, 0), SPECIAL_COLOR_BOMB},                 // five
  };
  for (const Case& c : cases) {
    SkipBoard b(c.rows);
    // In the first case the run covers x 0 to 3 and the moved cell (2, 0) takes the special; its
    // match mark is dropped so that it is not cleared with the other three.
    b.swap.MovePos1 = c.moved;
    b.skip.Skip_Check_Block(0, 0);
    EXPECT_EQ(b.s().cells[c.moved].special, c.special) << c.rows.front();
    EXPECT_FALSE(b.s().matchMark[c.moved]);
    EXPECT_EQ(b.swap.MovePos1, cell(0, 0));
  }
}

TEST(TutoSkip, ARowRaisesTheScoreStepForEachCellAColumnOnlyAtItsOrigin) {
  {
    SkipBoard b({"12H23"});
    b.skip.Skip_SpecialCrash(cell(2, 0));
    // Origin scored at 10, then +5; the four cells it reaches score 20, 25, 30, 35 after their own +5.
    EXPECT_EQ(b.counters.Score, 10 + 20 + 25 + 30 + 35);
    EXPECT_EQ(b.s().scoreStep, 35);
  }
  {
    SkipBoard b({"1", "2", "V", "2", "3"});
    b.skip.Skip_SpecialCrash(cell(0, 2));
    // The step rises once, from 10 to 15, after the origin has scored: 10 + 4 * 15 = 70.
    EXPECT_EQ(b.counters.Score, 10 + 4 * 15);
    EXPECT_EQ(b.s().scoreStep, 15);
  }
}

TEST(TutoSkip, AColourBombLeavesTheOtherColourBombsForALaterPass) {
  SkipBoard b({"C1C2", "1213"});
  b.skip.Skip_SpecialCrash(cell(0, 1));
  // The bomb goes with the three 1s; the second C and the other colours stay.
  EXPECT_EQ(b.text.draw(), (std::vector<std::string>{"..C2", ".2.3"}));
}

TEST(TutoSkip, ABombArmsThenItsSecondBlastClearsIt) {
  SkipBoard b({"212", "1B1", "323"});
  b.skip.Skip_SpecialCrash(cell(1, 1));
  EXPECT_EQ(b.s().cells[cell(1, 1)].special, SPECIAL_BOMB_ARMED);
  EXPECT_EQ(b.emptyFieldCells(), 8);
  b.skip.Skip_boomCrash2();
  EXPECT_EQ(b.emptyFieldCells(), 9);
}

TEST(TutoSkip, TheMovesLeftBecomeLinesOnPlainAndKeptCells) {
  SkipBoard b({"1S2", "3p1"});
  b.s().cells[cell(0, 0)].special = kSpecialMissileReserved;     // kept for a missile that will not land now
  // Ten moves meet only four cells that can take a line, so four are made, at 50 points each.
  EXPECT_EQ(b.skip.Make_SpecialBlock_GameSuccess_Quick(10), 4);  // the stone and the boxed block take none
  EXPECT_EQ(b.counters.Score, 4 * 50);
  for (Cell c : {cell(0, 1), cell(2, 1), cell(0, 0), cell(2, 0)}) {
    const int sp = b.s().cells[c].special;
    EXPECT_TRUE(sp == SPECIAL_LINE_HORIZONTAL || sp == SPECIAL_LINE_VERTICAL);
  }
  EXPECT_EQ(b.s().cells[cell(1, 0)].special, SPECIAL_NONE);

  SkipBoard one({"12"});
  one.s().cells[cell(0, 0)].special = kSpecialMissileReserved;
  one.s().cells[cell(1, 0)].special = kSpecialMissileReserved;
  EXPECT_EQ(one.skip.Make_SpecialBlock_GameSuccess_Quick(1), 1);
  EXPECT_EQ(one.specials(), 1);  // the other kept cell is a plain block again
}

TEST(TutoSkip, TheEndingRefillsWithEveryColourAndSettlesTheBoard) {
  SkipBoard b({"H..", "...", "..V"});
  // Set before resolve(), which then raises the colour count from the 3 of SkipBoard to 6.
  b.counters.IsEnddingAction = true;
  EXPECT_LT(b.skip.resolve(), kSkipPassLimit);
  EXPECT_EQ(b.s().colourCount, 6);
  EXPECT_EQ(b.specials(), 0);
  EXPECT_EQ(b.emptyFieldCells(), 0);
}

}  // namespace
}  // namespace dorvy::tuto
