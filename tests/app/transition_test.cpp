// The stage-change transition, touch routing and the back key, on a launched game.
#include <gtest/gtest.h>

#include "../level/level_fixture.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "effects/back_ground_play.h"
#include "engine/action.h"
#include "game_manager_fixture.h"
#include "level/map_parser.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_play_mission_short_wnd.h"
#include "ui/windows/ui_result_wnd.h"
#include "ui/windows/ui_simple_windows.h"

namespace dorvy {
namespace {

// A readable stage 3 in a folder searched before the package, which ships no stages.
class StageThree {
 public:
  StageThree() : saved_(engine::Files::get().searchPaths()) {
    CMapParser writer;
    writer.resourceRoot = dir_.path();
    writer.stage = test::sampleStage();
    if (!writer.Save_map(3)) return;
    for (const char* part : {"mid", "top", "bot"}) {
      const std::string text = engine::readWholeFile(dir_ / (std::string("map/003_") + part + ".txt")).value_or("");
      const auto image = QZWXMLEncryptHelper::_instance.encodeBuffer(
          {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
      const auto path = dir_ / (std::string("maps/003_") + part + ".txt");
      std::filesystem::create_directories(path.parent_path());
      engine::writeFileAtomic(path, std::string(image.begin(), image.end()));
    }
    engine::Files::get().addSearchPath(dir_.path(), true);
  }
  ~StageThree() { engine::Files::get().setSearchPaths(saved_); }
  StageThree(const StageThree&) = delete;
  StageThree& operator=(const StageThree&) = delete;

 private:
  engine::TempDir dir_;
  std::vector<std::filesystem::path> saved_;
};

class TransitionTest : public GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    stage_ = std::make_unique<StageThree>();
    manager_ = launch();
    ASSERT_NE(manager_, nullptr);
    seconds(1);  // the update check has built the window manager
    ui_ = manager_->getUIManager();
    ASSERT_NE(ui_, nullptr);
    board_ = manager_->getPuzzlePlay();
    board_->setMapIndex(3);
  }
  // A stage start as the board makes it: the build after 3.5 s.
  void startStage() {
    manager_->MoveScreen_Action({}, {}, engine::call([this] { board_->CreateAction_Start(); }), 3.5f);
  }
  void back() {
    manager_->onKeyPressed(engine::Key::Back);
    manager_->onKeyReleased(engine::Key::Back);
  }
  void TearDown() override {
    GameManagerTest::TearDown();
    stage_.reset();
  }
  std::unique_ptr<StageThree> stage_;
  GameManager* manager_ = nullptr;
  UIManager* ui_ = nullptr;
  PuzzlePlay* board_ = nullptr;
};

// A stage whose level files are missing does not start: the box is shown, no board is built, the play flags are
// clear and the lobby is back.
TEST_F(TransitionTest, AStageThatCannotBeReadGoesBackToTheLobby) {
  std::vector<std::string> boxes;
  engine::installPlatformHooks({[&](std::string_view text, std::string_view title) {
                                  boxes.push_back(std::string(title) + ": " + std::string(text));
                                },
                                {}});
  board_->setMapIndex(4);
  startStage();
  EXPECT_EQ(boxes, (std::vector<std::string>{"file name error: Name fail"}));
  EXPECT_FALSE(manager_->getIsGame_PlayAction());
  EXPECT_FALSE(ui_->getUIPlayMissionShortWnd()->isVisible());
  seconds(4);
  EXPECT_EQ(board_->createCount(), 0);
  EXPECT_FALSE(board_->isVisible());
  EXPECT_EQ(ui_->getUIMainHudWnd()->mode(), UIMainHud::kModeLobby);
  engine::installPlatformHooks({});
}

TEST_F(TransitionTest, StageStartReadsTheLevelAndOpensTheIntroShortOnesDoNot) {
  manager_->MoveScreen_Action({}, {}, engine::call([] {}), 1.2f);
  EXPECT_FALSE(manager_->getIsGame_PlayAction());
  EXPECT_FALSE(ui_->getUIPlayMissionShortWnd()->isVisible());
  startStage();
  EXPECT_TRUE(manager_->IsBoardActionBusy);
  EXPECT_TRUE(manager_->IsTurnActionBusy);
  EXPECT_TRUE(ui_->getUIPlayMissionShortWnd()->isVisible());
  seconds(3.4f);
  EXPECT_EQ(board_->createCount(), 0);
  seconds(0.2f);
  EXPECT_EQ(board_->createCount(), 1);
}

// Cutting short builds the board once: never a second time after the delayed build ran, and the delayed build
// does not follow a cut.
TEST_F(TransitionTest, NowBuildsOnlyWhileTheDelayedBuildIsPending) {
  manager_->MoveScreen_Action_Now();  // no transition yet
  EXPECT_EQ(board_->createCount(), 0);

  startStage();
  seconds(1);
  manager_->MoveScreen_Action_Now();
  EXPECT_EQ(board_->createCount(), 1);
  seconds(4);
  EXPECT_EQ(board_->createCount(), 1);

  startStage();
  // The first build put the HUD in play: the lobby character's dive now adds its time to the change.
  seconds(4 + ui_->getMapChangeDelay());
  EXPECT_EQ(board_->createCount(), 2);
  manager_->MoveScreen_Action_Now();  // the build has run already
  EXPECT_EQ(board_->createCount(), 2);
}

TEST_F(TransitionTest, BackKeyRouting) {
  struct Row {
    const char* name;
    std::function<void()> arrange;
    std::function<void()> check;
  };
  UIResultWnd* result = ui_->getUIResult();
  UIPlayMissionShortWnd* intro = ui_->getUIPlayMissionShortWnd();
  int base = 0;  // Next presses before the row
  auto nexts = [&] { return result->nextCount() - base; };
  const std::vector<Row> rows = {
      {"lobby with nothing open: the quit confirmation", [] {},
       [&] { EXPECT_TRUE(ui_->getUIExitGame()->isVisible()); }},
      {"an open window closes, nothing else opens", [&] { ui_->getUIOptions()->setShow(true); },
       [&] {
         EXPECT_FALSE(ui_->getUIOptions()->isVisible());
         EXPECT_FALSE(ui_->getUIExitGame()->isVisible());
       }},
      {"the top popup takes it", [] { GamePopupMgr::getShareGamePopupMgr()->fnGamePopupMagicPassStart(true); },
       [&] {
         EXPECT_TRUE(GamePopupMgr::getShareGamePopupMgr()->isEmpty());
         EXPECT_FALSE(ui_->getUIExitGame()->isVisible());
       }},
      {"play with nothing open: the options",
       [&] {
         board_->setVisible(true);
         ui_->getUIMainHudWnd()->setting_Mode(UIMainHud::kModeBoardBuilt);
       },
       [&] { EXPECT_TRUE(ui_->getUIOptions()->isVisible()); }},
      {"play action: a touchable result acts as Next",
       [&] {
         manager_->IsTurnActionBusy = true;
         result->setVisible(true);
         result->setUITouchAble(true);
       },
       [&] {
         EXPECT_EQ(nexts(), 1);
         seconds(1.1f);  // the panel shrinks away first
         EXPECT_FALSE(result->isVisible());
       }},
      {"play action: an untouchable result does nothing",
       [&] {
         manager_->IsTurnActionBusy = true;
         result->setVisible(true);
         result->setUITouchAble(false);
       },
       [&] {
         EXPECT_EQ(nexts(), 0);
         EXPECT_FALSE(ui_->getUIExitGame()->isVisible());
       }},
      {"play action: Next waits for the coins",
       [&] {
         manager_->IsTurnActionBusy = true;
         result->setVisible(true);
         result->setUITouchAble(true);
         result->setCoinBreakCount(3);
       },
       [&] {
         EXPECT_EQ(nexts(), 0);
         seconds(1.9f);
         EXPECT_EQ(nexts(), 1);
       }},
      {"play action: the intro gone, nothing happens", [&] { manager_->IsBoardActionBusy = true; },
       [&] {
         EXPECT_FALSE(ui_->getUIExitGame()->isVisible());
         EXPECT_FALSE(ui_->getUIOptions()->isVisible());
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (UIBase* w : std::vector<UIBase*>{result, intro, ui_->getUIOptions(), ui_->getUIExitGame()}) {
      w->setVisible(false);
    }
    result->setCoinBreakCount(0);
    base = result->nextCount();
    board_->setVisible(false);
    manager_->IsBoardActionBusy = manager_->IsTurnActionBusy = false;
    row.arrange();
    back();
    steps(1);
    row.check();
  }
}

TEST_F(TransitionTest, BackClosesAClosableIntroAndBuildsTheBoardOnce) {
  startStage();
  UIPlayMissionShortWnd* intro = ui_->getUIPlayMissionShortWnd();
  back();  // not closable yet
  EXPECT_TRUE(intro->isVisible());
  seconds(1.8f);
  back();  // still sliding in
  EXPECT_TRUE(intro->isVisible());
  seconds(0.2f);
  ASSERT_TRUE(intro->getIsTouchedExit());
  back();
  EXPECT_FALSE(intro->isVisible());
  EXPECT_FALSE(intro->getIsTouchedExit());
  EXPECT_EQ(board_->createCount(), 1);
  seconds(4);
  EXPECT_EQ(board_->createCount(), 1);
  back();  // the intro is gone: nothing
  EXPECT_EQ(board_->createCount(), 1);
}

TEST_F(TransitionTest, OtherKeysAndProductionsLeaveTheBackKeyAlone) {
  manager_->onKeyReleased(engine::Key::A);
  EXPECT_FALSE(ui_->getUIExitGame()->isVisible());
}

TEST_F(TransitionTest, TapDuringTheEndingSkipsItAndTheBoardDoesNotSeeIt) {
  board_->setIsEnddingAction(true);
  board_->setMapIndex(5);
  engine::Touch tap;
  EXPECT_FALSE(manager_->onTouchBegan(tap));
  EXPECT_FALSE(board_->getIsEnddingAction());
  ui_->getUIOptions()->setShow(true);
  EXPECT_TRUE(manager_->onTouchBegan(tap));  // claimed and ignored while a window is open
}

TEST_F(TransitionTest, LobbyIdleRaisesNotTouchAndAnOpenPopupClearsIt) {
  // A returning player: a new one is led to the play button, whose hop pauses the idle count.
  UserSaveData::getInstance()->setMapClearData_at_MapIndex(1, 3);
  manager_->getSpriteBackReal()->getChar_Stage_Hud()->setVisible(true);
  ui_->getUIMainHudWnd()->setting_Mode(UIMainHud::kModeLobby);
  seconds(29.9f);
  EXPECT_FALSE(manager_->getNotTouch());
  seconds(0.2f);
  EXPECT_TRUE(manager_->getNotTouch());
  GamePopupMgr::getShareGamePopupMgr()->fnGamePopupMagicPassStart(true);
  steps(1);
  EXPECT_FALSE(manager_->getNotTouch());
}

#if !defined(DORVY_DEV_CHEATS)
TEST_F(TransitionTest, DeveloperKeysAreOffInPlayersBuilds) {
  manager_->onKeyPressed(engine::Key::L);
  EXPECT_FALSE(ui_->getUIDailyReward()->isVisible());
}
#endif

}  // namespace
}  // namespace dorvy
