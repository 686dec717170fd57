/*
 * Makes specials directly through the maker on a one-row board and checks the cell record, score
 * and recorded service calls left behind. The fixture draws the row first, then builds the context
 * and the maker from it, so each test starts with four plain blocks of kinds 1 to 4.
 */
#include "board/special_maker.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"

namespace dorvy {
namespace {

using testing::cell;

class SpecialMakerTest : public testing::BoardFixture {
 protected:
  // Declared before the maker, which is built from it, so that it is destroyed after the maker.
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<SpecialMaker> maker;

  void SetUp() override {
    BoardFixture::SetUp();
    draw({"1234"});
    ctx = std::make_unique<BoardContext>(context());
    maker = std::make_unique<SpecialMaker>(*ctx, services, services, services);
  }
};

TEST_F(SpecialMakerTest, KeepsTheColourSwapsThePictureAndScores) {
  // A handle rather than a raw pointer, so it can still be tested once the node is gone.
  engine::Handle<engine::Node> old = state().cells[cell(1, 0)].sprite;
  maker->Make_SpecialBlockInfo(cell(1, 0), ShapeCode::Cross, cell(1, 0), 0, false, 0, true);
  const BlockType& b = state().cells[cell(1, 0)];
  // The row "1234" puts kind 2 at x = 1, and the new bomb keeps it.
  EXPECT_EQ(b.kind, 2);
  EXPECT_EQ(b.special, SPECIAL_BOMB);
  EXPECT_NE(b.sprite, old);
  EXPECT_EQ(counters.Score, 100);
  EXPECT_EQ(services.collected, std::vector<Cell>{cell(1, 0)});
  EXPECT_EQ(host.count("sound sound/Special"), 1);
  steps(10);
  EXPECT_FALSE(old);  // the old picture shrinks and goes
}

TEST_F(SpecialMakerTest, TheNoPositionPairCollectsNothingAndKeepsThePlace) {
  const engine::Vec2 at = state().cells[cell(2, 0)].sprite->position();
  maker->Make_SpecialBlockInfo(cell(2, 0), ShapeCode::RowOfFour, SpecialMaker::kNoPosition, 0, true, 0, true, true);
  EXPECT_TRUE(services.collected.empty());
  EXPECT_EQ(state().cells[cell(2, 0)].sprite->position(), at);
  EXPECT_EQ(counters.Score, 200);  // a line made in the ending
}

TEST_F(SpecialMakerTest, SingleSpecialSwapsMarkTheNewSpecialToSkipOnce) {
  state().singleSpecialSwap = true;
  maker->Make_SpecialBlockInfo(cell(0, 0), ShapeCode::Square, cell(0, 0), 0, false, 0, false);
  EXPECT_TRUE(state().cells[cell(0, 0)].skipOnce);
  EXPECT_EQ(state().cells[cell(0, 0)].special, SPECIAL_FISH);
  // An unknown shape changes nothing but the flag.
  state().singleSpecialSwap = false;
  maker->Make_SpecialBlockInfo(cell(3, 0), ShapeCode::Three, cell(3, 0), 0, false, 0, false);
  EXPECT_EQ(state().cells[cell(3, 0)].special, SPECIAL_NONE);
  // Still the 50 of the square alone: the unknown shape scored nothing.
  EXPECT_EQ(counters.Score, 50);
}

}  // namespace
}  // namespace dorvy
