/*
 * Checks obstacles that span one or more cells through their shared record in state().bigBlocks,
 * plus one case for a box cover that comes off in layers. Make_Big_Block claims the cells and adds
 * a record; CrashBigBox_at_Point takes a hit on a covered cell and charges it to that record,
 * which leaves the list when the block breaks. Time moves only where a case advances the manual
 * clock, because some kinds refuse hits that come too close together. Effects are read back from
 * the counters and from the calls recorded in flights and parts.hooked, so a case that loops must
 * clear them itself.
 */
#include <gtest/gtest.h>

#include "board/obstacles/obstacle_fixture.h"

namespace dorvy {
namespace {

using testing::cell;

// Shares a 4 x 3 board and helpers that hit the first record. The records live in the board state,
// so a reference from record() holds only until a hit or a hook changes the list.
class BigBlocksTest : public testing::ObstacleFixture {
 protected:
  void SetUp() override {
    ObstacleFixture::SetUp();
    // Both picture sizes registered here are larger than the 76 x 75 limit checked below, so a
    // placeholder showing one of them unscaled would fail that check.
    frames({"icon_block_special_strongbox.png"}, 96, 96);
    frames({"block_special_strongbox_01.png",    "block_special_strongbox_02.png",
            "block_special_strongbox_03.png",    "block_special_strongbox_04.png",
            "block_special_strongbox_05.png",    "block_special_cookieoven_01.png",
            "block_special_cookieoven_02.png",   "block_special_doughnutoven_01.png",
            "block_special_doughnutoven_02.png", "block_special_doughnutoven_03.png",
            "block_special_doughnutoven_04.png", "block_special_doughnutoven_05.png",
            "block_special_doughnutoven_06.png", "block_special_pinkbox_01.png",
            "block_special_pinkbox_02.png",      "block_special_pinkbox_03.png",
            "block_special_pinkbox_04.png",      "block_special_pinkbox_05.png",
            "block_special_whitechoco_01.png",   "block_special_whitechoco_02.png",
            "block_special_whitechoco_03.png",   "block_special_cake.png"},
           150, 150);
  }
  // A 4 x 3 board of plain blocks.
  void board() { make({"1111", "1111", "1111"}); }
  // Uses at() so that a block which is already gone raises an exception instead of reading past
  // the end of the list.
  BigBlockInfo& record() { return state().bigBlocks.at(0); }
  // Every cell of the record takes a hit at the same instant.
  void blast(int kind) {
    // The cells are copied because the first hit may break the block and erase its record, while
    // the loop still has the other cells to visit. Those later calls then find no record and must
    // do nothing.
    const auto cells = record().coveredCells;
    for (Cell c : cells) big->CrashBigBox_at_Point(kind, c, 0);
  }
  // The clock counts in seconds; dividing by 1000.0 keeps the fraction, so 150 becomes 0.15 and
  // not 0.
  void later(int ms) { clock->advance(ms / 1000.0); }
};

// The anchor is the lower left cell. A strong box at (3, 0) would need column 4 and one at (0, 2)
// would need row 3, both off a 4 x 3 board, while a one-cell white chocolate still fits at (3, 2).
TEST_F(BigBlocksTest, ABlockIsMadeOnlyWhereAllItsCellsAreOnTheBoard) {
  struct Case {
    const char* what;
    int kind;
    Cell anchor;
    bool made;
  };
  const Case cases[] = {
      {"strong box inside", BLOCK_STRONG_BOX, {1, 1}, true},
      {"strong box at the right edge of the play area", BLOCK_STRONG_BOX, {3, 0}, false},
      {"strong box in the top row", BLOCK_STRONG_BOX, {0, 2}, false},
      {"white chocolate in the top row", BLOCK_WHITE_CHOCOLATE_2, {3, 2}, true},
      {"bush over a hole", BLOCK_PINK_BOX, {1, 0}, false},
      {"a kind that is no big block", BLOCK_STONE, {0, 0}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The board is rebuilt for each case, and the refused cases rely on this: they expect an empty
    // record list although the first case has just made a block.
    board();
    // A bush at (1, 0) also covers (2, 1), its far corner, so the hole lies under the last cell of
    // the claim and not under the anchor.
    if (k.kind == BLOCK_PINK_BOX) {
      state().cellMask[cell(2, 1)] = false;
      state().cells[cell(2, 1)] = BlockType{};
    }
    // Taken after the hole is cut, so the comparison shows only what the refused call changed.
    const std::string before = text.kinds();
    EXPECT_EQ(big->Make_Big_Block(k.kind, k.anchor, parent), k.made);
    if (!k.made) {
      // Nothing claimed: no placeholder cell is left that nothing could ever break.
      EXPECT_EQ(text.kinds(), before);
      EXPECT_TRUE(state().bigBlocks.empty());
      continue;
    }
    const BigBlockInfo& r = record();
    const int size = k.kind == BLOCK_STRONG_BOX ? 2 : 1;
    EXPECT_EQ(r.coveredCells.size(), static_cast<std::size_t>(size * size));
    EXPECT_EQ(r.coveredCells.front(), k.anchor);
    EXPECT_EQ(state().cells[k.anchor].kind, r.kind);
    EXPECT_EQ(state().cells[k.anchor].hp, r.hp);
    // Starts at 1 because the anchor holds the record's own kind and hit points, while the other
    // cells hold kind + 1. A one-cell block has no placeholders and skips the loop.
    for (std::size_t i = 1; i < r.coveredCells.size(); ++i) {
      const BlockType& b = state().cells[r.coveredCells[i]];
      EXPECT_EQ(b.kind, r.kind + 1);
      ASSERT_TRUE(b.sprite);
      EXPECT_FALSE(b.sprite->isVisible());
      // The hidden placeholder stays inside its cell, since touches find cells by bounding boxes.
      EXPECT_LE(b.sprite->contentSize().width * b.sprite->scaleX(), 76.0f);
      EXPECT_LE(b.sprite->contentSize().height * b.sprite->scaleY(), 75.0f);
    }
  }
}

// A blast calls the crash once for every covered cell, yet the four calls at one instant must cost
// a single hit point, or a 2 x 2 box would be nearly gone after one blast.
TEST_F(BigBlocksTest, StrongBoxTakesOneHitPerBlastAndShowsEachStage) {
  board();
  ASSERT_TRUE(big->Make_Big_Block(BLOCK_STRONG_BOX, cell(1, 0), parent));
  EXPECT_EQ(frameOf(record().sprite.get()), "block_special_strongbox_01.png");
  for (int hp = 4; hp >= 1; --hp) {
    later(150);
    blast(BLOCK_STRONG_BOX);
    EXPECT_EQ(record().hp, hp);
    // The box starts at 5 hit points with picture 01, so the number is 6 - hp: 4 left shows 02 and
    // 1 left shows 05.
    EXPECT_EQ(frameOf(record().sprite.get()), "block_special_strongbox_0" + std::to_string(6 - hp) + ".png");
  }
  later(99);
  blast(BLOCK_STRONG_BOX);
  EXPECT_EQ(record().hp, 1) << "a hit within 100 ms of the last is refused";
  // This makes 199 ms since the last hit that counted, so the next one is taken. It lands on the
  // corner opposite the anchor, which shows that one covered cell is enough to break the whole
  // block and free all four cells.
  later(100);
  big->CrashBigBox_at_Point(BLOCK_STRONG_BOX, cell(2, 1), 0);
  EXPECT_TRUE(state().bigBlocks.empty());
  for (Cell c : {cell(1, 0), cell(2, 0), cell(1, 1), cell(2, 1)}) EXPECT_FALSE(state().cells[c].hasBlock());
  EXPECT_EQ(flights.count("mission 164"), 1);
  EXPECT_EQ(state().cells[cell(0, 0)].kind, 1);
}

// The cabinet has two phases. While the net is on, a whole blast removes only the net and counts
// no cookie; afterwards hits are not limited by time, and every cell hit costs one of the 10
// cookies.
TEST_F(BigBlocksTest, CookieCabinetLosesItsNetOnceThenOneCookieForEveryCellHit) {
  board();
  ASSERT_TRUE(big->Make_Big_Block(BLOCK_COOKIE_OVEN, cell(0, 0), parent));
  EXPECT_NE(record().sprite->childByName("Tag_Net"), nullptr);
  blast(BLOCK_COOKIE_OVEN);
  EXPECT_EQ(record().hp, 10);
  EXPECT_EQ(record().sprite->childByName("Tag_Net"), nullptr);
  EXPECT_EQ(counters.BreakCabinetCount, 0);
  // Moves the clock on from the blast that took the net, whose remaining cell hits cost no cookie.
  later(200);
  big->CrashBigBox_at_Point(BLOCK_COOKIE_OVEN, cell(0, 0), 0);
  EXPECT_EQ(record().hp, 9);
  blast(BLOCK_COOKIE_OVEN);  // four cells at once: four cookies
  EXPECT_EQ(record().hp, 5);
  EXPECT_EQ(counters.BreakCabinetCount, 5);
  // With 5 cookies left, five hits on one cell at the same instant empty the cabinet, which brings
  // the count to 10.
  for (int i = 0; i < 5; ++i) big->CrashBigBox_at_Point(BLOCK_COOKIE_OVEN, cell(1, 1), 0);
  EXPECT_TRUE(state().bigBlocks.empty());
  EXPECT_EQ(counters.BreakCabinetCount, 10);
  EXPECT_EQ(flights.count("sound sound/Stone_Remove"), 1);
  EXPECT_EQ(parts.hooked.back(), "cookies 1");
}

TEST_F(BigBlocksTest, HitsBreakEveryKindAfterItsHitPoints) {
  struct Case {
    int kind;
    int hits;           // blasts 200 ms apart until it breaks
    const char* after;  // what the block did besides breaking
    const char* sound;
  };
  const Case cases[] = {
      {BLOCK_STRONG_BOX, 5, "", ""},
      {BLOCK_DOUGHNUT_OVEN, 5, "bird 1,bird 2,bird 3,drop items", "sound/Vase_Remove"},
      {BLOCK_PINK_BOX, 5, "weeds from 1,0", "sound/Stone_Remove"},
      {BLOCK_WHITE_CHOCOLATE_1, 3, "", ""},
      {BLOCK_WHITE_CHOCOLATE_3, 1, "", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    board();
    // The recordings outlive a case, so without these resets the hooks, sounds and counts of one
    // kind would show up in the next.
    parts.hooked.clear();
    flights.calls.clear();
    counters = BoardCounters{};
    ASSERT_TRUE(big->Make_Big_Block(k.kind, cell(1, 0), parent));
    // The kind is read back from the record, and both the blasts and the statue count below follow
    // that stored kind, not the one asked for.
    const int kind = record().kind;
    for (int i = 0; i < k.hits; ++i) {
      // Checked before every blast, so a block that breaks too soon fails here, before record() is
      // used on an empty list. The 200 ms step keeps each blast clear of the 100 ms refusal.
      ASSERT_EQ(state().bigBlocks.size(), 1u) << "broke early at hit " << i;
      later(200);
      blast(kind);
    }
    EXPECT_TRUE(state().bigBlocks.empty());
    std::string after;
    // Joined into one string, so a wrong order or an extra hook fails as well as a missing one.
    for (const auto& h : parts.hooked) after += (after.empty() ? "" : ",") + h;
    EXPECT_EQ(after, k.after);
    if (*k.sound) {
      EXPECT_EQ(flights.count(std::string("sound ") + k.sound), 1);
    }
    EXPECT_EQ(counters.BreakStoneStatueObject, kind == BLOCK_WHITE_CHOCOLATE_1 ? 1 : 0);
  }
}

TEST_F(BigBlocksTest, WhiteChocolateShowsItsStagesAtHalfScale) {
  board();
  ASSERT_TRUE(big->Make_Big_Block(BLOCK_WHITE_CHOCOLATE_1, cell(0, 0), parent));
  EXPECT_FLOAT_EQ(record().sprite->scale(), 0.5f);
  // Two hits at one instant take 3 hit points down to 1, unlike the strong box. The scale is
  // checked again afterwards because changing the picture must not undo it.
  big->CrashBigBox_at_Point(BLOCK_WHITE_CHOCOLATE_1, cell(0, 0), 0);
  big->CrashBigBox_at_Point(BLOCK_WHITE_CHOCOLATE_1, cell(0, 0), 0);  // not debounced
  EXPECT_EQ(record().hp, 1);
  EXPECT_EQ(frameOf(record().sprite.get()), "block_special_whitechoco_03.png");
  EXPECT_FLOAT_EQ(record().sprite->scale(), 0.5f);
}

TEST_F(BigBlocksTest, MissilesForceAHitAndPendingHitsCountAsTaken) {
  board();
  ASSERT_TRUE(big->Make_Big_Block(BLOCK_PINK_BOX, cell(0, 0), parent));
  ASSERT_TRUE(big->Make_Big_Block(BLOCK_PINK_BOX, cell(2, 0), parent));
  big->CrashBigBox_at_Point(BLOCK_PINK_BOX, cell(0, 0), 0);
  // The flag lets one hit through the time limit and is cleared by it: the first hit leaves 4, the
  // forced one 3. If it stayed set, later hits would escape the limit too.
  record().forceHit = true;
  big->CrashBigBox_at_Point(BLOCK_PINK_BOX, cell(1, 0), 0);
  EXPECT_EQ(record().hp, 3) << "the forced hit is taken within the 100 ms";
  EXPECT_FALSE(record().forceHit);

  record().hp = 1;
  record().pendingHits = 1;
  // The first bush has 1 hit point and 1 hit on its way, so 1 - 1 leaves nothing and only the
  // second bush is counted.
  EXPECT_EQ(big->getBigBoxCount_at_BoxType(BLOCK_PINK_BOX), 1);
  later(200);
  big->CrashBigBox_at_Point(BLOCK_PINK_BOX, cell(0, 0), 0);
  EXPECT_EQ(state().bigBlocks.size(), 1u);
  EXPECT_EQ(big->fnGetBigBoxHp(cell(3, 1)), 5);
  // A cell whose block has broken reports 0 hit points, the same as a cell with no big block.
  EXPECT_EQ(big->fnGetBigBoxHp(cell(0, 0)), 0);
  EXPECT_EQ(big->getBigBlockInfo_at_MapPos(cell(0, 2)), nullptr);
}

// Claiming cells for a record of any size: every cell is tested first, so one off the play area leaves nothing
// claimed; an empty claim is no failure.
TEST_F(BigBlocksTest, ClaimingCellsForARecord) {
  board();
  BigBlockInfo r;
  r.kind = BLOCK_STRONG_BOX;
  const std::string before = text.kinds();
  // The size is width, then height: 2 x 3 from (2, 1) needs rows 1 to 3, and the board ends at row
  // 2.
  EXPECT_FALSE(big->init_Make_Big_Block(r, cell(2, 1), 2, 3, parent)) << "row 3 is off the board";
  EXPECT_EQ(text.kinds(), before);
  EXPECT_TRUE(r.coveredCells.empty());
  EXPECT_TRUE(big->init_Make_Big_Block(r, cell(0, 0), 3, 0, parent));
  EXPECT_TRUE(r.coveredCells.empty());

  state().cells[cell(1, 1)] = BlockType{};  // an empty cell is taken as it is
  ASSERT_TRUE(big->init_Make_Big_Block(r, cell(0, 1), 3, 2, parent));
  EXPECT_EQ(r.coveredCells,
            (std::vector<Cell>{cell(0, 1), cell(1, 1), cell(2, 1), cell(0, 2), cell(1, 2), cell(2, 2)}));
  EXPECT_EQ(state().cells[cell(0, 1)].hp, 1) << "the anchor waits for the block's own hit points";
  // At this step the anchor is a hidden placeholder like the rest; its final kind and hit points
  // are set after the claim, as the Make_Big_Block case above shows.
  for (Cell c : r.coveredCells) {
    EXPECT_EQ(state().cells[c].kind, BLOCK_STRONG_BOX + 1);
    ASSERT_TRUE(state().cells[c].sprite);
    EXPECT_FALSE(state().cells[c].sprite->isVisible());
  }
  EXPECT_EQ(state().cells[cell(3, 1)].kind, 1);
}

// The missile's lookup puts one more hit on its way to the block it finds; a block whose hits are all on their way
// has none left to check.
TEST_F(BigBlocksTest, AMissilesLookupCountsItsHitAndTheHitPointCheckSeesIt) {
  board();
  ASSERT_TRUE(big->Make_Big_Block(BLOCK_PINK_BOX, cell(0, 0), parent));
  EXPECT_EQ(big->getBigBlockInfo_at_MapPos_for_Missile(cell(3, 2)), nullptr);
  EXPECT_FALSE(big->IsPossible_CheckHP(cell(3, 2)));
  record().hp = 2;
  EXPECT_TRUE(big->IsPossible_CheckHP(cell(1, 1)));
  // This lookup is not a plain read: it raises pendingHits on the record it returns, so calling it
  // twice for one missile would count two hits. With 2 hit points, one pending hit leaves 1 to
  // take and a second leaves none.
  EXPECT_EQ(big->getBigBlockInfo_at_MapPos_for_Missile(cell(1, 1)), &record());
  EXPECT_EQ(record().pendingHits, 1);
  EXPECT_TRUE(big->IsPossible_CheckHP(cell(0, 0)));
  big->getBigBlockInfo_at_MapPos_for_Missile(cell(0, 1));
  EXPECT_EQ(record().pendingHits, 2);
  EXPECT_FALSE(big->IsPossible_CheckHP(cell(0, 0)));
}

TEST_F(BigBlocksTest, DynamiteRefusingAHitKeepsItsHitPointsButLowersThePending) {
  board();
  ASSERT_TRUE(big->Make_Big_Block(BLOCK_CAKE, cell(0, 0), parent));
  record().pendingHits = 2;
  parts.dynamiteTakes = false;
  // A hit that has landed is no longer on its way, even when the dynamite refuses it. If the
  // pending count stayed at 2, the hit point check would go on treating the block as weaker than
  // it is.
  big->CrashBigBox_at_Point(BLOCK_CAKE, cell(0, 0), 3);
  EXPECT_EQ(record().hp, 8);
  EXPECT_EQ(record().pendingHits, 1);
  EXPECT_EQ(record().sprite->runningActionCount(), 0) << "no shake";
  parts.dynamiteTakes = true;
  later(200);
  big->CrashBigBox_at_Point(BLOCK_CAKE, cell(1, 1), 3);
  EXPECT_EQ(record().hp, 7);
  EXPECT_GT(record().sprite->runningActionCount(), 0);
}

TEST_F(BigBlocksTest, ABreakThatChangesTheListStillTakesOnlyItsOwnRecordAway) {
  board();
  ASSERT_TRUE(big->Make_Big_Block(BLOCK_WHITE_CHOCOLATE_1, cell(0, 0), parent));
  ASSERT_TRUE(big->Make_Big_Block(BLOCK_PINK_BOX, cell(2, 0), parent));
  // One hit point left, so the single hit below breaks the bush and runs the hook in the middle of
  // the break.
  state().bigBlocks.at(1).hp = 1;
  // The weeds of a broken bush land where they like; here they take the white chocolate with them first.
  struct Weeds : testing::RecordingObstacles, testing::RecordingMissions {
    BoardState* state = nullptr;
    // Erasing the first record moves the bush from index 1 to 0, so an index or pointer kept from
    // before the hook no longer names it. The break has to find its record again.
    void bushBroken(Cell, engine::Vec2) override { state->bigBlocks.erase(state->bigBlocks.begin()); }
  } weeds;
  weeds.state = &state();
  // The new object takes the hook for both of its roles and works on the same two blocks, since
  // the records belong to the board state.
  big = std::make_unique<BoardBigBlocks>(*ctx, weeds, weeds);
  big->CrashBigBox_at_Point(BLOCK_PINK_BOX, cell(3, 1), 0);
  EXPECT_TRUE(state().bigBlocks.empty());
}

class CoversTest : public testing::ObstacleFixture {};

TEST_F(CoversTest, BoxComesOffALayerAHitAndOnlyTheLastFreesItsKey) {
  make({"p1"});
  put(cell(0, 0), BLOCK_MISSION_B, 0, COVER_BOX);
  engine::Node* block = state().cells[cell(0, 0)].sprite.get();
  for (const char* layer : {"BoxBottom", "BoxTop", "BoxLine", "BoxRibbon"}) {
    auto n = engine::Node::create();
    n->setName(layer);
    block->addChild(std::move(n));
  }
  // The bottom layer is not in this list: it stays on through these rounds, and the hit that
  // follows them frees the key.
  const char* order[] = {"BoxRibbon", "BoxLine", "BoxTop"};
  for (const char* layer : order) {
    state().boxHitMark[cell(0, 0)] = true;
    covers->CrashObject_Box(cell(0, 0));
    EXPECT_FALSE(state().boxHitMark[cell(0, 0)]);
    // A layer that is still leaving takes the next hit itself.
    covers->CrashObject_Box(cell(0, 0));
    seconds(0.6f);
    EXPECT_EQ(block->childByName(layer), nullptr) << layer;
    EXPECT_EQ(state().cells[cell(0, 0)].cover, COVER_BOX);
  }
  // Nothing is counted while the box holds. The last hit raises the 1After counter while the key
  // is in flight, and landing moves that one over to BreakBoxObject_1.
  EXPECT_EQ(counters.BreakBoxObject_1After, 0);
  covers->CrashObject_Box(cell(0, 0));
  EXPECT_EQ(state().cells[cell(0, 0)].kind, BLOCK_EMPTY);
  EXPECT_EQ(counters.BreakBoxObject_1After, 1);
  EXPECT_EQ(flights.count("fly 100"), 1);
  flights.land();
  EXPECT_EQ(counters.BreakBoxObject_1, 1);
  EXPECT_EQ(counters.BreakBoxObject_1After, 0);
  // Three rounds of two hits plus the final one make 7, so the hits absorbed by a leaving layer
  // are heard too.
  EXPECT_EQ(flights.count("sound sound/EFF_map_bl_remove2"), 7);  // every hit throws chips

  // A plain block in a box without layers only loses its cover.
  covers->CrashObject_Box(cell(1, 0));
  EXPECT_EQ(state().cells[cell(1, 0)].kind, 1);
}

}  // namespace
}  // namespace dorvy
