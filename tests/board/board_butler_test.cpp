/*
 * Runs the butler's basket delivery frame by frame on a board drawn in text, then checks the
 * counter that releases play once the deliveries before it are over. The fixture stands in for the
 * game on three sides: it fills the basket, records the specials made, and notes when the delivery
 * ended. Those fakes write into the fixture through back pointers, so a test sets the step and the
 * board first, builds the butler, and then starts it and advances frames.
 */
#include "board/board_butler.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/live_board_fixture.h"
#include "board/puzzle_play.h"

namespace dorvy {
namespace {

using testing::cell;

class BoardButlerTest : public testing::BoardFixture {
 protected:
  struct Made {
    Cell cell;
    ShapeCode shape;
  };
  std::vector<Made> made;
  int ended = 0;
  // Stays -1 until a delivery ends, which the timing test uses as its loop condition.
  int endedAt = -1;
  int now = 0;
  int step = 1;
  bool anyFree = true;
  std::unique_ptr<BoardContext> ctx;

  // Advances one frame at a time so that a callback fired inside a frame reads that frame's
  // number; `now` moves on only afterwards.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      steps(1);
      ++now;
    }
  }

  // A basket holding the step's items by name, as the game's picture does.
  static void fill(engine::Node* container, int step) {
    // Clearing first keeps a repeated fill from leaving two nodes named "basket".
    container->removeAllChildren();
    engine::Node* basket = container->addChild(engine::Node::create());
    basket->setName("basket");
    // The cap of 3 bounds the index into `kItems`; a step of 0 leaves the basket empty.
    for (int i = 0; i < step && i < 3; ++i) {
      auto item = engine::Node::create();
      item->setContentSize({100, 100});
      item->setName(BoardButler::kItems[static_cast<std::size_t>(i)]);
      basket->addChild(std::move(item));
    }
  }

  // The host's flow fills the basket for the test's step; the parts note the specials made; the stage notes when the
  // delivery ended and answers whether a free block is left.
  struct BasketFlow : HostFlow {
    BoardButlerTest* test = nullptr;
    int butlerStep() const override { return test->step; }
    void fillButlerBasket(engine::Node* container, int step) override { fill(container, step); }
  } basketFlow;
  struct SpecialParts : testing::RecordingServices {
    BoardButlerTest* test = nullptr;
    void makeSpecial(Cell c, ShapeCode s, Cell, int, bool, float, bool, bool) override { test->made.push_back({c, s}); }
  } parts;
  struct DeliveryStage : testing::RecordingStage {
    BoardButlerTest* test = nullptr;
    bool anyBonusCell() const override { return test->anyFree; }
    void deliveryEnded() override {
      ++test->ended;
      test->endedAt = test->now;
    }
  } stage;

  std::unique_ptr<BoardButler> butler() {
    // The callbacks dereference these pointers unchecked, so they are set before a butler exists.
    basketFlow.test = parts.test = stage.test = this;
    // The fixture owns the context so that it outlives the butler built on it. Another call
    // replaces it, so the previous butler must be gone by then.
    ctx = std::make_unique<BoardContext>(context({host, host, basketFlow}));
    return std::make_unique<BoardButler>(*ctx, parent, parts, stage);
  }
};

TEST_F(BoardButlerTest, EachStepFliesItsItemsToDistinctFreeBlocks) {
  struct Case {
    int step;
    std::vector<std::string> rows;
    std::vector<Cell> promised;  // cells a start booster already holds
    std::vector<ShapeCode> shapes;
  };
  // Step 3 offers three items, but too few free blocks means fewer specials: in "1S2S3" the middle
  // block is promised, which leaves two cells and so two shapes.
  const Case cases[] = {
      {1, {"12121", "21212"}, {}, {ShapeCode::Square}},
      {3, {"SS1S2"}, {}, {ShapeCode::Square, ShapeCode::RowOfFour}},
      {3, {"1S2S3"}, {cell(2, 0)}, {ShapeCode::Square, ShapeCode::RowOfFour}},
      {3, {"BpaH1"}, {}, {ShapeCode::Square}},  // specials, boxes and webs take no item
  };
  for (const Case& c : cases) {
    made.clear();
    ended = 0;
    draw(c.rows);
    state().prePlayCells = c.promised;
    step = c.step;
    auto b = butler();
    b->fnButlerApply();
    EXPECT_TRUE(counters.ButlerApply);
    run(60 * 4);
    // Stops the test on a mismatch, since the loop below indexes `c.shapes` by the position in
    // `made`.
    ASSERT_EQ(made.size(), c.shapes.size()) << c.rows[0];
    for (std::size_t i = 0; i < made.size(); ++i) {
      const ShapeCode s = made[i].shape;
      // The second item is a line of either direction.
      if (c.shapes[i] == ShapeCode::RowOfFour)
        EXPECT_TRUE(s == ShapeCode::RowOfFour || s == ShapeCode::ColumnOfFour);
      else
        EXPECT_EQ(s, c.shapes[i]);
      EXPECT_EQ(std::find(c.promised.begin(), c.promised.end(), made[i].cell), c.promised.end());
      for (std::size_t j = 0; j < i; ++j) EXPECT_NE(made[i].cell, made[j].cell);
    }
    EXPECT_EQ(ended, 1) << c.rows[0];
    EXPECT_FALSE(counters.ButlerApply);
  }
}

TEST_F(BoardButlerTest, AStepOneBasketEndsThePhaseShortlyAfterItsFishLeaves) {
  draw({"12121", "21212"});
  step = 1;
  auto b = butler();
  b->fnButlerApply();
  int flew = -1;
  for (int i = 0; i < 60 * 4 && endedAt < 0; ++i) {
    // Looked at before each frame, so `flew` is the first frame count at which the target is
    // visible.
    if (flew < 0 && b->targets().size() == 1) flew = now;
    run(1);
  }
  ASSERT_GE(flew, 0);
  // At 60 frames a second, 0.85 s is 51 frames; the tolerance of 2 absorbs rounding to whole
  // frames.
  EXPECT_NEAR(endedAt - flew, 51, 2);  // 0.25 s + 0.6 s
}

TEST_F(BoardButlerTest, ABoardWithoutAFreeBlockStartsPlayAtOnce) {
  draw({"12121"});
  // The stage's answer decides, not the drawing, which still holds plain blocks. No frame is run,
  // so the end must come within the call itself.
  anyFree = false;
  auto b = butler();
  b->fnButlerApply();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(counters.ButlerApply);
  EXPECT_EQ(b->basket(), nullptr);
}

class PrePlayPhaseTest : public testing::FaceFixture {};

TEST_F(PrePlayPhaseTest, PlayStartsOnceAfterTheLastDelivery) {
  makeFace();
  host.boardBusy = host.turnBusy = true;
  // Two deliveries are announced, so the first end returns false and changes nothing; the second
  // starts play, clears both busy flags and drops the promised cells.
  board->StartItem_Phase_Begin(2);  // the butler and the boosters
  board->state().prePlayCells = {cell(1, 1)};
  EXPECT_FALSE(board->StartItem_Action_End());
  EXPECT_FALSE(board->state().isPlaying);
  EXPECT_TRUE(host.boardBusy);
  EXPECT_TRUE(board->StartItem_Action_End());
  EXPECT_TRUE(board->state().isPlaying);
  EXPECT_FALSE(host.boardBusy || host.turnBusy);
  EXPECT_TRUE(board->state().prePlayCells.empty());
}

}  // namespace
}  // namespace dorvy
