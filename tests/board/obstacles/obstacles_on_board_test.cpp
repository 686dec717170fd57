// Every obstacle on the live board, hit the ways a move hits it: a matched block removed over it or beside it, or a
// blast reaching its cell. Each case is a small board; the checks are the cell hit, the hits left, the counters
// and the score.
#include <gtest/gtest.h>

#include <functional>

#include "board/board_families.h"
#include "board/live_board_fixture.h"
#include "board/objects/board_objects.h"

namespace dorvy {
namespace {

using testing::cell;

// Runs the obstacles through the whole board rather than through one family at a time. The helpers
// write straight into the board's state, so they are called after load() and before the hit.
class ObstaclesOnBoard : public testing::LiveBoardFixture {
 protected:
  void load(const std::vector<std::string>& rows) { LiveBoardFixture::load(rows, 6); }
  // Fills only the floor slot of the cell. The block that load() put above it stays, so removing
  // that block is what brings the hit down to the floor object.
  void floor(Cell c, int type, int hp) {
    Object_Ice_Type& slot = board->state().ice[c];
    slot.sprite = layer()->addChild(engine::Node::create(), 2);
    slot.type = type;
    slot.hp = hp;
  }
  // Works on the block and sprite already in the cell, so the cell must hold a block first. The
  // box is both the cover value and the "BoxBottom" child; a cover set alone would leave the box
  // without its layer.
  void boxed(Cell c) {
    board->state().cells[c].cover = COVER_BOX;
    board->state().cells[c].sprite->addChild(engine::Node::create())->setName("BoxBottom");
  }
  // The hits left on a cell: its big block's, else its block's for stones, else its floor object's.
  int hitsLeft(Cell c) {
    // Big blocks are asked first because their hits belong to the whole block: any covered cell
    // gives the same number, whichever cell took the blow.
    for (const BigBlockInfo& b : board->state().bigBlocks)
      if (b.covers(c)) return b.hp;
    const BlockType& b = board->state().cells[c];
    // Once a stone is gone its cell no longer has a stone kind, so the answer falls through to the
    // floor slot, which is 0 where no floor object was placed.
    if (b.kind == BLOCK_STONE || b.kind == BLOCK_BUTTERFLY_STONE) return b.hp;
    return board->state().ice[c].hp;
  }
};

// Each row of the table is a board of its own, with the hit that a move would deliver and the
// state expected once things have calmed down. To add an obstacle, add a row; the loop at the end
// is the same for all of them.
TEST_F(ObstaclesOnBoard, EachObstacleTakesItsHitFromAMove) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::function<void()> setUp;
    std::function<void(PuzzlePlay&)> hit;
    Cell at;
    int kindAfter;  // the block kind left in the cell
    int hitsLeft;
    std::function<int(const BoardCounters&)> counter;
    int counted;
    int score;
  };
  // For cases that watch no counter: it returns 0, so their `counted` must be 0 as well.
  const auto none = [](const BoardCounters&) { return 0; };
  const auto remove00 = [](PuzzlePlay& b) { b.parts().removal->Delete_Block_Action({0, 0}, 0); };
  const auto blast00 = [](PuzzlePlay& b) { b.parts().removal->CrashBlock_at_Point({0, 0}, 0.1f); };
  // The match is played at (2,0), so the obstacle has to reach (1,0) to be its neighbour.
  // Crash_Stone_Play applies the hits marked so far and therefore comes after the check of the
  // neighbours.
  const auto matchBeside = [](PuzzlePlay& b) {
    b.parts().removal->Delete_Block_Action({2, 0}, 0);
    b.parts().removal->Check_BlockAround_Crash({2, 0}, 0, true);
    b.parts().stones->Crash_Stone_Play();
  };
  // The score tells which blocks were really removed: with matchBeside the 10 comes from the
  // matched block at (2,0), while a stone that only cracks under a blast gives 0. An infection
  // area is expected to count 2 when blasted directly but 1 beside a match.
  const Case cases[] = {
      {"ice under a matched block",
       {"11"},
       [this] { floor(cell(0, 0), ICE_ICE, 2); },
       remove00,
       {0, 0},
       BLOCK_EMPTY,
       1,
       none,
       0,
       10},
      {"weeds under a matched block, last hit",
       {"11"},
       [this] { floor(cell(0, 0), ICE_WEEDS, 1); },
       remove00,
       {0, 0},
       BLOCK_EMPTY,
       0,
       none,
       0,
       10},
      {"hidden tile under a matched block",
       {"11"},
       [this] { floor(cell(0, 0), ICE_HIDDEN_TILE, 2); },
       remove00,
       {0, 0},
       BLOCK_EMPTY,
       1,
       none,
       0,
       10},
      {"bad infection under a matched block",
       {"11"},
       [this] { floor(cell(0, 0), ICE_BAD_INFECTION, 1); },
       remove00,
       {0, 0},
       BLOCK_EMPTY,
       0,
       [](const BoardCounters& k) { return k.BreakIceInfectionObject; },
       1,
       10},
      {"stone at a blast point: one hit in all",
       {"S1"},
       [this] { put(cell(0, 0), BLOCK_STONE, 4); },
       blast00,
       {0, 0},
       BLOCK_STONE,
       3,
       none,
       0,
       0},
      {"stone beside a match, through the stone pass",
       {"S11"},
       [this] { put(cell(1, 0), BLOCK_STONE, 2); },
       matchBeside,
       {1, 0},
       BLOCK_STONE,
       1,
       none,
       0,
       10},
      {"butterfly stone's last hit",
       {"S1"},
       [this] { put(cell(0, 0), BLOCK_BUTTERFLY_STONE, 1); },
       blast00,
       {0, 0},
       BLOCK_EMPTY,
       0,
       [](const BoardCounters& k) { return k.BreakButterFly; },
       1,
       0},
      {"infection area at a blast point",
       {"11"},
       [this] { put(cell(0, 0), BLOCK_INFECTION_AREA, 0); },
       blast00,
       {0, 0},
       BLOCK_EMPTY,
       0,
       [](const BoardCounters& k) { return k.BreakStoneInfectionObject; },
       2,
       10},
      {"infection area beside a match",
       {"111"},
       [this] { put(cell(1, 0), BLOCK_INFECTION_AREA, 0); },
       matchBeside,
       {1, 0},
       BLOCK_EMPTY,
       0,
       [](const BoardCounters& k) { return k.BreakStoneInfectionObject; },
       1,
       10},
      {"strong box blasted on all four cells",
       {"111", "111"},
       [this] {
         board->parts().bigBlocks->Make_Big_Block(BLOCK_STRONG_BOX, {0, 0},
                                                  board->childByTag(PuzzlePlay::kBlockLayerTag));
       },
       [](PuzzlePlay& b) {
         // All four cells belong to one box, and the blasts on them together cost it one hit: 5
         // becomes 4, not 1.
         for (Cell c : {cell(0, 0), cell(1, 0), cell(0, 1), cell(1, 1)})
           b.parts().removal->CrashBlock_at_Point({c.x, c.y}, 0);
       },
       {0, 0},
       BLOCK_STRONG_BOX,
       4,
       none,
       0,
       0},
      {"cookie cabinet beside a match",
       {"111", "111"},
       [this] {
         // The cells of a big block carry different kinds. The check looks at (1,0), right of the
         // anchor, and so expects the base kind plus one, while the hits are still those of the
         // whole cabinet.
         board->parts().bigBlocks->Make_Big_Block(BLOCK_COOKIE_OVEN, {0, 0},
                                                  board->childByTag(PuzzlePlay::kBlockLayerTag));
       },
       matchBeside,
       {1, 0},
       BLOCK_COOKIE_OVEN + 1,
       10,
       none,
       0,
       10},
      {"bush beside a match",
       {"111", "111"},
       [this] {
         // The match touches the bush at (1,0) but the check reads the anchor (0,0), which shows
         // that the hit went to the shared count.
         board->parts().bigBlocks->Make_Big_Block(BLOCK_PINK_BOX, {0, 0},
                                                  board->childByTag(PuzzlePlay::kBlockLayerTag));
       },
       matchBeside,
       {0, 0},
       BLOCK_PINK_BOX,
       4,
       none,
       0,
       10},
      {"strong box beside a match is not hit",
       {"111", "111"},
       [this] {
         // The same board and match as for the bush, but the strong box must stay at 5. Only a
         // blast opens it, as the case with four blasts shows.
         board->parts().bigBlocks->Make_Big_Block(BLOCK_STRONG_BOX, {0, 0},
                                                  board->childByTag(PuzzlePlay::kBlockLayerTag));
       },
       matchBeside,
       {0, 0},
       BLOCK_STRONG_BOX,
       5,
       none,
       0,
       10},
      {"white chocolate's last hit",
       {"11"},
       [this] {
         // This kind goes with a single blast, so one hit is enough to empty the cell and raise
         // the counter.
         board->parts().bigBlocks->Make_Big_Block(BLOCK_WHITE_CHOCOLATE_3, {0, 0},
                                                  board->childByTag(PuzzlePlay::kBlockLayerTag));
       },
       blast00,
       {0, 0},
       BLOCK_EMPTY,
       0,
       [](const BoardCounters& k) { return k.BreakStoneStatueObject; },
       1,
       0},
      {"boxed block at a blast point keeps its block",
       {"11"},
       [this] { boxed(cell(0, 0)); },
       blast00,
       {0, 0},
       1,
       0,
       none,
       0,
       0},
      {"boxed box key freed",
       {"11"},
       [this] {
         // The block goes in before its box, since boxed() adds to what the cell holds. Unlike the
         // plain boxed block above, which stays when its box is hit, this one leaves the cell and
         // is counted.
         put(cell(0, 0), BLOCK_MISSION_B, 0);
         boxed(cell(0, 0));
       },
       remove00,
       {0, 0},
       BLOCK_EMPTY,
       0,
       [](const BoardCounters& k) { return k.BreakBoxObject_1; },
       1,
       0},
  };
  // The setUp and hit functions reach the board when they run, not when the table is built, so
  // each case works on the board that its own load() made.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    load(k.rows);
    k.setUp();
    k.hit(*board);
    // Gives delayed hits, such as the 0.1 passed by blast00, time to land before anything is read.
    steps(60);
    EXPECT_EQ(board->state().cells[k.at].kind, k.kindAfter);
    EXPECT_EQ(hitsLeft(k.at), k.hitsLeft);
    EXPECT_EQ(k.counter(board->counters()), k.counted);
    EXPECT_EQ(board->getScore(), k.score);
  }
}

