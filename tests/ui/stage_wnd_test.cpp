// The stage list: an empty, visible node in the game; built, twelve rows bound four stages each, stars and states
// from the save, and rows that move along as the list scrolls.
#include "ui/windows/ui_stage_wnd.h"

#include <gtest/gtest.h>

#include "engine/settings.h"
#include "hud_fixture.h"

namespace dorvy {
namespace {

// Adds the list's frames on top of what the HUD fixture sets up; each test calls start() itself,
// so it can change the settings beforehand.
class StageWndTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    for (const char* frame : {"stage_03.png", "stage_02.png", "stage_star_02.png"}) addFrame(frame);
  }
};

TEST_F(StageWndTest, TheGameLeavesItEmptyAndVisible) {
  start();
  UIStageWnd* list = ui_->getUIStageWnd();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->childCount(), 0u);
  EXPECT_FALSE(list->built());
  // Being visible is not enough to count as an open window: the empty list must not be reported as
  // one.
  EXPECT_FALSE(ui_->getPossible_ChildUIOpen());
}

TEST_F(StageWndTest, RowsShowTheSaveAndFollowTheScroll) {
  // One digit per stage, holding its stars. Stages 4 and 5 both have 0, yet only stage 4, the
  // first one not cleared, is open.
  engine::Settings::get().setText("UserData", "32100");  // stages 1-3 cleared, 4 current
  start();
  UIStageWnd* list = ui_->getUIStageWnd();
  list->initUI();
  list->setShow_StageUI(true);
  seconds(0.2f);
  EXPECT_EQ(list->rowTag(0), 0);
  EXPECT_EQ(list->rowTag(11), 11);
  // Row, column and star all count from 0, so (0, 0, 2) is the third star of stage 1, and row 1,
  // column 0 is stage 5.
  EXPECT_TRUE(list->starShown(0, 0, 2)) << "stage 1 has three stars";
  EXPECT_TRUE(list->starShown(0, 1, 1));
  EXPECT_FALSE(list->starShown(0, 1, 2)) << "stage 2 has two";
  EXPECT_FALSE(list->starShown(0, 2, 1));
  EXPECT_TRUE(list->stageButton(0, 3)->isEnabled()) << "the current stage is open";
  EXPECT_FALSE(list->stageButton(1, 0)->isEnabled()) << "stage 5 is not";
  // Stage 4 lies one row of four down, 1 of 298 steps; from the end of the range on, the value
  // stays at 100.
  const std::pair<int, float> percents[] = {{0, 0}, {4, 100.0f / 298}, {1208, 100}, {2300, 100}};
  for (const auto& [stage, percent] : percents) EXPECT_NEAR(UIStageWnd::scrollPercent(stage), percent, 0.001f);
  list->Move_Scroll(400);
  seconds(1);
  int lowest = 1000, highest = -1;
  for (int r = 0; r < UIStageWnd::kSpawnCount; ++r) {
    lowest = std::min(lowest, list->rowTag(r));
    highest = std::max(highest, list->rowTag(r));
  }
  EXPECT_GT(lowest, 0) << "the first rows moved down to follow the list";
  // Twelve rows must span eleven tags; a row left behind while the others moved would widen the
  // span.
  EXPECT_EQ(highest - lowest, UIStageWnd::kSpawnCount - 1);
  EXPECT_LE(highest, UIStageWnd::kTotalCount - 1);
}

}  // namespace
}  // namespace dorvy
