/*
 * Checks how level codes become block records and sprites: the kind, special and hit points
 * stored, the sprite's place and scale, and the hint, delay, flip and blink that go with it. Each
 * test calls MakeBlockSprite on a fixture board, then reads the returned record or the board
 * state, stepping time where the result comes later.
 */
#include "board/block_factory.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "engine/sprite.h"

namespace dorvy {
namespace {

using testing::cell;

// One recorder fills all three service parameters of the factory, so a test sees what the factory
// hands on. Members are destroyed in reverse order: the factory goes before the context and
// recorder it was built from.
class BlockFactoryTest : public testing::BoardFixture {
 protected:
  std::vector<int> bigBlocks;
  struct BigBlockParts : testing::RecordingServices {
    std::vector<int>* bigBlocks = nullptr;
    void makeBigBlock(int kind, Cell, engine::Node*) override { bigBlocks->push_back(kind); }
  } parts;
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<BlockFactory> factory;

  void SetUp() override {
    BoardFixture::SetUp();
    draw({"........."});
    state().colourCount = 4;
    ctx = std::make_unique<BoardContext>(context());
    parts.bigBlocks = &bigBlocks;
    factory = std::make_unique<BlockFactory>(*ctx, parts, parts, parts);
  }
};

TEST_F(BlockFactoryTest, FillsTheRecordAndPlacesTheSprite) {
  BlockType* b = factory->MakeBlockSprite(cell(2, 3), 62, parent, false);
  ASSERT_TRUE(b && b->sprite);
  EXPECT_EQ(b->kind, 3);
  EXPECT_EQ(b->special, SPECIAL_LINE_HORIZONTAL);
  EXPECT_EQ(b->sprite->position(), geometry.centre(cell(2, 3)));
  EXPECT_FLOAT_EQ(b->sprite->scaleX(), 0.5f);

  BlockType* stone = factory->MakeBlockSprite(cell(0, 0), 12, parent, false);
  EXPECT_EQ(stone->kind, BLOCK_STONE);
  EXPECT_EQ(stone->hp, 3);
  EXPECT_FLOAT_EQ(stone->sprite->scaleX(), 1.0f);

  // A big block is handed to the service with its kind; the recorder builds nothing, so only the
  // kind is checked.
  factory->MakeBlockSprite(cell(4, 4), 164, parent, false);
  EXPECT_EQ(bigBlocks, std::vector<int>{BLOCK_STRONG_BOX});
}

TEST_F(BlockFactoryTest, RecolouringAHintedBlockStopsTheHintAndReplacesTheSprite) {
  BlockType* b = factory->MakeBlockSprite(cell(1, 1), 2, parent, false);
  engine::Handle<engine::Node> old = b->sprite;
  factory->MakeBlockSprite(cell(1, 1), 3, parent, false);
  EXPECT_EQ(parts.count("stopHint"), 1);
  // Removal is not immediate: the handle turns false only once the old sprite is freed.
  steps(1);
  EXPECT_FALSE(old);  // removed and freed at the end of the step
  EXPECT_EQ(state().cells[cell(1, 1)].kind, 3);
}

TEST_F(BlockFactoryTest, StaggeredCellsAppearByTheirPosition) {
  BlockType* corner = factory->MakeBlockSprite(cell(0, 0), 1, parent, true);
  BlockType* far = factory->MakeBlockSprite(cell(8, 10), 1, parent, true);
  engine::Handle<engine::Node> a = corner->sprite;
  engine::Handle<engine::Node> b = far->sprite;
  EXPECT_FALSE(a->isVisible());
  steps(4);  // 0.04 s: the far cell shows
  EXPECT_TRUE(b->isVisible());
  EXPECT_FALSE(a->isVisible());
  steps(50);  // 0.84 s from the start
  EXPECT_TRUE(a->isVisible());
}

TEST_F(BlockFactoryTest, MagicHatsFaceAwayFromTheMiddle) {
  factory->MakeBlockSprite(cell(4, 2), CODE_MAGIC_HAT, parent, false);
  factory->MakeBlockSprite(cell(5, 2), CODE_MAGIC_HAT, parent, false);
  EXPECT_EQ(state().cells[cell(4, 2)].hp, 3);
  // The name ends in row then column: cell (4, 2) gives 24.
  EXPECT_TRUE(parent->childByName("Name_MagicHat_Dummy_24"));
  auto* left = dynamic_cast<engine::Sprite*>(state().cells[cell(4, 2)].sprite.get());
  auto* right = dynamic_cast<engine::Sprite*>(state().cells[cell(5, 2)].sprite.get());
  ASSERT_TRUE(left && right);
  EXPECT_NE(left->isFlippedX(), right->isFlippedX());
}

TEST_F(BlockFactoryTest, ArmedBombsBlinkOnArrival) {
  BlockType* b = factory->MakeBlockSprite(cell(3, 3), 70, parent, false);
  EXPECT_FALSE(b->sprite->hasAction(123321));
  // Code 70 arrives unarmed, so the special is changed by hand and the arrival action run again;
  // the blink is found by its action tag.
  b->special = SPECIAL_BOMB_ARMED;
  factory->Make_Block_Action(cell(3, 3));
  EXPECT_TRUE(b->sprite->hasAction(123321));
}

}  // namespace
}  // namespace dorvy