// The statue is blocked by one tile, and it is the ordinary removal of the block above that tile
// which frees it, with no direct call to the floor or statue families to break anything.
TEST_F(ObstaclesOnBoard, AStatueComesOutOnceItsLastTileIsMatchedAway) {
  load({"11", "11"});
  board->state().statues.push_back(Object_Statue{});
  // The reference points into the vector, so it is good only until the list changes; it is not
  // used after the statue is set up.
  Object_Statue& statue = board->state().statues.back();
  statue.sprite = layer()->addChild(engine::Node::create(), 1);
  statue.type = 0;
  statue.anchor = cell(1, 0);
  // The tile lies on (1,1), the cell above the anchor, so the first check has to refuse the
  // statue.
  floor(cell(1, 1), ICE_HIDDEN_TILE, 1);
  EXPECT_FALSE(board->parts().statues->Check_Statues_GetAble());
  board->parts().removal->Delete_Block_Action({1, 1}, 0);
  steps(30);
  EXPECT_TRUE(board->parts().statues->Check_Statues_GetAble());
  // The flight's code is 140 plus the statue's type, here 0. The count must stay at one however
  // often the check has run.
  EXPECT_EQ(host.count("fly 140"), 1);
  // The statue stays in the list while it flies; these steps cover the arrival, which removes it
  // and ends the statue action.
  steps(30);
  EXPECT_TRUE(board->state().statues.empty());
  EXPECT_FALSE(board->getIsStatueAction());
}

}  // namespace
}  // namespace dorvy
