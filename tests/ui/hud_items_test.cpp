// The in-game item bar: the selection goes to the board, and the hint asks for a cell while an item waits, except
// during the tutorials that introduce the items.
#include <gtest/gtest.h>

#include "board/puzzle_play.h"
#include "engine/text/label.h"
#include "hud_fixture.h"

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

TEST_F(HudItemBarTest, TheItemTutorialsKeepTheirOwnHint) {
  board_->setTutoIndex(1);
  for (int stage : {9, 10, 11}) {
    board_->setMapIndex(stage);
    hud_->setting_ItemUse(2);
    EXPECT_EQ(board_->getUseItemIndex(), 2);
    EXPECT_EQ(hud_->itemSelected(), 0) << stage;
    EXPECT_FALSE(hud_->itemUseLabel()->isVisible());
  }
  board_->setMapIndex(12);
  hud_->setting_ItemUse(2);
  EXPECT_TRUE(hud_->itemUseLabel()->isVisible());
}

}  // namespace
}  // namespace dorvy
