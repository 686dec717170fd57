/*
 * Drives a dynamite cake on a small drawn board and checks its stick masks, its counters and the
 * blast that follows the last stick. The fixture's make must run first: it draws the rows, builds
 * the object under test and stores the cake that the tests then hit. Each crash moves one stick
 * from standing to falling, and stepping the clock ends the fall. Once no stick is left the blast
 * reports into the fixture's two lists, while the turn flow counts how often the board settles.
 * The last test reads the stick looks directly, without a board.
 */
#include "board/objects/board_dynamite.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/counting_turn_flow.h"
#include "board/rules/dynamite.h"

namespace dorvy {
namespace {

using rules::HitKind;
using testing::cell;

class DynamiteTest : public testing::BoardFixture {
 protected:
  std::vector<std::pair<Cell, float>> removed;
  std::vector<std::pair<Cell, HitKind>> hits;
  // The parts as the dynamite sees them: removals and the hits that leave a block in place are noted.
  struct BlastParts : testing::RecordingServices {
    // Must be set before a hit arrives, since the overrides write through it; they only note the
    // cell and leave the board as it was.
    DynamiteTest* test = nullptr;
    void remove(Cell c, float delay) override { test->removed.emplace_back(c, delay); }
    void takeWeb(Cell c) override { test->hits.emplace_back(c, HitKind::TakeWeb); }
    void hitBox(Cell c) override { test->hits.emplace_back(c, HitKind::HitBox); }
    void hitStone(Cell c) override { test->hits.emplace_back(c, HitKind::StoneHit); }
  } parts;
  testing::CountingTurnFlow turn;
  std::unique_ptr<BoardContext> ctx;
  // Declared after the parts, the turn and the context it is built on, so it is destroyed before
  // them.
  std::unique_ptr<BoardDynamite> dynamite;

