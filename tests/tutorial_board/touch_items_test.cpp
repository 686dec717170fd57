// The in-game items on the demonstration board, chosen and aimed by touch: the touch that begins on a block makes
// it the item's target, the touch that ends starts the item there and locks the board until its impact. The
// board's host hears that no item is chosen any more and of the use; the player's stock is never asked for.
// Also the drag's hold on its selection: kept toward the edge, dropped at a block that cannot move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "level/map_parser.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/tuto_board_fixture.h"

namespace dorvy {
namespace {

using testing::cell;

// The board's host, recording what the board tells it of items and stock.
class ItemHost : public TutoHud, public TutoPlayer, public HostFlow {
 public:
  std::vector<std::string> calls;
  int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

  void clearItemSelection() override { calls.emplace_back("no item"); }
  void changeStock(int item, int delta) override {
    calls.push_back("stock " + std::to_string(item) + " " + std::to_string(delta));
  }
  void lessonItemUsed(int item) override { calls.push_back("used " + std::to_string(item)); }
};

class TouchItemsTest : public testing::TutoBoardFixture {
 protected:
  // A full 9 x 9 field of four colours with no line and no square, and no spawn point: what goes stays empty.
  void SetUp() override {
    TutoBoardFixture::SetUp();
    board = fourColourBoard(host, maps);
    host.calls.clear();
  }
  void rebuild() {
    board->ClearMap();
    board->Remake_Game();
    steps(90);
    host.calls.clear();
  }
  void run(float seconds) { steps(static_cast<int>(std::lround(seconds * 60))); }
  // A touch on a cell that ends where it began (the board stands untransformed: world and board space agree).
  bool touchBegins(Cell c) { return board->TouchBegin_CheckPuzzle(board->cellCentre(c)); }
  void touchEnds(Cell c) { board->TouchEnd_CheckPuzzle(board->cellCentre(c)); }
  int blocksOf(int kind) const {
    int n = 0;
    forEachCell([&](Cell c) { n += board->state().cells[c].kind == kind; });
    return n;
  }
  int useCount(int item) const {
    const BoardCounters& k = board->counters();
    return item == 1 ? k.UseItemCount_1 : item == 2 ? k.UseItemCount_2 : k.UseItemCount_3;
  }

  CMapParser maps;
  ItemHost host;
  PuzzlePlaytuto* board = nullptr;
};

TEST_F(TouchItemsTest, EachItemLandsOnTheTouchedCellAfterItsDelayAndSpendsNoStock) {
  struct Case {
    int item;
    Cell at;
    float impact;  // seconds from the touch's end
  };
  const Case cases[] = {{1, {4, 4}, 2.6f}, {2, {3, 5}, 2.0f}, {3, {5, 2}, 1.9f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item));
    rebuild();
    BoardState& s = board->state();
    const int colour = s.cells[c.at].kind;
    const engine::Node* target = s.cells[c.at].sprite.get();
    const engine::Node* beside = s.cells[c.at.offset(1, 0)].sprite.get();
    board->Use_Item_Mode_Change(c.item);

    ASSERT_TRUE(touchBegins(c.at));
    // The target is no selection: a drag of the same touch swaps nothing.
    board->TouchMove_CheckPuzzle(board->cellCentre(c.at) + engine::Vec2{40, 0});
    EXPECT_EQ(s.cells[c.at.offset(1, 0)].sprite.get(), beside);
    touchEnds(c.at);
    EXPECT_TRUE(board->records().TouchLock);
    EXPECT_EQ(host.count("no item"), 1);
    EXPECT_EQ(board->counters().UseItemIndex, c.item);  // the board's own choice stays

    // Until the impact the block stands and every touch is refused.
    run(c.impact - 0.1f);
    EXPECT_EQ(s.cells[c.at].sprite.get(), target);
    EXPECT_EQ(useCount(c.item), 0);
    EXPECT_FALSE(touchBegins(cell(0, 8)));
    EXPECT_FALSE(board->TouchMove_CheckPuzzle(board->cellCentre(cell(0, 8))));

    run(0.2f);
    EXPECT_EQ(useCount(c.item), 1);
    EXPECT_FALSE(board->records().TouchLock);
    EXPECT_EQ(host.count("used " + std::to_string(c.item)), 1);
    auto emptied = [&](int dx, int dy) { return !s.cells[c.at.offset(dx, dy)].hasBlock(); };
    switch (c.item) {
      case 1:  // one cell hit; the blocks above fall once the refill starts, and the column's top stays empty
        EXPECT_TRUE(emptied(0, 0));
        EXPECT_FALSE(emptied(1, 0) || emptied(0, 1) || emptied(-1, 0) || emptied(0, -1));
        run(4);
        EXPECT_EQ(s.cells[cell(c.at.x, 8)].kind, BLOCK_EMPTY);
        EXPECT_EQ(s.cells[cell(c.at.x, 7)].kind, (c.at.x + 2 * 8) % 4 + 1);
        break;
      case 2:  // its row at once, its column 0.3 s later
        EXPECT_TRUE(emptied(0, 0) && emptied(1, 0) && emptied(-1, 0));
        EXPECT_FALSE(emptied(0, 1) || emptied(0, -1));
        run(0.25f);
        EXPECT_TRUE(emptied(0, 1) && emptied(0, -1));
        break;
      default:  // every block of the target's colour, after the colour bomb's flights
        run(4);
        EXPECT_EQ(blocksOf(colour), 0);
        EXPECT_GT(blocksOf(colour % 4 + 1), 0);
        break;
    }
    for (const std::string& call : host.calls) EXPECT_NE(call.rfind("stock", 0), 0u) << call;
    board->Use_Item_Mode_Change(0);
  }
}

TEST_F(TouchItemsTest, ChoosingAnItemDarkensTheBoardAndNoItemLightensIt) {
  board->Use_Item_Mode_Change(2);
  engine::Node* back = board->childByName("tag_back");
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->isVisible());
  run(0.3f);
  EXPECT_TRUE(back->isVisible());
  EXPECT_EQ(back->opacity(), 180);
  EXPECT_LT(back->localZOrder(), board->blockLayer()->localZOrder());
  board->Use_Item_Mode_Change(0);
  run(0.3f);
  EXPECT_FALSE(back->isVisible());
  // Lightening a board that is already light leaves it alone.
  board->Use_Item_Mode_Change(0);
  EXPECT_FALSE(back->isVisible());
  EXPECT_EQ(back->runningActionCount(), 0);
}

