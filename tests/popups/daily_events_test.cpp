// The daily video event and the piggy bank: what a completed video counts and pays, when, and what the bank
// popup shows and leaves behind.
#include <gtest/gtest.h>

#include <cmath>

#include "../app/game_manager_fixture.h"
#include "app/bridge/host_callbacks.h"
#include "app/bridge/recording_bridge.h"
#include "core/save_keys.h"
#include "core/user_save_data.h"
#include "engine/render/texture.h"
#include "engine/sprite_frame.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "popups/game_popup_ads_event.h"
#include "popups/game_popup_mgr.h"
#include "popups/game_popup_piggy_bank.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"

namespace dorvy {
namespace {

class DailyEventsTest : public GameManagerTest {
 public:
  void SetUp() override {
    GameManagerTest::SetUp();
    launch();
    run(1);  // the window manager and the HUD come once the update check is over
    // Blank pictures for the gauges and boxes the popups drive.
    for (const char* frame : {"sub_all_gage01.png", "sub_all_gage02.png", "sub_b_icon01.png", "sub_c_icon01.png",
                              "sub_all_timer.png", "piggy_button.png"}) {
      engine::SpriteFrameCache::get().addFrame(
          frame, engine::SpriteFrame::create(std::make_shared<engine::Texture>(engine::Image::filled(40, 40, {}))));
    }
    mgr_ = GamePopupMgr::getShareGamePopupMgr();
    save_ = UserSaveData::getInstance();
    ASSERT_TRUE(mgr_ && save_);
    save_->fnDailyADSEventInit();
  }
  // Game time: steps with the device clock moving along.
  void run(float s) {
    for (int i = static_cast<int>(std::lround(s * 60)); i > 0; --i) {
      engine::Director::get().step();
      clock_->advance(1.0 / 60);
    }
  }
  int boosters() const {
    return save_->getStartItemCount_1() + save_->getStartItemCount_2() + save_->getStartItemCount_3();
  }
  GamePopupMgr* mgr_ = nullptr;
  UserSaveData* save_ = nullptr;
};

// Each video pays the booster of its step and 200 coins in the step it is counted; a fourth pays nothing.
TEST_F(DailyEventsTest, EachVideoIsCountedAndPaidTogetherAndAFourthIsIgnored) {
  struct Step {
    int booster1, booster2, booster3;
  } const after[] = {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
  const int coins = save_->UserCoinData;
  for (int i = 0; i < 3; ++i) {
    mgr_->fnGamePopupADSEvent(true);
    run(0.6f);
    ASSERT_TRUE(mgr_->isOpen(GamePopupMgr::kPopupADSEvent));
    mgr_->fnCompleteWatchRewardADS(GamePopupMgr::kPopupADSEvent);
    EXPECT_EQ(save_->getDailyADSEventWatchCount(), i + 1);
    EXPECT_EQ(save_->UserCoinData, coins + 200 * (i + 1));
    EXPECT_EQ(save_->getStartItemCount_1(), after[i].booster1) << "video " << i + 1;
    EXPECT_EQ(save_->getStartItemCount_2(), after[i].booster2) << "video " << i + 1;
    EXPECT_EQ(save_->getStartItemCount_3(), after[i].booster3) << "video " << i + 1;
    // Closed before the flight: what was counted stays paid.
    mgr_->fnBackKey();
    run(0.2f);
    EXPECT_FALSE(mgr_->isOpen(GamePopupMgr::kPopupADSEvent));
  }
  mgr_->fnGamePopupADSEvent(true);
  run(0.6f);
  mgr_->fnCompleteWatchRewardADS(GamePopupMgr::kPopupADSEvent);
  EXPECT_EQ(save_->getDailyADSEventWatchCount(), 3);
  EXPECT_EQ(save_->UserCoinData, coins + 600);
  EXPECT_EQ(boosters(), 3);
  EXPECT_EQ(ads_event::payCompletedVideo(), -1);
}

// The third video closes the popup for the day once its rewards fly; earlier ones hide it for the flight only.
TEST_F(DailyEventsTest, ThePopupStepsAsideForTheFlightAndClosesAfterTheThird) {
  save_->setDailyADSEventWatchCount(1);
  mgr_->fnGamePopupADSEvent(true);
  run(0.6f);
  GamePopupBase* popup = mgr_->popup(GamePopupMgr::kPopupADSEvent);
  ASSERT_NE(popup, nullptr);
  mgr_->fnCompleteWatchRewardADS(GamePopupMgr::kPopupADSEvent);
  run(2.0f);
  EXPECT_FALSE(popup->isVisible());
  EXPECT_TRUE(mgr_->isOpen(GamePopupMgr::kPopupADSEvent));
  run(1.5f);
  EXPECT_TRUE(popup->isVisible());
  mgr_->fnCompleteWatchRewardADS(GamePopupMgr::kPopupADSEvent);
  run(1.6f);
  EXPECT_FALSE(mgr_->isOpen(GamePopupMgr::kPopupADSEvent));
  EXPECT_TRUE(save_->getADSEventWatchDailyOpen());
}

// Midnight while the popup is open starts the new day and closes the popup; its next opening counts from 0.
TEST_F(DailyEventsTest, MidnightClosesThePopupAndStartsTheDayAgain) {
  save_->setDailyADSEventWatchCount(2);
  clock_->set(save_->getDailyADSEventTimer() - 2);
  mgr_->fnGamePopupADSEvent(true);
  run(1);
  EXPECT_TRUE(mgr_->isOpen(GamePopupMgr::kPopupADSEvent));
  run(2);
  EXPECT_FALSE(mgr_->isOpen(GamePopupMgr::kPopupADSEvent));
  EXPECT_EQ(save_->getDailyADSEventWatchCount(), 0);
  mgr_->fnGamePopupADSEvent(true);
  run(1);
  EXPECT_TRUE(mgr_->isOpen(GamePopupMgr::kPopupADSEvent)) << "an opening after midnight stays open";
}

// A video whose report comes after its popup closed (the back key while it played, or midnight) is still counted
// and paid, once, for the day it ends on; a repeated report, or one after a relaunch, has no video behind it.
TEST_F(DailyEventsTest, AVideoReportedAfterItsPopupClosedIsCountedAndPaidOnce) {
  HostBridge::install(std::make_unique<RecordingBridge>());
  engine::Settings& store = engine::Settings::get();
  const int coins = save_->UserCoinData;
  auto watchThenLeave = [&](bool byMidnight) {
    mgr_->fnGamePopupADSEvent(true);
    run(0.6f);
    auto* popup = dynamic_cast<GamePopupADSEvent*>(mgr_->popup(GamePopupMgr::kPopupADSEvent));
    ASSERT_NE(popup, nullptr);
    popup->CBBtnEvent(dynamic_cast<engine::ui::Widget*>(popup->watchButton()), engine::ui::TouchEventType::Ended);
    if (byMidnight) {
      clock_->set(save_->getDailyADSEventTimer() + 5);
      run(0.1f);
    } else {
      mgr_->fnBackKey();
      run(0.2f);
    }
    ASSERT_FALSE(mgr_->isOpen(GamePopupMgr::kPopupADSEvent));
  };
  watchThenLeave(false);
  hostcalls::RewardTypeCall(1);
  EXPECT_EQ(store.getInt(SaveKeys::kDailyADSEventWatchCount), 1);
  EXPECT_EQ(store.getInt(SaveKeys::kStartItemCount[0]), 1);
  EXPECT_EQ(store.getInt(SaveKeys::kUserCoinData), coins + 200);
  hostcalls::RewardTypeCall(1);
  EXPECT_EQ(store.getInt(SaveKeys::kDailyADSEventWatchCount), 1) << "a second report of the same video";
  EXPECT_EQ(store.getInt(SaveKeys::kUserCoinData), coins + 200);
  watchThenLeave(false);
  hostcalls::RewardTypeCall(1);
  EXPECT_EQ(store.getInt(SaveKeys::kStartItemCount[1]), 1);
  EXPECT_EQ(store.getInt(SaveKeys::kUserCoinData), coins + 400);
  // Started before midnight, reported after it: the first video of the new day.
  watchThenLeave(true);
  hostcalls::RewardTypeCall(1);
  EXPECT_EQ(store.getInt(SaveKeys::kDailyADSEventWatchCount), 1);
  EXPECT_EQ(store.getInt(SaveKeys::kStartItemCount[0]), 2);
  EXPECT_EQ(store.getInt(SaveKeys::kUserCoinData), coins + 600);
  // What was paid is on disk; after a new start the same report pays nothing.
  launch();
  run(1);
  save_ = UserSaveData::getInstance();
  EXPECT_EQ(save_->getDailyADSEventWatchCount(), 1);
  GameManager::_sm_SharedGameManager->setRewardAD_Type(7);
  hostcalls::RewardTypeCall(1);
  EXPECT_EQ(save_->getDailyADSEventWatchCount(), 1);
  EXPECT_EQ(save_->UserCoinData, coins + 600);
  HostBridge::install(nullptr);
}

TEST(PiggyBankMarksTest, StatusTextsAndCrossedMarks) {
  EXPECT_EQ(piggy_bank::statusText(0), 212);
  EXPECT_EQ(piggy_bank::statusText(2990), 212);
  EXPECT_EQ(piggy_bank::statusText(3000), 213);
  EXPECT_EQ(piggy_bank::statusText(6990), 213);
  EXPECT_EQ(piggy_bank::statusText(7000), 214);
  struct Case {
    int content, shown;
    bool crossed;
  } const cases[] = {{3400, 2900, true},  {3400, 3000, false}, {7000, 6500, true},
                     {7000, 7000, false}, {2990, 0, false},    {7000, 0, true}};
  for (const Case& c : cases) EXPECT_EQ(piggy_bank::crossedMark(c.content, c.shown), c.crossed) << c.content;
}

// The count runs from what the player last saw to the content; closing leaves the content as seen.
TEST_F(DailyEventsTest, TheBankCountsUpToItsContentAndClosingMarksItSeen) {
  save_->fnSavePiggyBankOpen(true);
  save_->fnSavePiggyBankCoin(3400);
  save_->setPrePiggyBankCoin(2900);
  mgr_->fnGamePopupPiggyBank(true);
  auto* bank = dynamic_cast<GamePopupPiggyBank*>(mgr_->popup(GamePopupMgr::kPopupPiggyBank));
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(bank->displayed(), 2900);
  EXPECT_FALSE(bank->firstShowing());
  run(3);
  EXPECT_EQ(bank->displayed(), 3400);
  EXPECT_GE(save_->getPrePiggyBankCoin(), 3000) << "the 3000 mark was passed";
  mgr_->fnBackKey();
  EXPECT_EQ(save_->getPrePiggyBankCoin(), 3400);
  run(1);
  EXPECT_FALSE(mgr_->isOpen(GamePopupMgr::kPopupPiggyBank));
  EXPECT_EQ(save_->getPiggyBankCoin(), 3400) << "the bank never pays out";
}

// The back key slides the bank out; a second back meanwhile must not start the first showing's fly-in again.
TEST_F(DailyEventsTest, ASecondBackDuringTheSlideOutDoesNothing) {
  UIMainHud* hud = UIManager::_sm_SharedUIManager->getUIMainHudWnd();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->getPiggyBankBtn(), nullptr);
  mgr_->fnGamePopupPiggyBank(true);
  auto* bank = dynamic_cast<GamePopupPiggyBank*>(mgr_->popup(GamePopupMgr::kPopupPiggyBank));
  ASSERT_NE(bank, nullptr);
  EXPECT_TRUE(bank->firstShowing());
  EXPECT_TRUE(save_->getPiggyBankOpen());
  run(1);
  EXPECT_TRUE(mgr_->fnBackKey());
  run(0.45f);
  EXPECT_TRUE(bank->getCloseAction());
  const float grown = hud->getPiggyBankBtn()->scale();
  EXPECT_GT(grown, 0);
  EXPECT_TRUE(mgr_->fnBackKey()) << "the closing popup still takes the key";
  run(1.0f / 60);
  EXPECT_GE(hud->getPiggyBankBtn()->scale(), grown) << "the fly-in started over";
  run(0.5f);
  EXPECT_FALSE(mgr_->isOpen(GamePopupMgr::kPopupPiggyBank));
}

}  // namespace
}  // namespace dorvy