  // The cake covers (1, 0), (2, 0), (1, 1), (2, 1) of the drawn board.
  void make(const std::vector<std::string>& rows) {
    draw(rows);
    ctx = std::make_unique<BoardContext>(context());
    parts.test = this;
    dynamite = std::make_unique<BoardDynamite>(*ctx, parts, parts, parts, turn);
    BigBlockInfo b;
    b.kind = BLOCK_CAKE;
    b.hp = 8;
    b.coveredCells = {cell(1, 0), cell(2, 0), cell(1, 1), cell(2, 1)};
    // The midpoint of two opposite corner cells is the middle of the 2 x 2 square.
    b.position = (geometry.centre(cell(1, 0)) + geometry.centre(cell(2, 1))) * 0.5f;
    auto cake = engine::Node::create();
    cake->setContentSize({152, 150});
    b.sprite = parent->addChild(std::move(cake), 10);
    // The four covered cells share the cake's one sprite instead of having their own.
    for (Cell c : b.coveredCells) {
      state().cells[c] = BlockType{};
      state().cells[c].kind = BLOCK_CAKE;
      state().cells[c].sprite = b.sprite;
    }
    state().bigBlocks.push_back(b);
    // Init gets the element stored in the list, which cake() returns later, not the local b.
    dynamite->Init(state().bigBlocks.back());
  }
  // Valid only while the cake stands: the blast empties the list.
  BigBlockInfo& cake() { return state().bigBlocks.front(); }
  // Sticks are children named by their bit in decimal, so bit 8 is found as "8".
  engine::Node* stick(int bit) { return cake().sprite->childByName(std::to_string(bit)); }
};

TEST_F(DynamiteTest, ColoursKnockDownTheirOwnSticks) {
  make({"1..1", "1..1"});
  EXPECT_EQ(cake().sprite->childCount(), 8u);
  struct Hit {
    int colour;
    bool falls;
    int bit;  // the stick now falling
  };
  // Colour 1 owns two sticks, so its third hit finds none; no time passes between rows, so the
  // falling mask grows 8, 136, 137.
  const Hit table[] = {{1, true, 8}, {1, true, 128}, {1, false, 0}, {5, false, 0}, {4, true, 1}, {7, false, 0}};
  for (const Hit& h : table) {
    SCOPED_TRACE(h.colour);
    const std::uint8_t before = cake().sticks.falling;
    EXPECT_EQ(dynamite->Crash(cake(), h.colour), h.falls);
    if (h.falls) {
      EXPECT_EQ(cake().sticks.falling, before | h.bit);
    }
  }
  steps(40);  // the falls take 0.5 s
  EXPECT_EQ(cake().sticks.falling, 0);
  // 8 + 128 + 1 is 137, which leaves 0x76: five sticks.
  EXPECT_EQ(cake().sticks.standing, 0xff & ~(8 | 128 | 1));
  EXPECT_EQ(counters.BreakDynamiteCount, 3);
  ASSERT_TRUE(stick(8));
  EXPECT_EQ(stick(8)->anchorPoint(), (engine::Vec2{0.5f, 0}));
  EXPECT_FALSE(dynamite->IsBombing());
}

TEST_F(DynamiteTest, LastStickCountsDownThenTheWholeBoardIsHit) {
  make({"2..1a", "1..1"});
  state().cells[cell(3, 1)].kind = BLOCK_DROP_1;
  state().cells[cell(4, 1)].cover = COVER_WEB;
  random.seed(7);
  // Colour 0 takes a standing stick of whatever colour, so seven calls leave exactly one.
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(dynamite->Crash(cake(), 0));
  steps(40);
  EXPECT_EQ(counters.BreakDynamiteCount, 7);
  EXPECT_FALSE(dynamite->IsBombing());
  EXPECT_TRUE(dynamite->Crash(cake(), 0));
  EXPECT_FALSE(dynamite->Crash(cake(), 0));  // nothing left standing
  // The alarm starts with the hit itself, before the last stick has finished falling.
  EXPECT_TRUE(dynamite->IsBombing());
  steps(40);
  EXPECT_EQ(counters.BreakDynamiteCount, 7);  // the last stick counts with the removal
  EXPECT_TRUE(removed.empty());
  steps(60);  // one second after the alarm
  EXPECT_EQ(host.count("sound sound/Dynamite_Bomb"), 1);
  EXPECT_EQ(counters.BreakDynamiteCount, 8);
  EXPECT_TRUE(state().bigBlocks.empty());
  EXPECT_FALSE(dynamite->IsBombing());
  for (Cell c : {cell(1, 0), cell(2, 0), cell(1, 1), cell(2, 1)}) EXPECT_EQ(state().cells[c].kind, BLOCK_EMPTY);
  // The wave: the blocks are removed, the nearest first; the web comes off and the drop item stays.
  std::vector<Cell> blocks;
  // Only the three plain blocks outside the cake are picked out, so other removals do not disturb
  // the count.
  for (auto& [c, delay] : removed)
    if (c == cell(0, 0) || c == cell(3, 0) || c == cell(0, 1)) blocks.push_back(c);
  EXPECT_EQ(blocks.size(), 3u);
  for (auto& [c, delay] : removed) EXPECT_NE(c, cell(3, 1));
  EXPECT_NE(std::find(hits.begin(), hits.end(), std::pair{cell(4, 1), HitKind::TakeWeb}), hits.end());
  // The board stays busy while the wave runs; the end is reported and the turn settled once,
  // later.
  EXPECT_TRUE(state().colourBombBusy);
  steps(75);
  EXPECT_EQ(parts.count("colourBombEnd"), 1);
  EXPECT_EQ(turn.settles, 1);
}

TEST(DynamiteSticks, PlacesAndPictures) {
  const rules::StickLook lowLeft = rules::stickLook(8);
  EXPECT_EQ(lowLeft.colour, 1);
  EXPECT_EQ(lowLeft.standing, "block_special_cake_01.png");
  EXPECT_EQ(lowLeft.fallen, "block_special_cake_02.png");
  EXPECT_FLOAT_EQ(lowLeft.offset.x, -39.5f);
  EXPECT_FLOAT_EQ(lowLeft.offset.y, -22.5f);
  EXPECT_EQ(lowLeft.z, 5);
  const rules::StickLook upRight = rules::stickLook(16);
  EXPECT_EQ(upRight.colour, 4);
  EXPECT_EQ(upRight.standing, "block_special_cake_07.png");
  EXPECT_FLOAT_EQ(upRight.offset.y, 6);
  // The depths checked fit 8 minus the bit's index: bit 1 gives 8, bit 8 gives 5, bit 128 gives 1.
  EXPECT_EQ(rules::stickLook(1).z, 8);
  EXPECT_EQ(rules::stickLook(128).z, 1);
}

}  // namespace
}  // namespace dorvy
