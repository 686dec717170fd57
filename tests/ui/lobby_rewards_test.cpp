// Rewards the lobby pays and shows: the gift balloon's video coins, stored with their time once a tap; the start
// boosters, which spend a unit only for a booster that is given; and the result's way home or to the next start.
#include <gtest/gtest.h>

#include "app/bridge/recording_bridge.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "effects/productions/game_production_mgr.h"
#include "engine/settings.h"
#include "hud_fixture.h"
#include "level/map_parser.h"
#include "ui/windows/ui_result_wnd.h"
#include "ui/windows/ui_start_info.h"

namespace dorvy {
namespace {

// Plays the reward paths through the lobby's own windows: a test acts on a window or the manager,
// lets the show run with seconds(), then compares counts. A payment is looked for in two places,
// the live UserSaveData and the stored engine::Settings, because coins must be stored before their
// show ends. save_ is fetched after start() and belongs to that launch; a test that launches again
// or resets the save has to fetch the instance anew before reading it.
class LobbyRewardsTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    for (const char* frame : {"ui_item_02.png", "stage_hold.png", "item_01.png", "item_02.png", "item_03.png"}) {
      addFrame(frame);
    }
    start();
    save_ = UserSaveData::getInstance();
  }
  // Null when the window is missing or is of another class, since dynamic_cast then yields no
  // pointer.
  UIStartInfo* startWindow() const { return dynamic_cast<UIStartInfo*>(ui_->windowByClass("UIStartInfo")); }
  UserSaveData* save_ = nullptr;
};

TEST_F(LobbyRewardsTest, GiftVideoPaysOnceATapAndStoresItWithItsTime) {
  const int before = save_->UserCoinData;
  // Moves the clock off its starting time, so that the stored kMonday + 1000 can come from this
  // tap and report and not from the start.
  clock_->advance(1000);
  hud_->markGiftAsked();  // the balloon's tap
  manager_->setRewardAD_Type(3);
  // Takes the host's place while the video is ordered; the test then makes the report itself
  // through get_AD_Reward_Type with the same type, 3. The bridge is taken out again at the end, so
  // that it does not stay installed for later tests.
  HostBridge::install(std::make_unique<RecordingBridge>());
  manager_->ShowAd_RewardVideo();
  manager_->get_AD_Reward_Type(3);
  // Stored the moment the video reports, before the box and the coin are shown.
  EXPECT_EQ(engine::Settings::get().getInt("UserCoinData"), before + UIMainHud::kGiftCoins);
  EXPECT_EQ(engine::Settings::get().getInt("ADsJewelGetTime"), static_cast<int>(kMonday + 1000));
  EXPECT_TRUE(ui_->getUITouch_Lock()) << "the show holds the windows";
  manager_->get_AD_Reward_Type(3);  // a late second report
  // Long enough for the coin show to finish. A second payment made during the show would appear in
  // the count below, and the touch lock must be gone by then.
  seconds(6);
  EXPECT_EQ(save_->UserCoinData, before + UIMainHud::kGiftCoins);
  EXPECT_FALSE(ui_->getUITouch_Lock());
  HostBridge::install(nullptr);
}

// The balloon's time is stored at its tap, so it does not come back after a new start: a video reported only then
// still owes its coins, once.
TEST_F(LobbyRewardsTest, GiftVideoReportedAfterANewStartPaysOnce) {
  const int before = save_->UserCoinData;
  hud_->markGiftAsked();
  manager_->setRewardAD_Type(3);
  HostBridge::install(std::make_unique<RecordingBridge>());
  manager_->ShowAd_RewardVideo();
  // The new launch replaces the manager, so what is owed can no longer rest on the old one's
  // members.
  manager_ = launch();
  start();
  ASSERT_FALSE(hud_->giftPending());
  manager_->get_AD_Reward_Type(3);
  EXPECT_EQ(engine::Settings::get().getInt("UserCoinData"), before + UIMainHud::kGiftCoins);
  manager_->get_AD_Reward_Type(3);
  seconds(6);
  EXPECT_EQ(UserSaveData::getInstance()->UserCoinData, before + UIMainHud::kGiftCoins);
  HostBridge::install(nullptr);
}

