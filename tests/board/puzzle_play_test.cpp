#include "board/puzzle_play.h"

#include <gtest/gtest.h>

#include "board/board_families.h"
#include "board/live_board_fixture.h"
#include "board/play_turn_flow.h"
#include "engine/action.h"

namespace dorvy {
namespace {

using testing::cell;

class PuzzlePlayTest : public testing::FaceFixture {};

TEST_F(PuzzlePlayTest, TheFaceMakesBlocksOnItsBatchNodeAndCountsMoves) {
  makeFace();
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

TEST_F(PuzzlePlayTest, SmallReadsOfTheBoard) {
  makeFace();
  BoardState& s = board->state();
  s.cellMask.fill(true);
  EXPECT_FALSE(board->parts().specials->Check_SpecialLock_AllBlock());
  s.moveLock[cell(4, 6)] = true;
  EXPECT_TRUE(board->parts().specials->Check_SpecialLock_AllBlock());

  struct Case {
    int kind, special, cover;
    bool matchable, movable;
  };
  for (const Case& c : {Case{3, SPECIAL_NONE, COVER_NONE, true, true}, Case{7, SPECIAL_NONE, COVER_WEB, true, false},
                        Case{2, SPECIAL_BOMB, COVER_NONE, false, true}, Case{BLOCK_STONE, 0, COVER_NONE, false, false},
                        Case{18, 0, COVER_NONE, false, true}, Case{19, 0, COVER_NONE, false, false}}) {
    BlockType& b = s.cells[cell(1, 2)];
    b.kind = c.kind;
    b.special = c.special;
    b.cover = c.cover;
    EXPECT_EQ(BoardHints::isPossible_MatchPossibleBlock(b), c.matchable) << c.kind;
    EXPECT_EQ(board->parts().input->isDontMove_Block(2, 1), c.movable) << c.kind;  // row, then column
  }

  // The lowest block with an empty cell below it in its fall direction.
  forEachCell([&](Cell c) { s.cells[c].kind = 1; });
  EXPECT_EQ(board->parts().gravity->MoveTime_at_EmptyBlock(), -1);
  s.cells[cell(5, 2)].kind = BLOCK_EMPTY;
  s.cells[cell(0, 6)].kind = BLOCK_EMPTY;
  EXPECT_EQ(board->parts().gravity->MoveTime_at_EmptyBlock(), 3);
}

TEST_F(PuzzlePlayTest, ASettlingBoardFallsOnItsOwnSteps) {
  level.areas[0].maskLayer[0][0] = 1;
  makeFace();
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

namespace dorvy {
namespace {

class ClearMapTest : public testing::FaceFixture {
 protected:
  void SetUp() override {
    FaceFixture::SetUp();
    makeFace();
    board->state().colourCount = 3;
    board->state().cellMask.fill(true);
  }

  // A playing board of one row, 1 1 2 1 on a score mission: dragging the last block left makes a line. Returns
  // where the drag starts, in world space.
  engine::Vec2 playRowOfFour() {
    board->setVisible(true);
    level.mission->targetTypes = {MISSION_SCORE};
    level.mission->targetCounts = {100000};
    board->state().cellMask.fill(false);
    for (int x = 0; x < 4; ++x) place(x, 0, x == 2 ? 2 : 1);
    board->state().isPlaying = true;
    return board->getWorldPos_at_MapXY(3, 0);
  }

  // Cell (x, y) joins the board with a block of `kind`.
  void place(int x, int y, int kind) {
    board->state().cellMask[testing::cell(x, y)] = true;
    // Headless tests have no block pictures; give each sprite the size of one.
    board->MakeBlockSprite(x, y, kind, nullptr, false)->sprite->setContentSize({150, 150});
  }

  // A finger's drag from one point to another, world space; true when the board took its start.
  bool drag(engine::Vec2 from, engine::Vec2 to) {
    const bool taken = board->TouchBegin_CheckPuzzle(from);
    board->TouchMove_CheckPuzzle(to);
    board->TouchEnd_CheckPuzzle(to);
    return taken;
  }
};

TEST_F(ClearMapTest, DropsPendingCallbacksAndBigBlocksButKeepsIconsInFlight) {
  board->MakeBlockSprite(1, 1, 2, nullptr, false);
  int ran = 0;
  board->run(engine::sequence(engine::delay(0.3f), engine::call([&] { ++ran; })), BoardTag::Settle);
  BigBlockInfo big;
  big.kind = BLOCK_STRONG_BOX;
  big.hp = 5;
  big.sprite = board->childByTag(PuzzlePlay::kBlockLayerTag)->addChild(engine::Node::create());
  engine::Handle<engine::Node> picture = big.sprite;
  board->state().bigBlocks.push_back(big);
  board->state().inFlight[2] = 4;
  board->setScore(300);

  board->ClearMap();
  steps(60);
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(board->state().bigBlocks.empty());
  EXPECT_FALSE(picture);
  EXPECT_EQ(board->state().cells[testing::cell(1, 1)].kind, BLOCK_EMPTY);
  EXPECT_EQ(board->state().inFlight[2], 4);
  EXPECT_EQ(board->getScore(), 300);
  EXPECT_FALSE(board->state().isPlaying);
  EXPECT_FALSE(host.turnBusy);
}

TEST_F(ClearMapTest, ARestartOfTheClearedBoardOnlyLetsItRest) {
  // The lost stage's board is cleared behind its start window; an icon still in flight ticks its slot and the HUD
  // restarts the board, whose missions (those of the stage shown next) may read as met.
  board->setVisible(true);
  level.mission->targetTypes.clear();
  board->MakeBlockSprite(1, 1, 2, nullptr, false);
  board->ClearMap();
  board->Switch_Tick_Moving(true);
  steps(120);
  EXPECT_FALSE(board->getMoving());
  EXPECT_FALSE(host.turnBusy);
  EXPECT_EQ(board->runningActionCount() + board->childByTag(PuzzlePlay::kBlockLayerTag)->runningActionCount(), 0);
}

TEST_F(ClearMapTest, StageResetKeepsTheStageAndTheFailures) {
  board->setMapIndex(12);
  board->setUserFailCount(2);
  board->setScore(900);
  board->setUserMoveCount(7);
  board->state().collected[0] = 5;
  board->resetStageCounters();
  EXPECT_EQ(board->getMapIndex(), 12);
  EXPECT_EQ(board->getUserFailCount(), 2);
  EXPECT_EQ(board->getScore(), 0);
  EXPECT_EQ(board->getUserMoveCount(), 0);
  EXPECT_EQ(board->state().collected[0], 0);
}

}  // namespace
}  // namespace dorvy

namespace dorvy {
namespace {

TEST_F(ClearMapTest, ADragThatMakesALineRemovesItAndTheBoardSettles) {
  const engine::Vec2 from = playRowOfFour();
  ASSERT_TRUE(drag(from, from - engine::Vec2{40, 0}));
  steps(90);
  EXPECT_EQ(board->getUserMoveCount(), 1);
  EXPECT_EQ(board->getScore(), 30);
  EXPECT_EQ(board->getBlockCount(1, SPECIAL_NONE), 0);
  // The one block left can make no line, not even reshuffled or dealt anew: the attempt is lost, once.
  EXPECT_TRUE(isColourKind(board->state().cells[testing::cell(3, 0)].kind));
  EXPECT_FALSE(board->getMoving());
  EXPECT_TRUE(board->turnFlow().reshuffleSpent());
  EXPECT_EQ(host.count("result lost 0"), 1);
}

// A host given in three parts of three records: the lost attempt's calls land on the part that answers each, and
// the host given before hears nothing.
TEST_F(ClearMapTest, EachPartOfTheHostHearsItsOwnCalls) {
  testing::RecordingHud hud;
  testing::RecordingPlayer player;
  testing::RecordingFlow flow;
  board->setHost(BoardHostRefs{hud, player, flow});
  const engine::Vec2 from = playRowOfFour();
  ASSERT_TRUE(drag(from, from - engine::Vec2{40, 0}));
  steps(90);
  EXPECT_EQ(hud.calls, std::vector<std::string>{"sound sound/Confirm Bubbles"});
  EXPECT_EQ(player.calls, std::vector<std::string>{"result lost 0"});
  EXPECT_EQ(flow.calls, std::vector<std::string>(3, "gauge spark"));
  EXPECT_TRUE(host.calls.empty());
}

// With no host given the board is quiet again: the same lost attempt reaches neither host it had.
TEST_F(ClearMapTest, TakingTheHostBackLeavesTheBoardQuiet) {
  testing::RecordingHost other;
  board->setHost(other);
  board->setHost(std::nullopt);
  const engine::Vec2 from = playRowOfFour();
  ASSERT_TRUE(drag(from, from - engine::Vec2{40, 0}));
  steps(90);
  EXPECT_TRUE(board->turnFlow().reshuffleSpent()) << "the attempt was lost";
  EXPECT_TRUE(other.calls.empty());
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(ClearMapTest, WithNoMoveLeftTheVerdictWaitsForTheShotOfATossedGun) {
  // The turn before the last charged the gun; it is tossed while the last move plays out, and its shot may still
  // meet the missions. The offer of more moves waits until it has been thrown.
  playRowOfFour();
  level.mission->moveCount = 1;
  board->setUserMoveCount(1);
  board->setBubbleShotPoint(1);
  EXPECT_TRUE(board->Is_Actions());
  board->Switch_Tick_Moving(true);
  steps(60);
  EXPECT_EQ(host.count("continue 1"), 0);
  board->setBubbleShotPoint(0);  // thrown: from here its target mark holds the board until it lands
  steps(30);
  EXPECT_EQ(host.count("continue 1"), 1);
  // With moves left the player may move while the gun flies; with the missions met there is nothing to wait for.
  board->setBubbleShotPoint(1);
  board->setUserMoveCount(0);
  EXPECT_FALSE(board->Is_Actions());
  board->setUserMoveCount(1);
  level.mission->targetCounts = {0};
  EXPECT_FALSE(board->Is_Actions());
}

TEST_F(ClearMapTest, ALessonRunningOverTheBoardTakesTheDrag) {
  host.lessonTakesTouches = true;
  const engine::Vec2 from = playRowOfFour();
  EXPECT_TRUE(drag(from, from - engine::Vec2{40, 0}));
  steps(90);
  EXPECT_EQ(board->getUserMoveCount(), 0);
  EXPECT_EQ(board->state().cells[testing::cell(2, 0)].kind, 2);
}

}  // namespace
}  // namespace dorvy

namespace dorvy {
namespace {

TEST_F(ClearMapTest, TheBlockThatBecomesARocketCountsForItsColour) {
  // 1 1 2 1 with a 1 above the 2: the drag down makes a row of four, three blocks go and one turns into a rocket.
  // Each of the four counts for colour 1's goal.
  board->setVisible(true);
  level.mission->targetTypes = {MISSION_COLOR_1};
  level.mission->targetCounts = {10};
  board->state().cellMask.fill(false);
  for (int x = 0; x < 4; ++x) place(x, 0, x == 2 ? 2 : 1);
  place(2, 1, 1);
  board->state().isPlaying = true;
  const engine::Vec2 from = board->getWorldPos_at_MapXY(2, 1);
  ASSERT_TRUE(drag(from, from - engine::Vec2{0, 40}));
  steps(120);
  EXPECT_EQ(board->getUserMoveCount(), 1);
  int rockets = 0;
  for (int x = 0; x < 4; ++x) rockets += board->state().cells[testing::cell(x, 0)].special != SPECIAL_NONE;
  EXPECT_EQ(rockets, 1);
  EXPECT_EQ(board->state().collected[0], 4);
}

TEST_F(ClearMapTest, CellPositionsInWorldSpace) {
  board->setPosition({360, 640});
  EXPECT_EQ(board->conver_for_BlockPos({2.7f, 3.2f}), board->getWorldPos_at_MapXY(2, 3));
  EXPECT_EQ(board->getWorldPos_at_MapXY(4, 5), (engine::Vec2{360, 640}));
}

}  // namespace
}  // namespace dorvy
