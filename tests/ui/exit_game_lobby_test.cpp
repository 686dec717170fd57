// The quit question over the lobby of a launched game: the lobby otter, who wanders behind the window, is out of
// sight while the question stands and back in full view however the window goes.
#include <gtest/gtest.h>

#include "../app/game_manager_fixture.h"
#include "effects/back_ground_play.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_exit_game.h"
#include "ui/windows/ui_options.h"

namespace dorvy {
namespace {

class ExitGameLobbyTest : public GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    manager_ = launch();
    ASSERT_NE(manager_, nullptr);
    seconds(1);  // the update check has built the window manager
    ui_ = manager_->getUIManager();
    ASSERT_NE(ui_, nullptr);
    BackGroundPlay* background = manager_->getSpriteBackReal();
    ASSERT_NE(background, nullptr);
    otter_ = background->getChar_Stage_Hud();
    ASSERT_NE(otter_, nullptr);
    otter_->setVisible(true);
    // The package here has no skeleton: a puff on the holder stands for what the otter draws.
    puff_ = otter_->addChild(engine::Node::create());
  }
  // What the player sees of the otter, the holder's fade included.
  int shownOpacity() const { return puff_->displayedOpacity(); }

  GameManager* manager_ = nullptr;
  UIManager* ui_ = nullptr;
  engine::Node* otter_ = nullptr;
  engine::Node* puff_ = nullptr;
};

TEST_F(ExitGameLobbyTest, TheOtterFadesOutWithTheDimAndBackAsTheQuestionCloses) {
  UIExitGame* exit = ui_->getUIExitGame();
  ui_->setShow_ExitBox(true);
  seconds(0.3f);
  EXPECT_TRUE(exit->isVisible());
  EXPECT_EQ(shownOpacity(), 0);
  EXPECT_TRUE(otter_->isVisible()) << "the otter's visibility is the lobby's state, not the window's";
  exit->setShow_ExitGameUI(false);
  seconds(0.25f);
  EXPECT_EQ(shownOpacity(), 0) << "the otter waits for the dim";
  seconds(0.35f);
  EXPECT_FALSE(exit->isVisible());
  EXPECT_EQ(shownOpacity(), 255);
}

TEST_F(ExitGameLobbyTest, AnotherWindowClearingTheScreenMidFadeBringsTheOtterBack) {
  UIExitGame* exit = ui_->getUIExitGame();
  ui_->setShow_ExitBox(true);
  seconds(0.1f);
  EXPECT_GT(shownOpacity(), 0);
  EXPECT_LT(shownOpacity(), 255);
  ui_->AllVisibleControll_PopupUIs(ui_->getUIOptions());
  seconds(0.6f);
  EXPECT_FALSE(exit->isVisible());
  EXPECT_EQ(shownOpacity(), 255);
  // Hidden at once, with no closing of its own, the window still gives the otter back.
  ui_->setShow_ExitBox(true);
  seconds(0.3f);
  exit->setVisible(false);
  EXPECT_EQ(shownOpacity(), 255);
  seconds(0.5f);
  EXPECT_EQ(shownOpacity(), 255) << "no fade left running";
}

}  // namespace
}  // namespace dorvy