TEST_F(LobbyRewardsTest, BoostersSpendOnlyWhatTheyGive) {
  UIStartInfo* start = startWindow();
  ASSERT_NE(start, nullptr);
  // Marks the one-time gifts as taken. Otherwise opening the window would add units, and the
  // counts of 2 and 1 set below would not hold.
  for (int n = 1; n <= 3; ++n) engine::Settings::get().setBool("StartItem_FirstOpened_" + std::to_string(n), true);
  save_->SaveUserData_UserStartItemCount(1, 2);
  save_->SaveUserData_UserStartItemCount(3, 1);
  // Booster 3 is unlimited for one more second.
  save_->setStartBoosterUnLimitTime3(static_cast<unsigned int>(kMonday + 1));
  start->setShow_StartInfoUI(true, 8, 1);
  seconds(0.9f);
  EXPECT_TRUE(start->slot(3).selected) << "unlimited use chooses it";
  start->tapSlot(1);
  EXPECT_TRUE(start->slot(1).selected);
  // The clock passes kMonday + 1 while slot 3 is still selected from the unlimited period. Play
  // must therefore check the time again: booster 1 goes from 2 units to 1, while booster 3 keeps
  // its unit and is not marked as used.
  clock_->advance(2);  // the period ends before the tick has seen it
  start->touchEvent(start->playButton(), engine::ui::TouchEventType::Ended);
  EXPECT_EQ(save_->getStartItemCount_1(), 1);
  EXPECT_TRUE(save_->getIsUsedStartItem_1());
  EXPECT_EQ(save_->getStartItemCount_3(), 1) << "nothing given, nothing spent";
  EXPECT_FALSE(save_->getIsUsedStartItem_3());
}

TEST_F(LobbyRewardsTest, FirstBoosterGiftsAreUsedWithoutSpending) {
  UIStartInfo* start = startWindow();
  // Stage 6 is the lowest stage with open slots; stage 5, shown at the end of this test, has all
  // three locked.
  start->setShow_StartInfoUI(true, 6, 1);
  EXPECT_EQ(save_->getStartItemCount_2(), 1) << "each booster is gifted once";
  seconds(2);
  start->tapSlot(2);
  start->touchEvent(start->playButton(), engine::ui::TouchEventType::Ended);
  // Booster 2 is used, yet its gifted unit remains: the first use is free.
  EXPECT_EQ(save_->getStartItemCount_2(), 1);
  EXPECT_TRUE(save_->getIsUsedStartItem_2());
  EXPECT_TRUE(engine::Settings::get().getBool("StartItem_FirstOpened_2"));
  seconds(1);
  start->setShow_StartInfoUI(true, 5, 1);
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(start->slot(n).lock->isVisible()) << "locked below stage 6";
}

TEST_F(LobbyRewardsTest, NextGoesHomePastTenStagesAndToTheNextStartBefore) {
  MapDataLight m;
  m.rankScore2 = 1000;
  m.rankScore3 = 3000;
  CMapParser::_sm_SharedMapParser->stage.mission = m;
  PuzzlePlay* board = manager_->getPuzzlePlay();
  UIResultWnd* result = ui_->getUIResult();
  UIStartInfo* start = startWindow();
  for (int cleared : {5, 11}) {
    SCOPED_TRACE(cleared);
    // One character for each cleared stage, so 5 gives "11111". The text must be in the settings
    // before the reset, because the new instance is to start from it.
    engine::Settings::get().setText("UserData", std::string(static_cast<std::size_t>(cleared), '1'));
    UserSaveData::resetForTests();
    save_ = UserSaveData::getInstance();
    board->setMapIndex(cleared);
    // 1200 lies between the thresholds 1000 and 3000, which makes this a win of two stars.
    board->setScore(1200);
    result->setShow_ResultUI_Succese(true);
    seconds(6);
    ASSERT_TRUE(result->getUITouchAble());
    // The back key takes the same way on as the Next button, and the result must be touchable
    // first.
    result->onBackKey();
    seconds(1.2f);
    EXPECT_FALSE(result->isVisible());
    if (cleared == 5) {
      EXPECT_TRUE(start->isVisible()) << "a beginner goes on to the next stage";
      EXPECT_EQ(start->stage(), 6);
      // Closes the start window again, so that the round for stage 11 does not begin with it open.
      start->setShow_StartInfoUI(false, 0, 0);
      seconds(1);
    } else {
      EXPECT_EQ(hud_->mode(), UIMainHud::kModeLobby);
      EXPECT_TRUE(GameProductionMgr::getShareGameProductionMgr()->fnProductionPlaying()) << "the lobby stars";
    }
  }
}

TEST_F(LobbyRewardsTest, TheTwentiethStarEmptiesTheGauge) {
  MapDataLight m;
  m.rankScore2 = 1000;
  m.rankScore3 = 3000;
  CMapParser::_sm_SharedMapParser->stage.mission = m;
  for (const char* frame : {"result_goods.png", "result_reward_00.png", "result_reward_01.png", "result_reward_02.png",
                            "result_reward_03.png", "result_star.png"}) {
    addFrame(frame);
  }
  // With the two stars of this win, 19 becomes 21. The gauge empties at 20 and the star left over
  // stays in it, hence 1 and "1/20" below.
  save_->SaveUserData_GetStarCount(19);
  PuzzlePlay* board = manager_->getPuzzlePlay();
  board->setMapIndex(7);
  board->setScore(1500);  // two stars
  UIResultWnd* result = ui_->getUIResult();
  result->setShow_ResultUI_Succese(true);
  seconds(6);
  EXPECT_EQ(save_->GetStarCount, 1);
  ASSERT_NE(result->gaugeCountLabel(), nullptr);
  EXPECT_EQ(result->gaugeCountLabel()->string(), "1/20");
}

}  // namespace
}  // namespace dorvy
