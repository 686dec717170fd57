// The mission objects and the in-game items on the live board, reached the ways play reaches them: a matched block
// removed beside them, a blast on their cell, an item spent on a cell, a tapped special. Each case is a small
// board; the checks are the cell, the hits left, the counters and the score.
#include <gtest/gtest.h>

#include <functional>

#include "board/board_families.h"
#include "board/live_board_fixture.h"
#include "board/objects/board_objects.h"

namespace dorvy {
namespace {

using testing::cell;

class ObjectsOnBoard : public testing::LiveBoardFixture {
 protected:
  void load(const std::vector<std::string>& rows) { LiveBoardFixture::load(rows, 4); }
  // A pinwheel with its wings, `mask` of them filled.
  void pinwheel(Cell c, int mask) {
    put(c, BLOCK_PINWHEEL, mask);
    board->parts().objects->missionObjects->Make_PinWheel_Wing_setting(board->state().cells[c].sprite.get());
  }
  // A match of the block at (x, y): its neighbours take their damage, then it goes.
  void match(int x, int y) {
    board->parts().removal->Check_BlockAround_Crash({x, y}, 0, true);
    board->parts().removal->Check_BlockAround_Crash_For_ThrowingMission({x, y}, true);
    board->parts().removal->Delete_Block_Action({x, y}, 0);
  }
  const BigBlockInfo* bigBlock() {
    return board->state().bigBlocks.empty() ? nullptr : &board->state().bigBlocks.front();
  }
};

TEST_F(ObjectsOnBoard, EachObjectReactsToAMove) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::function<void()> setUp;
    std::function<void()> hit;
    Cell at;
    int kindAfter;
    int hpAfter;  // the cell's hit points (a pinwheel's wing mask, a hat's hits to its throw)
    std::function<int(const BoardCounters&)> counter;
    int counted;
    int score;
  };
  const auto none = [](const BoardCounters&) { return 0; };
  const Case cases[] = {
      {"a vase beside a match cracks",
       {"12"},
       [this] { put(cell(0, 0), BLOCK_VASE, 2); },
       [this] { match(1, 0); },
       {0, 0},
       BLOCK_VASE,
       1,
       [](const BoardCounters& k) { return k.BreakVaseCount; },
       0,
       10},
      {"a cracked vase hit by a blast breaks and counts",
       {"12"},
       [this] { put(cell(0, 0), BLOCK_VASE, 1); },
       [this] {
         board->parts().removal->CrashBlock_at_Point({0, 0}, 0);
       },
       {0, 0},
       BLOCK_EMPTY,
       0,
       [](const BoardCounters& k) { return k.BreakVaseCount; },
       1,
       0},
      {"a pinwheel beside a match takes that colour's wing",
       {"12"},
       [this] { pinwheel(cell(0, 0), 0); },
       [this] { match(1, 0); },
       {0, 0},
       BLOCK_PINWHEEL,
       0b10,
       none,
       0,
       10},
      {"the pinwheel's last wing sends it to its goal",
       {"14"},
       [this] { pinwheel(cell(0, 0), 0b0111); },
       [this] { match(1, 0); },
       {0, 0},
       BLOCK_EMPTY,
       0,
       [](const BoardCounters& k) { return k.BreakPinWheelCount; },
       1,
       10},
      {"a magic hat beside a match loads its ball",
       {"12"},
       [this] {
         put(cell(0, 0), BLOCK_MAGIC_HAT, 3);
         board->setIsCanBreakMagicHat(true);
       },
       [this] { match(1, 0); },
       {0, 0},
       BLOCK_MAGIC_HAT,
       2,
       none,
       0,
       10},
      {"a balloon hit by a blast bursts and takes its three neighbours",
       {"723", "111"},
       [] {},
       [this] {
         board->parts().removal->CrashBlock_at_Point({0, 1}, 0);
       },
       {1, 1},
       BLOCK_EMPTY,
       0,
       none,
       0,
       40},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    load(k.rows);
    k.setUp();
    k.hit();
    steps(90);
    const BlockType& b = board->state().cells[k.at];
    EXPECT_EQ(b.kind, k.kindAfter);
    EXPECT_EQ(b.hp, k.hpAfter);
    EXPECT_EQ(k.counter(board->counters()), k.counted);
    EXPECT_EQ(board->getScore(), k.score);
  }
}

