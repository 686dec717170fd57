// The window manager: touches under the lock, and the back key on the title, the result and during play.
#include <gtest/gtest.h>

#include "board/puzzle_play.h"
#include "engine/input.h"
#include "hud_fixture.h"
#include "ui/windows/ui_result_wnd.h"
#include "ui/windows/ui_simple_windows.h"

namespace dorvy {
namespace {

class UIManagerTest : public HudTest {
 protected:
  void back() {
    manager_->onKeyPressed(engine::Key::Back);
    manager_->onKeyReleased(engine::Key::Back);
    steps(1);
  }
};

TEST_F(UIManagerTest, TouchesAreClaimedUnlessLocked) {
  start();
  engine::Touch touch;
  EXPECT_TRUE(ui_->onTouchBegan(touch));  // nothing open: claimed, not swallowed
  ui_->setUITouch_Lock(true);
  EXPECT_FALSE(ui_->onTouchBegan(touch));
  ui_->setUITouch_Lock(false);
  EXPECT_FALSE(ui_->getPossible_ChildUIOpen());
  ui_->getUIOptions()->setVisible(true);
  EXPECT_TRUE(ui_->getPossible_ChildUIOpen());
  EXPECT_TRUE(ui_->IsPopupVisible());
}

// The in-game options open only during play: not under the title, not over a result, won or still counting.
TEST_F(UIManagerTest, BackKeyOpensTheOptionsOnlyDuringPlay) {
  start();
  PuzzlePlay* board = manager_->getPuzzlePlay();
  UIResultWnd* result = ui_->getUIResult();
  UIOptions* options = ui_->getUIOptions();
  board->setMapIndex(5);

  // Under the title: the HUD is blank and its start button hidden.
  hud_->setting_Mode(UIMainHud::kModeBlank);
  back();
  EXPECT_FALSE(options->isVisible());
  ui_->getUIExitGame()->setVisible(false);

  // A result that does not take input yet: the key is taken and nothing opens.
  hud_->setting_Mode(UIMainHud::kModeStageOver);
  result->setVisible(true);
  result->setUITouchAble(false);
  back();
  EXPECT_FALSE(options->isVisible());
  EXPECT_FALSE(ui_->getUIExitGame()->isVisible());
  EXPECT_TRUE(result->isVisible());

  // A won result that takes input: Next, which carries the event progress home.
  const int nexts = result->nextCount();
  result->setUITouchAble(true);
  back();
  EXPECT_EQ(result->nextCount(), nexts + 1);
  EXPECT_FALSE(options->isVisible());

  // Play: the options open, and the next press closes them.
  result->setVisible(false);
  board->setVisible(true);
  hud_->setting_Mode(UIMainHud::kModeBoardBuilt);
  back();
  EXPECT_TRUE(options->isVisible());
  back();
  EXPECT_FALSE(options->isVisible());
}

TEST_F(UIManagerTest, CeilingGaugeWaitsForTheHud) {
  start();
  hud_->setVisible(false);
  ui_->fnHomeUICeilingGageSetting(true);
  seconds(2.5f);
  EXPECT_GT(ui_->runningActionCount(), 0);  // still retrying
  hud_->setVisible(true);
  seconds(1.1f);
  EXPECT_EQ(ui_->runningActionCount(), 0);
}

// The back-cut show takes no touches while it runs and gives them back when its iris has opened again.
TEST_F(UIManagerTest, BackCutShowHoldsTouchesUntilItEnds) {
  start();
  engine::Touch touch;
  ui_->PlayBackCutAction();
  EXPECT_TRUE(ui_->backCutRunning());
  EXPECT_FALSE(ui_->onTouchBegan(touch));
  seconds(0.5f);
  EXPECT_TRUE(ui_->backCutRunning());
  ui_->PlayBackCutAction();  // again mid-show: starts over, still one cover pair
  seconds(1.2f);
  EXPECT_FALSE(ui_->backCutRunning());
  EXPECT_TRUE(ui_->onTouchBegan(touch));
}

}  // namespace
}  // namespace dorvy
