#include "ui/windows/ui_exit_game.h"

#include "engine/node.h"
#include "ui/window_fixture.h"

namespace dorvy {
namespace {

using engine::ui::TouchEventType;

class ExitGameTest : public WindowTest {
 protected:
  UIExitGame* window() {
    if (!w_) {
      for (const char* f : {"back_white.png", "bt_blue.png", "exit_bt_01.png", "exit_bt_02.png"}) cacheFrame(f, 40, 40);
      auto w = engine::make<UIExitGame>();
      w->setVisible(false);
      w_ = add(std::move(w));
    }
    return w_;
  }
  UIExitGame* w_ = nullptr;
};

TEST_F(ExitGameTest, OpensThenTheSecondBackClosesAndHides) {
  UIExitGame* w = window();
  w->setShow(true);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->isActionPlaying());
  seconds(0.6f);
  EXPECT_FALSE(w->isActionPlaying());
  EXPECT_NEAR(w->panel()->scaleX(), 1.0f, 1e-4);
  EXPECT_EQ(w->dim()->opacity(), 150);
  w->setShow(false);
  seconds(0.4f);
  EXPECT_TRUE(w->isVisible());
  seconds(0.2f);
  EXPECT_FALSE(w->isVisible());
}

TEST_F(ExitGameTest, ButtonsAndReopeningAreRefusedWhileOpening) {
  UIExitGame* w = window();
  w->setShow_ExitGameUI(true);
  seconds(0.2f);
  w->touchEvent(w->quitButton(), TouchEventType::Ended);
  w->touchEvent(w->closeButton(), TouchEventType::Ended);
  w->setShow_ExitGameUI(true);
  EXPECT_FALSE(engine::Director::get().isEnded());
  seconds(0.4f);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->isActionPlaying());
  // Only a release counts.
  w->touchEvent(w->quitButton(), TouchEventType::Began);
  EXPECT_FALSE(engine::Director::get().isEnded());
  w->touchEvent(w->quitButton(), TouchEventType::Ended);
  EXPECT_TRUE(engine::Director::get().isEnded());
}

TEST_F(ExitGameTest, CloseDuringOpeningRestartsFromFullScale) {
  UIExitGame* w = window();
  w->setShow_ExitGameUI(true);
  seconds(0.1f);
  w->setShow_ExitGameUI(false);
  EXPECT_FALSE(w->isActionPlaying());
  EXPECT_NEAR(w->panel()->scaleX(), w->baseScale(), 1e-4);
  seconds(0.6f);
  EXPECT_FALSE(w->isVisible());
  // The close button closes too once the window is open again.
  w->setShow_ExitGameUI(true);
  seconds(0.6f);
  w->touchEvent(w->closeButton(), TouchEventType::Ended);
  seconds(0.6f);
  EXPECT_FALSE(w->isVisible());
}

// The ribbon under the question has folded ends and rounded corners beyond its flat face (70 units in from either
// side, 26 above its lower edge and 6 below its top): the question, rimmed, keeps to the face.
TEST_F(ExitGameTest, TheQuestionKeepsToTheRibbonsFace) {
  cacheFrame("exit_bg.png", 660, 124);
  UIExitGame* w = window();
  w->setShow_ExitGameUI(true);
  seconds(0.6f);
  const engine::Rect ribbon = w->ribbon()->boundingBox();
  const engine::Rect face{ribbon.minX() + 70, ribbon.minY() + 26, ribbon.size.width - 140, ribbon.size.height - 32};
  const engine::Rect q = w->question()->boundingBox();
  EXPECT_TRUE(face.contains(q.origin) && face.contains({q.maxX(), q.maxY()}))
      << q.minX() << ".." << q.maxX() << " x " << q.minY() << ".." << q.maxY();
  EXPECT_GT(w->question()->outlineWidth(), 0);
}

TEST_F(ExitGameTest, ClosingANeverOpenedWindowBuildsItAndLeavesItHidden) {
  UIExitGame* w = window();
  w->setShow_ExitGameUI(false);
  EXPECT_TRUE(w->isBuilt());
  seconds(0.6f);
  EXPECT_FALSE(w->isVisible());
}

TEST_F(ExitGameTest, PanelRestsAtTheVisibleWidthOnAWideWindow) {
  // A 720 x 1280 design filling a tall screen: the width is cut by more than 50 units.
  engine::Director::get().setFrameSize({1080, 2400});
  engine::Director::get().setDesignResolution({720, 1280}, engine::FitPolicy::NoBorder);
  const engine::Size visible = engine::Director::get().visibleSize();
  ASSERT_GT(720 - visible.width, 50);
  UIExitGame* w = window();
  w->setShow_ExitGameUI(true);
  seconds(0.6f);
  EXPECT_NEAR(w->baseScale(), visible.width / 720, 1e-4);
  EXPECT_NEAR(w->panel()->scaleX(), w->baseScale(), 1e-4);
}

}  // namespace
}  // namespace dorvy
