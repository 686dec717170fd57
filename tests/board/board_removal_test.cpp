// Removal, neighbour damage and the specials and pairs fired on a live board. Each case draws a small board, runs
// one operation through the board's face with gravity held, and reads what is left: cells, hit points, counters and
// score.
#include <gtest/gtest.h>

#include "board/board_families.h"
#include "board/board_removal.h"
#include "board/live_board_fixture.h"
#include "board/puzzle_play.h"

namespace dorvy {
namespace {

using testing::cell;

class RemovalTest : public testing::FaceFixture {
 protected:
  void SetUp() override {
    FaceFixture::SetUp();
    makeFace()->setVisible(true);
  }

  // Draws the board into the face: every block gets a node on the block layer, every web its picture. Gravity is
  // held (the swap's tick lock), so the cells show exactly what was hit.
  void load(const std::vector<std::string>& rows) {
    text.load(rows);
    BoardState& s = board->state();
    s = text.state;
    engine::Node* layer = board->childByTag(PuzzlePlay::kBlockLayerTag);
    forEachCell([&](Cell c) {
      BlockType& b = s.cells[c];
      if (!b.hasBlock()) return;
      auto n = engine::Node::create();
      n->setContentSize({kBlockSize, kBlockSize});
      n->setPosition(board->cellCentre(c));
      if (b.cover == COVER_WEB) n->addChild(engine::Node::create())->setName("Spider");
      b.sprite = layer->addChild(std::move(n), 10);
    });
    s.isPlaying = true;
    s.tickLock = true;
    s.colourCount = 6;
  }
  BlockType& at(int x, int y) { return board->state().cells[cell(x, y)]; }
  std::string drawn() {
    testing::TextBoard t{{}};
    t.state = board->state();
    return t.kinds();
  }
  BoardCounters& k() { return board->counters(); }
  int blocksLeft() const {
    int n = 0;
    forEachCell([&](Cell c) { n += board->state().cells[c].hasBlock(); });
    return n;
  }
};

// ---- Removal of one cell ---------------------------------------------------------------------------------------

TEST_F(RemovalTest, ARemovedBlockScoresAndItsPictureShrinksAway) {
  load({"12"});
  engine::Node* sprite = at(0, 0).sprite.get();
  board->state().scoreStep = 15;
  board->parts().removal->Delete_Block_Action({0, 0}, 0.2f);
  EXPECT_EQ(drawn(), ".2\n");  // the cell is empty at once
  EXPECT_EQ(k().Score, 15);
  ASSERT_NE(sprite, nullptr);
  steps(6);  // 0.1 s: still waiting for its delay
  EXPECT_FLOAT_EQ(sprite->scaleX(), 1);
  steps(30);  // delay + 0.15 s
  EXPECT_EQ(at(0, 0).sprite.get(), nullptr);
  EXPECT_EQ(board->childByTag(PuzzlePlay::kBlockLayerTag)->childCount(), 2u);  // the other block and the puff
}

TEST_F(RemovalTest, CoversTakeTheHitAndTheBlockStays) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::string after;
    int score;
  };
  const Case cases[] = {
      {"web comes off", {"a2"}, "12\n", 0},
      {"box loses its one layer", {"p2"}, "12\n", 0},
      {"plain block goes", {"12"}, ".2\n", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(c.rows);
    k().Score = 0;
    board->state().boxHitMark[cell(0, 0)] = true;
    board->parts().removal->Delete_Block_Action({0, 0}, 0);
    steps(30);
    if (!c.after.empty()) {
      EXPECT_EQ(drawn(), c.after);
    }
    EXPECT_EQ(k().Score, c.score);
    if (c.rows[0][0] == 'p') {
      EXPECT_FALSE(board->state().boxHitMark[cell(0, 0)]);
    }
  }
  EXPECT_GE(host.count("sound sound/EFF_map_bl_remove"), 1);
}

TEST_F(RemovalTest, AWebWithoutItsPictureCountsAsNoWeb) {
  load({"a2"});
  at(0, 0).sprite->removeAllChildren();
  board->parts().removal->Delete_Block_Action({0, 0}, 0);
  EXPECT_EQ(drawn(), ".2\n");
}

TEST_F(RemovalTest, AReservedCellKeepsItsLockOthersAreUnlocked) {
  load({"12"});
  BoardState& s = board->state();
  s.reservedCells[cell(0, 0)] = true;
  s.moveLock[cell(0, 0)] = s.moveLock[cell(1, 0)] = true;
  board->parts().removal->Delete_Block_Action({0, 0}, 0);
  board->parts().removal->Delete_Block_Action({1, 0}, 0);
  EXPECT_TRUE(s.moveLock[cell(0, 0)]);
  EXPECT_FALSE(s.moveLock[cell(1, 0)]);
  EXPECT_FALSE(s.reservedCells[cell(0, 0)]);
}

TEST_F(RemovalTest, CollectedObjectsCountAndFlyToTheirMission) {
  level.mission->targetTypes = {160, 31, 162};
  level.mission->targetCounts = {5, 5, 1};
  struct Case {
    int kind;
    std::string flight;
    std::int32_t BoardCounters::*arrived;  // the flight has landed at once: no HUD here
    bool emptied;
    int score;
  };
  const Case cases[] = {
      {BLOCK_DROP_2, "fly 31", &BoardCounters::BreakDropObject_2, true, 10},
      {BLOCK_PET_SNACK, "fly 160", &BoardCounters::BreakPetSnackCount, true, 10},
      {BLOCK_COIN, "", &BoardCounters::BreakCoinCount, true, 0},         // a coin scores nothing
      {BLOCK_MAILBOX, "", &BoardCounters::BreakMailBoxCount, false, 0},  // the mailbox stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    load({"12"});
    at(0, 0).kind = c.kind;
    k() = BoardCounters{};
    host.calls.clear();
    board->parts().removal->Delete_Block_Action({0, 0}, 0);
    EXPECT_EQ(k().*c.arrived, 1);
    EXPECT_EQ(at(0, 0).hasBlock(), !c.emptied);
    EXPECT_EQ(k().Score, c.score);
    if (!c.flight.empty()) {
      EXPECT_EQ(host.count(c.flight), 1);
    }
  }
  // A mailbox whose letters are all delivered sends no more.
  board->parts().removal->Delete_Block_Action({0, 0}, 0);
  EXPECT_EQ(k().BreakMailBoxCount, 1);
  EXPECT_EQ(k().BreakMailBoxCount_After, 0);
}

TEST_F(RemovalTest, AHitOnAnyCellOfABigBlockReachesThatBlock) {
  struct Case {
    int kind, part;
  };
  const Case cases[] = {{BLOCK_STRONG_BOX, BLOCK_BUSH},
                        {BLOCK_COOKIE_OVEN, BLOCK_BIG_PART_22},
                        {BLOCK_DOUGHNUT_OVEN, BLOCK_BIG_PART_25},
                        {BLOCK_PINK_BOX, BLOCK_BIG_PART_27}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    load({"11"});
    at(0, 0).kind = c.kind;
    at(1, 0).kind = c.part;
    BigBlockInfo big;
    big.kind = c.kind;
    big.coveredCells = {cell(0, 0), cell(1, 0)};
    big.hp = 5;
    big.sprite = board->childByTag(PuzzlePlay::kBlockLayerTag)->addChild(engine::Node::create());
    board->state().bigBlocks = {big};
    board->parts().removal->Delete_Block_Action({1, 0}, 0);
    ASSERT_EQ(board->state().bigBlocks.size(), 1u);
    EXPECT_EQ(board->state().bigBlocks[0].hp, 4);
  }
}

TEST_F(RemovalTest, OnlyPlainBlocksSendTheGunGaugeASparkAndTheBoardLeavesTheChargeToItsArrival) {
  level.mission->targetTypes = {160};
  level.mission->targetCounts = {3};
  load({"12", "11"});
  at(0, 1).kind = BLOCK_PET_SNACK;
  board->parts().removal->Delete_Block_Action({0, 0}, 0);    // a plain block
  board->parts().removal->Delete_Block_Action({0, 1}, 0);    // a mission object
  board->parts().removal->Delete_Block_None_Action({1, 0});  // a block taken by a blast
  EXPECT_EQ(host.count("gauge spark"), 1);
  EXPECT_EQ(k().DeleteBlockCount, 0);
}

// ---- Neighbours ------------------------------------------------------------------------------------------------

TEST_F(RemovalTest, AMatchMarksItsNeighboursForTheStonePassAndCollectsASnackBesideIt) {
  level.mission->targetTypes = {160};
  level.mission->targetCounts = {3};
  load({"S2", "11"});
  at(0, 1).kind = BLOCK_STONE;
  at(1, 1).kind = BLOCK_PET_SNACK;
  board->parts().removeMatched(cell(0, 0));
  board->parts().removeMatched(cell(1, 0));
  const BoardState& s = board->state();
  EXPECT_TRUE(s.stoneHitMark[cell(0, 1)]);  // one mark, however many matched blocks touch it
  EXPECT_TRUE(s.boxHitMark[cell(0, 1)]);
  EXPECT_FALSE(at(1, 1).hasBlock());  // the snack beside the match is collected
  EXPECT_EQ(k().BreakPetSnackCount, 1);
  EXPECT_EQ(k().Score, 20);  // the snack itself scores nothing
  EXPECT_TRUE(at(0, 1).hasBlock());
}

// ---- Hits from specials, items, missiles and the gun -------------------------------------------------------------

TEST_F(RemovalTest, APointHitLeavesDropItemsAndLockedCellsAndFiresSpecials) {
  load({"1H11", "2*22"});
  at(0, 0).kind = BLOCK_DROP_1;
  board->parts().removal->CrashBlock_at_Point({0, 0}, 0);
  EXPECT_TRUE(at(0, 0).hasBlock());
  board->parts().removal->CrashBlock_at_Point({1, 1}, 0);
  EXPECT_EQ(k().BreakSpecialLineWidth, 1);
  board->parts().removal->CrashBlock_at_Point({3, 0}, 0);
  EXPECT_FALSE(at(3, 0).hasBlock());
}

// ---- Specials and pairs on the board -----------------------------------------------------------------------------

struct FireCase {
  const char* name;
  std::vector<std::string> rows;
  Cell fire;
  Cell partner;       // kNoCell: the special is tapped; otherwise it is swapped with this neighbour
  std::string after;  // empty: not compared (a random choice)
  std::int32_t BoardCounters::*counter;
  int count;
  int score;  // -1: not compared
};

class SpecialsOnTheBoard : public RemovalTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(SpecialsOnTheBoard, HitWhatTheyReachAndCountAndScore) {
  const FireCase& c = GetParam();
  load(c.rows);
  if (c.partner == kNoCell) {
    board->parts().specials->tapSpecial(c.fire);
  } else {
    std::swap(board->state().cells[c.fire], board->state().cells[c.partner]);
    static_cast<BoardStage&>(*board).lessonSwap(c.fire, c.partner);
  }
  steps(60 * 6);
  if (!c.after.empty()) {
    EXPECT_EQ(drawn(), c.after);
  }
  if (c.counter) {
    EXPECT_EQ(k().*c.counter, c.count);
  }
  if (c.score >= 0) {
    EXPECT_EQ(k().Score, c.score);
  }
  EXPECT_EQ(k().UserMoveCount, c.partner == kNoCell ? 0 : 1);  // a pair is one move; a tap's is the input's
  EXPECT_FALSE(board->state().colourBombBusy);
  for (bool locked : board->state().moveLock) EXPECT_FALSE(locked);
}

INSTANTIATE_TEST_SUITE_P(
    Fired, SpecialsOnTheBoard,
    ::testing::Values(
        // Single specials, tapped. A sweep or a fish raises the score step by 5 before each cell it hits; a blast
        // does not.
        FireCase{"HorizontalLine",
                 {"222", "1H1", "333"},
                 {1, 1},
                 kNoCell,
                 "222\n...\n333\n",
                 &BoardCounters::BreakSpecialLineWidth,
                 1,
                 10 + 20 + 25},
        FireCase{"VerticalLine",
                 {"232", "1V1", "323"},
                 {1, 1},
                 kNoCell,
                 "2.2\n1.1\n3.3\n",
                 &BoardCounters::BreakSpecialLineHeight,
                 1,
                 10 + 20 + 25},
        FireCase{
            "LineAtTheEdge", {"H11"}, {0, 0}, kNoCell, "...\n", &BoardCounters::BreakSpecialLineWidth, 1, 10 + 20 + 25},
        FireCase{"Bomb",
                 {"23232", "32323", "23B32", "32323", "23232", "44444"},
                 {2, 3},
                 kNoCell,
                 ".....\n.....\n.....\n.....\n.....\n44444\n",
                 &BoardCounters::BreakSpecialBoom,
                 1,
                 25 * 10},
        FireCase{
            "ColourBomb", {"212", "1C1", "212"}, {1, 1}, kNoCell, "", &BoardCounters::BreakSpecialFiveCrash, 1, -1},
        FireCase{"ColourBombWithNothingToStrikeStays",
                 {".C."},
                 {1, 0},
                 kNoCell,
                 ".C.\n",
                 &BoardCounters::BreakSpecialFiveCrash,
                 1,
                 0},
        // The fish's four neighbours, then its missile on the one block left.
        FireCase{"FishAndItsMissile",
                 {"4..", ".3.", "2F2", ".2."},
                 {1, 1},
                 kNoCell,
                 "...\n...\n...\n...\n",
                 &BoardCounters::BreakSpecialFish,
                 1,
                 10 + 15 + 20 + 25 + 30 + 30},
        FireCase{"WebbedSpecialOnlyLosesItsWeb", {"2a2"}, {1, 0}, kNoCell, "212\n", nullptr, 0, 0},
        // Pairs, swapped: the dragged block is the first cell. Lines and bombs count no fired special.
        FireCase{"LineAndLine",
                 {"2222", "1HV1", "3333"},
                 {1, 1},
                 {2, 1},
                 "22.2\n....\n33.3\n",
                 &BoardCounters::BreakSpecialLineWidth,
                 0,
                 10 + 10 + 20 + 25 + 30 + 35},
        FireCase{"LineAndBomb",
                 {".2323.", ".3232.", ".2HB3.", ".3232.", ".2323.", ".4444."},
                 {2, 3},
                 {3, 3},
                 ".2....\n......\n......\n......\n.2....\n.4....\n",
                 &BoardCounters::BreakSpecialBoom,
                 0,
                 -1},
        FireCase{"BombAndBomb",
                 {"2323", "3BB3", "2323"},
                 {1, 1},
                 {2, 1},
                 "....\n....\n....\n",
                 &BoardCounters::BreakSpecialBoom,
                 0,
                 12 * 10},
        FireCase{"ColourBombAndColourBomb",
                 {"2323", "3CC3", "2323"},
                 {1, 1},
                 {2, 1},
                 "....\n....\n....\n",
                 &BoardCounters::BreakSpecialFiveCrash,
                 2,
                 12 * 10},
        FireCase{"ColourBombAndPlain",
                 {"2121", "3C23", "1212"},
                 {1, 1},
                 {2, 1},
                 ".1.1\n3..3\n1.1.\n",
                 &BoardCounters::BreakSpecialFiveCrash,
                 1,
                 6 * 10},
        // A colour bomb turns the one colour on the board into its partner's special, and those fire.
        FireCase{"ColourBombAndLine",
                 {".1.1", ".CH.", "1..."},
                 {1, 1},
                 {2, 1},
                 "....\n....\n....\n",
                 &BoardCounters::BreakSpecialFiveCrash,
                 1,
                 -1},
        FireCase{"ColourBombAndBomb",
                 {".1.1", ".CB.", "1..."},
                 {1, 1},
                 {2, 1},
                 "....\n....\n....\n",
                 &BoardCounters::BreakSpecialFiveCrash,
                 1,
                 -1},
        FireCase{"ColourBombAndFish",
                 {".1.1", ".CF.", "1..."},
                 {1, 1},
                 {2, 1},
                 "....\n....\n....\n",
                 &BoardCounters::BreakSpecialFiveCrash,
                 1,
                 -1},
        // A fish pair's missile carries the partner: a line along the target's row or column, or a blast.
        FireCase{"FishAndHorizontalLine",
                 {".....", ".2222", ".FH.."},
                 {1, 0},
                 {2, 0},
                 ".....\n.....\n.....\n",
                 &BoardCounters::BreakSpecialFish,
                 1,
                 -1},
        FireCase{"FishAndVerticalLine",
                 {"..2..", "..2..", ".FV.."},
                 {1, 0},
                 {2, 0},
                 ".....\n.....\n.....\n",
                 &BoardCounters::BreakSpecialFish,
                 1,
                 -1},
        FireCase{"FishAndBombWithoutATarget",
                 {".....", ".FB.."},
                 {1, 0},
                 {2, 0},
                 ".....\n.....\n",
                 &BoardCounters::BreakSpecialFish,
                 1,
                 20},
        FireCase{"FishAndFish",
                 {"3....", ".....", ".FF.."},
                 {1, 0},
                 {2, 0},
                 ".....\n.....\n.....\n",
                 &BoardCounters::BreakSpecialFish,
                 3,
                 -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dorvy

namespace dorvy {
namespace {

using testing::cell;

// The removal on its own, over parts that only record what it asks of them: what another family does with a hit
// reaches the parts as one call, and the removal does its own part of the step.
class RemovalOverPartsTest : public testing::BoardFixture {
 protected:
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<BoardRemoval> removal;

  void make(const std::vector<std::string>& rows) {
    draw(rows);
    ctx = std::make_unique<BoardContext>(context());
    services.state = &state();
    removal = std::make_unique<BoardRemoval>(*ctx, services, services, services, services, services);
  }
};

TEST_F(RemovalOverPartsTest, EachHitReachesTheFamilyThatOwnsItsStep) {
  struct Case {
    const char* what;
    bool removed;  // Delete_Block_Action, else CrashBlock_at_Point
    Cell at;
    std::vector<std::string> asked;
    bool emptied;  // the removal's own part: the cell is empty afterwards
  };
  for (const Case& k : {
           Case{"a plain block", true, cell(1, 0), {"stopHint", "collect 1,0"}, true},
           Case{"a boxed block", true, cell(0, 1), {"box 0,1"}, false},
           Case{"a stone", true, cell(2, 0), {"removeStone 2,0"}, false},
           Case{"a special",
                false,
                cell(1, 1),
                {"infectionArea 1,1", "stoneLater 1,1", "fill 1,1 0", "fire 1,1"},
                false},
       }) {
    SCOPED_TRACE(k.what);
    make({"pH2", "31S"});
    services.calls.clear();
    if (k.removed)
      removal->Delete_Block_Action(k.at, 0);
    else
      removal->CrashBlock_at_Point(k.at, 0);
    EXPECT_EQ(services.calls, k.asked);
    EXPECT_EQ(!state().cells[k.at].hasBlock(), k.emptied);
  }
}

}  // namespace
}  // namespace dorvy
