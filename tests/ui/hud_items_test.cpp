// The in-game item bar: the selection goes to the board, and the hint asks for a cell while an item waits, except
// during the tutorials that introduce the items.
#include <gtest/gtest.h>

#include "board/puzzle_play.h"
#include "engine/text/label.h"
#include "hud_fixture.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_tutorial_guide.h"

namespace dorvy {
namespace {

class HudItemBarTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    addFrame("tutorial_text_2.png", 680, 100);  // the plate at its drawn size
    start();
    board_ = GameManager::_sm_SharedGameManager->getPuzzlePlay();
    ASSERT_NE(board_, nullptr);
    ASSERT_NE(hud_->itemUseLabel(), nullptr);
  }
  PuzzlePlay* board_ = nullptr;
};

TEST_F(HudItemBarTest, ASelectedItemShowsTheHintUntilItIsCleared) {
  for (int item : {1, 2, 3}) {
    hud_->setting_ItemUse(item);
    EXPECT_EQ(board_->getUseItemIndex(), item);
    EXPECT_EQ(hud_->itemSelected(), item);
    EXPECT_TRUE(hud_->itemUseLabel()->isVisible());
    EXPECT_EQ(hud_->itemUseLabel()->string(), GameManager::_sm_SharedGameManager->getText_at_Index(80));
  }
  hud_->setting_ItemUse(0);
  EXPECT_EQ(board_->getUseItemIndex(), 0);
  EXPECT_EQ(hud_->itemSelected(), 0);
  EXPECT_FALSE(hud_->itemUseLabel()->isVisible());
  // A code that is no item reaches the board only.
  hud_->setting_ItemUse(4);
  EXPECT_EQ(board_->getUseItemIndex(), 4);
  EXPECT_EQ(hud_->itemSelected(), 0);
  EXPECT_FALSE(hud_->itemUseLabel()->isVisible());
}

// The hint's text box lies on its plate, right of the finger's divider (x 150 of 680) and clear of the rounded
// ends, so that a long text (German runs to two lines) wraps or shrinks there instead of running off the screen.
TEST_F(HudItemBarTest, TheHintsTextBoxLiesOnItsPlate) {
  engine::Label* label = hud_->itemUseLabel();
  const engine::Node* plate = label->children().empty() ? nullptr : label->children().front();
  ASSERT_NE(plate, nullptr);
  const engine::Size box = label->contentSize(), size = plate->contentSize();
  ASSERT_EQ(size.width, 680);
  const float left = plate->position().x - size.width / 2, bottom = plate->position().y - size.height / 2;
  EXPECT_GE(0.0f, left + 150) << "the box starts over the finger";
  EXPECT_LE(box.width, left + size.width - 20) << "the box runs past the plate's right end";
  EXPECT_GE(0.0f, bottom + 5);
  EXPECT_LE(box.height, bottom + size.height - 5);
}

// While the guide of a stage that introduces an item is up, the guide speaks; without it the hint comes, also
// with the tutorial step of 100 that a stage won earlier in the run leaves on the board.
TEST_F(HudItemBarTest, TheItemTutorialsKeepTheirOwnHint) {
  UITutorialGuide* guide = ui_->getUITutorialGuide();
  ASSERT_NE(guide, nullptr);
  board_->setTutoIndex(100);
  for (int stage : {9, 10, 11}) {
    SCOPED_TRACE(stage);
    board_->setMapIndex(stage);
    guide->setVisible(true);
    hud_->setting_ItemUse(2);
    EXPECT_EQ(board_->getUseItemIndex(), 2);
    EXPECT_EQ(hud_->itemSelected(), 0);
    EXPECT_FALSE(hud_->itemUseLabel()->isVisible());
    guide->setVisible(false);
    hud_->setting_ItemUse(2);
    EXPECT_EQ(hud_->itemSelected(), 2);
    EXPECT_TRUE(hud_->itemUseLabel()->isVisible());
    hud_->setting_ItemUse(0);
  }
  board_->setMapIndex(12);
  guide->setVisible(true);
  hud_->setting_ItemUse(2);
  EXPECT_TRUE(hud_->itemUseLabel()->isVisible());
  guide->setVisible(false);
}

}  // namespace
}  // namespace dorvy