TEST_F(TouchItemsTest, ItemThreeOnACoveredBlockIsATapAndAnItemAboveThreeSelectsNothing) {
  BoardState& s = board->state();
  const Cell at = cell(4, 4);
  s.cells[at].cover = COVER_WEB;
  const int colour = s.cells[at].kind, before = blocksOf(colour);
  board->Use_Item_Mode_Change(3);
  ASSERT_TRUE(touchBegins(at));
  touchEnds(at);
  EXPECT_FALSE(board->records().TouchLock);
  EXPECT_EQ(host.count("no item"), 1);
  EXPECT_EQ(board->records().LastTapPos, at);
  run(3);
  EXPECT_EQ(board->counters().UseItemCount_3, 0);
  EXPECT_EQ(blocksOf(colour), before);
  EXPECT_TRUE(s.cells[at].hasBlock());
  EXPECT_EQ(s.cells[at].cover, COVER_WEB);

  // No item 4: the touch is taken, nothing is selected or aimed at, and its end is no tap.
  host.calls.clear();
  board->Use_Item_Mode_Change(4);
  const Cell other = cell(2, 2);
  const engine::Node* beside = s.cells[cell(3, 2)].sprite.get();
  ASSERT_TRUE(touchBegins(other));
  EXPECT_EQ(board->records().SelectPos, kNoCell);
  EXPECT_FALSE(board->records().SelectSprite);
  EXPECT_FALSE(board->records().ItemTargetSprite);
  board->TouchMove_CheckPuzzle(board->cellCentre(other) + engine::Vec2{40, 0});
  EXPECT_EQ(s.cells[cell(3, 2)].sprite.get(), beside);
  touchEnds(other);
  EXPECT_FALSE(board->records().TouchLock);
  EXPECT_EQ(host.count("no item"), 1);
  EXPECT_EQ(board->records().LastTapPos, at);
}

TEST_F(TouchItemsTest, ADragKeepsItsSelectionTowardTheEdgeAndDropsItAtABlockThatCannotMove) {
  BoardState& s = board->state();
  auto dragBy = [&](Cell c, engine::Vec2 by) { board->TouchMove_CheckPuzzle(board->cellCentre(c) + by); };

  // Left of column 0 there is no cell: the selection stays and the same touch still swaps up.
  const engine::Node* corner = s.cells[cell(0, 0)].sprite.get();
  ASSERT_TRUE(touchBegins(cell(0, 0)));
  dragBy(cell(0, 0), {-40, 0});
  EXPECT_EQ(s.cells[cell(0, 0)].sprite.get(), corner);
  dragBy(cell(0, 0), {0, 40});
  EXPECT_EQ(s.cells[cell(0, 1)].sprite.get(), corner);
  touchEnds(cell(0, 0));
  run(2);  // the swap matched nothing and slides back

  // A web on the neighbour: the drag drops the selection, and a later drag of the same touch does nothing.
  s.cells[cell(5, 4)].cover = COVER_WEB;
  const engine::Node* mine = s.cells[cell(4, 4)].sprite.get();
  ASSERT_TRUE(touchBegins(cell(4, 4)));
  dragBy(cell(4, 4), {40, 0});
  EXPECT_EQ(board->records().SelectPos, kNoCell);
  dragBy(cell(4, 4), {0, 40});
  EXPECT_EQ(s.cells[cell(4, 4)].sprite.get(), mine);
  touchEnds(cell(4, 4));

  // A pet snack moves like a block.
  s.cells[cell(2, 2)].kind = BLOCK_PET_SNACK;
  const engine::Node* snack = s.cells[cell(2, 2)].sprite.get();
  ASSERT_TRUE(touchBegins(cell(2, 2)));
  dragBy(cell(2, 2), {40, 0});
  EXPECT_EQ(s.cells[cell(3, 2)].sprite.get(), snack);
  EXPECT_EQ(s.cells[cell(3, 2)].kind, BLOCK_PET_SNACK);
}

}  // namespace
}  // namespace dorvy
