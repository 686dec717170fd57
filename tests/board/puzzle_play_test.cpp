#include "board/puzzle_play.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"

namespace dorvy {
namespace {

using testing::cell;

class PuzzlePlayTest : public testing::BoardFixture {};

TEST_F(PuzzlePlayTest, TheFaceMakesBlocksOnItsBatchNodeAndCountsMoves) {
  PuzzlePlay* board = parent->addChild(PuzzlePlay::create());
  BoardLevel l;
  l.set = &level;
  board->initPuzzle(&host, l, 1280, 1280);
  board->state().colourCount = 3;
  BlockType* b = board->MakeBlockSprite(2, 3, 4, nullptr, false);
  ASSERT_TRUE(b && b->sprite);
  EXPECT_EQ(b->sprite->parent(), board->childByTag(PuzzlePlay::kBlockLayerTag));
  EXPECT_EQ(board->getBlockCount(4, SPECIAL_NONE), 1);
  EXPECT_EQ(board->getMoveCount(), 20);
  board->setUserMoveCount(25);
  EXPECT_EQ(board->getMoveCount(), 0);  // never negative
  EXPECT_EQ(board->getMapIndex(), 1);
}

TEST_F(PuzzlePlayTest, ASettlingBoardFallsOnItsOwnSteps) {
  PuzzlePlay* board = parent->addChild(PuzzlePlay::create());
  level.areas[0].maskLayer[0][0] = 1;
  BoardLevel l;
  l.set = &level;
  board->initPuzzle(&host, l, 1280, 1280);
  board->setVisible(true);
  board->state().colourCount = 3;
  board->state().cellMask[cell(0, 0)] = true;
  board->state().cellMask[cell(0, 1)] = true;
  board->MakeBlockSprite(0, 1, 2, nullptr, false);
  board->Switch_Tick_Moving(true);
  steps(120);
  EXPECT_EQ(board->state().cells[cell(0, 0)].kind, 2);
  EXPECT_FALSE(board->getMoving());
}

}  // namespace
}  // namespace dorvy
