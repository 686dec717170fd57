/*
 * Runs the tutorial hooks over small drawn boards and checks the cells they light, the free item
 * they grant and the arrows they clear. A test draws its board, builds the hooks through the
 * fixture, then reads the effects from the board state, host, stage and parent node.
 */
#include "board/board_tutorial_hooks.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "engine/settings.h"

namespace dorvy {
namespace {

using testing::cell;

class TutorialHooksTest : public testing::BoardFixture {
 protected:
  std::vector<std::pair<int, Cell>> used;
  // The parts note the items spent; the stage keeps the lesson's item target.
  struct ItemParts : testing::RecordingServices {
    TutorialHooksTest* test = nullptr;
    void useItem(int item, Cell c) override { test->used.push_back({item, c}); }
  } parts;
  testing::RecordingStage stage;
  std::unique_ptr<BoardContext> ctx;

  // Sets the back pointer first, since useItem writes through it and it starts out null. A second
  // call destroys the context given to earlier hooks.
  std::unique_ptr<BoardTutorialHooks> hooks() {
    parts.test = this;
    ctx = std::make_unique<BoardContext>(context());
    return std::make_unique<BoardTutorialHooks>(*ctx, parts, stage);
  }
};

TEST_F(TutorialHooksTest, TheFirstStagesLightTheirCellsOnTheBoardOnly) {
  // Stage 1's cells lie in rows 4 to 6; this board stops at row 4.
  std::vector<std::string> rows(5, "111111111");
  draw(rows);
  auto t = hooks();
  t->setting_tuto_block_bright(1);
  EXPECT_EQ(t->highlightCount(), 3u);  // (3, 4), (4, 4), (6, 4)
  t->setting_tuto_block_bright(6);
  EXPECT_EQ(t->highlightCount(), 0u);
  t->setting_tuto_block_bright(5);
  EXPECT_EQ(t->highlightCount(), 2u);
  t->setting_tuto_block_bright_Off();
  EXPECT_EQ(t->highlightCount(), 0u);
}

TEST_F(TutorialHooksTest, AFreeTutorialItemIsGivenOnlyTheFirstTime) {
  draw({"123", "231"});
  // A flag left in the shared settings would make the first use here count as a repeat.
  engine::Settings::get().erase("boolItemGive2");
  auto t = hooks();
  for (int i = 0; i < 2; ++i) {
    // Cleared each round, so the second use must set it again although it adds no stock.
    state().freeItemUse = false;
    t->use_tutorial_Item(2, cell(1, 1));
    EXPECT_TRUE(state().freeItemUse);
    EXPECT_TRUE(state().itemBusy);
    EXPECT_TRUE(host.boardBusy && host.turnBusy);
  }
  EXPECT_EQ(stage.itemTarget, cell(1, 1));
  ASSERT_EQ(used.size(), 2u);
  EXPECT_EQ(used[1], std::make_pair(2, cell(1, 1)));
  ASSERT_EQ(host.stockChanges.size(), 1u);
  EXPECT_EQ(host.stockChanges[0], std::make_pair(2, 1));
  EXPECT_TRUE(engine::Settings::get().getBool("boolItemGive2"));
}

TEST_F(TutorialHooksTest, ThePressRemovesEveryArrow) {
  draw({"123"});
  auto t = hooks();
  engine::Node* a = parent->addChild(engine::Node::create());
  engine::Node* b = parent->addChild(engine::Node::create());
  t->addArrow(a);
  t->addArrow(b);
  t->setArrowStep(2);
  // Taken with both arrows attached, so other children of the parent do not affect the difference
  // of 2.
  const std::size_t before = parent->childCount();
  t->Remove_Arrow_Effect();
  EXPECT_EQ(parent->childCount(), before - 2);
  EXPECT_EQ(t->arrowStep(), 0);
}

}  // namespace
}  // namespace dorvy
