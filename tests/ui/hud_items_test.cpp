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
    addFrame("tutorial_text_2.png");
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