TEST_F(ObjectsOnBoard, BalloonBlastRemovesItsNeighbours) {
  load({"723", "111"});
  board->parts().objects->missionObjects->CrashAction_Balloon(0, 1);
  steps(60);
  // The balloon and every neighbour in reach go; the column beyond stays.
  EXPECT_FALSE(board->state().cells[cell(0, 1)].hasBlock());
  EXPECT_FALSE(board->state().cells[cell(1, 1)].hasBlock());
  EXPECT_FALSE(board->state().cells[cell(0, 0)].hasBlock());
  EXPECT_FALSE(board->state().cells[cell(1, 0)].hasBlock());
  EXPECT_TRUE(board->state().cells[cell(2, 1)].hasBlock());
  EXPECT_TRUE(board->state().cells[cell(2, 0)].hasBlock());
  EXPECT_GT(board->getScore(), 0);
}

TEST_F(ObjectsOnBoard, DynamiteLosesOneCandlePerBlastAndItsColourToAMatch) {
  load({"....", "....", "11.."});
  level.areas.front().maskLayer = {};
  ASSERT_TRUE(board->parts().bigBlocks->Make_Big_Block(BLOCK_CAKE, {0, 1}, layer()));
  ASSERT_TRUE(bigBlock());
  // A match of colour 1 beside the block knocks down its lower colour-1 candle.
  match(0, 0);
  steps(40);
  EXPECT_EQ(board->counters().BreakDynamiteCount, 1);
  EXPECT_EQ(bigBlock()->sticks.standing, 0xff & ~8);
  EXPECT_EQ(bigBlock()->hp, 7);
  // One blast over all four cells at once knocks down one candle.
  engine::Clock& clock = engine::Clock::get();
  static_cast<engine::ManualClock&>(clock).advance(1);
  for (Cell c : {cell(0, 1), cell(1, 1), cell(0, 2), cell(1, 2)})
    board->parts().removal->CrashBlock_at_Point({c.x, c.y}, 0);
  steps(40);
  EXPECT_EQ(board->counters().BreakDynamiteCount, 2);
  EXPECT_EQ(bigBlock()->hp, 6);
  EXPECT_FALSE(board->parts().objects->dynamite->IsBombing());
}

TEST_F(ObjectsOnBoard, ItemsSpentOnTheBoard) {
  struct Case {
    int item;
    Cell target;
    std::vector<Cell> gone;  // blocks removed
    std::vector<Cell> kept;
    std::int32_t BoardCounters::*used;
    int score;  // a sweep's score step grows along it
  };
  const Case cases[] = {
      {1, {1, 1}, {{1, 1}}, {{0, 1}, {2, 1}, {1, 0}}, &BoardCounters::UseItemCount_1, 10},
      {2,
       {1, 1},
       {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {1, 0}, {1, 2}},
       {{0, 0}, {3, 2}},
       &BoardCounters::UseItemCount_2,
       135},
      {3, {0, 1}, {{1, 2}, {0, 1}, {3, 0}}, {{0, 2}, {1, 1}, {2, 0}}, &BoardCounters::UseItemCount_3, 30},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.item);
    load({"1234", "2341", "3412"});
    level.mission->targetTypes = {1};
    level.mission->targetCounts = {50};
    // The HUD selects the item; a tap on the target spends it.
    board->Use_Item_Mode_Change(k.item);
    board->TouchBegin_CheckPuzzle(layer()->convertToWorldSpace(board->cellCentre(k.target)));
    board->TouchEnd_CheckPuzzle({});
    EXPECT_TRUE(board->state().itemBusy);
    steps(240);
    for (Cell c : k.gone) EXPECT_FALSE(board->state().cells[c].hasBlock()) << c.x << "," << c.y;
    for (Cell c : k.kept) EXPECT_TRUE(board->state().cells[c].hasBlock()) << c.x << "," << c.y;
    EXPECT_EQ(board->counters().*k.used, 1);
    EXPECT_EQ(board->getScore(), k.score);
    EXPECT_FALSE(board->state().itemBusy);
    EXPECT_TRUE(board->state().badInfectionBroken && board->state().infectionAreaBroken);
  }
}

TEST_F(ObjectsOnBoard, ATapFiresASpecialThatStillSkipsOnce) {
  load({"1H11"});
  level.mission->targetTypes = {1};
  level.mission->targetCounts = {50};
  board->state().tickLock = false;
  board->state().cells[cell(1, 0)].skipOnce = true;
  board->TouchBegin_CheckPuzzle(layer()->convertToWorldSpace(board->cellCentre(cell(1, 0))));
  board->TouchEnd_CheckPuzzle({});
  steps(90);
  EXPECT_EQ(board->getBreakSpecialLineWidth(), 1);
  EXPECT_EQ(board->getUserMoveCount(), 1);
  for (int x = 0; x < 4; ++x) EXPECT_FALSE(board->state().cells[cell(x, 0)].hasBlock()) << x;
  EXPECT_FALSE(board->state().moveLock[cell(1, 0)]);
}

}  // namespace
}  // namespace dorvy
