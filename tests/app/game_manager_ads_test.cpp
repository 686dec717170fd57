/*
 * Drives the manager's advertisement calls against a recording host and checks the host's calls,
 * the store, the coins and the board. A rewarded video runs through setRewardAD_Type,
 * ShowAd_RewardVideo and get_AD_Reward_Type in that order, and the type set before the showing
 * decides the payout, not the argument of the report. The showing writes a pending mark with that
 * type to the store and the report removes it, which keeps a video to one payout even across a new
 * start. A host that refuses ShowADs leaves no mark and no payout.
 */
#include <gtest/gtest.h>

#include "app/host_fixture.h"

namespace dorvy::testing {
namespace {

using Ads = HostTest;

TEST_F(Ads, InterstitialWaitsForTenStagesAnd90Seconds) {
  struct Case {
    int cleared;
    float sinceLast;
    bool shown;
    float timerAfter;
  } cases[] = {
      {9, 500, false, 0},         // too few stages: nothing, and both timers restart
      {10, 89.9f, false, 89.9f},  // too soon: the timer keeps running
      {10, 90, true, 0},
      {2299, 400, true, 0},
  };
  for (const Case& c : cases) {
    host_->clear();
    // The record has a '1' for each cleared stage and a closing '0': three cleared stages would
    // read 1110.
    user().setting_Userdata((std::string(static_cast<std::size_t>(c.cleared), '1') + "0").c_str());
    gm_->setAdShowTime(c.sinceLast);
    gm_->setAdShowTime_Resume(c.sinceLast);
    // The rows share one manager and a shown advertisement sets this flag, so it is put back
    // before each row.
    gm_->setIsNoShowAdResume(false);
    // The result is true whether or not an advertisement was shown; only the recorded calls tell
    // the two apart.
    EXPECT_TRUE(gm_->ShowAd_TimeCheck(4));
    EXPECT_EQ(host_->callsNamed("ShowADs").size(), c.shown ? 1u : 0u) << c.cleared << " " << c.sinceLast;
    if (c.shown) {
      EXPECT_EQ(host_->callsNamed("ShowADs")[0].args, std::vector<std::string>{"6"});
    }
    EXPECT_FLOAT_EQ(gm_->getAdShowTime(), c.timerAfter);
    EXPECT_EQ(gm_->getIsNoShowAdResume(), c.shown);
  }
}

TEST_F(Ads, ARewardedVideoNotesItsTimeAndClearsReady) {
  user().setRewardADSReady(true);
  gm_->setAdShowTime_Resume(12);
  gm_->ShowAd_RewardVideo();
  EXPECT_EQ(host_->callsNamed("ShowADs")[0].args, std::vector<std::string>{"7"});
  EXPECT_FALSE(user().getRewardADSReady());
  EXPECT_FLOAT_EQ(gm_->getAdShowTime_Resume(), 0);
  // The time of the showing goes to the store and so outlasts the manager, unlike the resume
  // timer, which just restarts from 0.
  EXPECT_EQ(store().getInt("RewardVideoShowTime"), static_cast<int>(kMarchFirst));
}

TEST_F(Ads, AHostWithoutVideosChangesNothing) {
  // The flag, the timer and the stored time may change only once the host has taken the call;
  // changed any earlier, a refusal would use up the ready flag for nothing.
  host_->refused = {"ShowADs"};
  user().setRewardADSReady(true);
  gm_->setAdShowTime_Resume(12);
  gm_->ShowAd_RewardVideo();
  EXPECT_TRUE(user().getRewardADSReady());
  EXPECT_FLOAT_EQ(gm_->getAdShowTime_Resume(), 12);
  EXPECT_FALSE(store().has("RewardVideoShowTime"));
}

TEST_F(Ads, CoinRewardsByCodeAreStoredAtOnceWithTheCoinSoundASecondLater) {
  struct Case {
    int code;
    int coins;
  } cases[] = {{1, 150}, {2, 100}, {4, 200}, {99, 0}};
  for (const Case& c : cases) {
    user().UserCoinData = 40;
    // With the key erased, the check of the store below can pass only if this round's payout wrote
    // it. Code 1 gives 40 + 150 = 190; the unknown code 99 pays nothing but still writes the
    // unchanged 40, and plays no sound.
    store().erase("UserCoinData");
    audio_->clear();
    gm_->setRewardAD_Type(c.code);
    gm_->ShowAd_RewardVideo();
    gm_->get_AD_Reward_Type(7);  // the host's own code plays no part
    EXPECT_EQ(user().UserCoinData, 40 + c.coins) << c.code;
    EXPECT_EQ(store().getInt("UserCoinData"), 40 + c.coins) << c.code;
    // Paid between steps: the delay starts with the next step and ends 60 steps after it.
    engine::Director::get().steps(60);
    EXPECT_TRUE(played().empty()) << c.code;
    engine::Director::get().steps(1);
    EXPECT_EQ(played(), c.coins ? std::vector<std::string>{"sound/EFF_get_Coins.ogg"} : std::vector<std::string>{})
        << c.code;
    EXPECT_EQ(gm_->getRewardAD_Type(), c.code);  // kept for the next video
  }
}

TEST_F(Ads, AContinueByVideoGivesFiveMoves) {
  PuzzlePlay* board = addBoard();
  board->setUserMoveCount(20);
  gm_->setRewardAD_Type(5);
  gm_->ShowAd_RewardVideo();
  gm_->get_AD_Reward_Type(5);
  // The counter holds moves already used, so a gift of five lowers it from 20 to 15.
  EXPECT_EQ(board->getUserMoveCount(), 15);
  EXPECT_EQ(board->getUseItemCount_4(), 1);
  EXPECT_TRUE(gm_->getFailPuzzleADS());
  // The coin total is written although this reward is moves and not coins.
  EXPECT_TRUE(store().has("UserCoinData"));
}

// One payout for each video shown: a repeated report, or a report with no video ordered, pays nothing.
TEST_F(Ads, AReportPaysOnlyAVideoThatWasShown) {
  user().UserCoinData = 40;
  gm_->setRewardAD_Type(2);
  // The total is followed through three situations: no showing leaves 40, one showing with two
  // reports gives 40 + 100 = 140, and a refused showing leaves 140.
  gm_->get_AD_Reward_Type(2);
  EXPECT_EQ(user().UserCoinData, 40) << "no video was shown";
  gm_->ShowAd_RewardVideo();
  gm_->get_AD_Reward_Type(2);
  gm_->get_AD_Reward_Type(2);
  EXPECT_EQ(user().UserCoinData, 140);
  host_->refused = {"ShowADs"};
  gm_->ShowAd_RewardVideo();
  gm_->get_AD_Reward_Type(2);
  EXPECT_EQ(user().UserCoinData, 140) << "the host showed no video";
}

// A new start of the game: the manager is built again from what the store holds.
void restart(TestGameManager*& gm) {
  engine::Scene* scene = engine::Director::get().scene();
  // The old manager is taken out and a step run before the new one is made, so the two never share
  // the scene. `gm` is a reference, so the fixture's pointer moves on to the new manager; the
  // store is left as it was.
  gm->removeFromParent();
  engine::Director::get().step();
  gm = scene->addChild(engine::make<TestGameManager>());
}

TEST_F(Ads, AVideoAndItsRewardTypeAreStoredUntilItsReport) {
  gm_->setRewardAD_Type(4);
  gm_->ShowAd_RewardVideo();
  EXPECT_TRUE(store().getBool("RewardVideoPending"));
  EXPECT_EQ(store().getInt("RewardVideoPendingType"), 4);
  gm_->get_AD_Reward_Type(1);
  // The report removes both keys instead of setting them to false and 0, so a later start finds no
  // trace of the order.
  EXPECT_FALSE(store().has("RewardVideoPending"));
  EXPECT_FALSE(store().has("RewardVideoPendingType"));

  host_->refused = {"ShowADs"};
  gm_->ShowAd_RewardVideo();
  EXPECT_FALSE(store().has("RewardVideoPending")) << "the host showed no video";
}

// The player watched to the end; the game had been ended (or killed) before the host could say so.
TEST_F(Ads, AReportAfterANewStartPaysTheStoredTypeOnce) {
  const struct {
    int code;
    int coins;
  } cases[] = {{1, 150}, {2, 100}, {4, 200}};
  for (const auto& c : cases) {
    user().UserCoinData = 40;
    gm_->setRewardAD_Type(c.code);
    gm_->ShowAd_RewardVideo();
    gm_->setRewardAD_Type(1);  // what a new start would not know
    restart(gm_);
    EXPECT_TRUE(gm_->isRewardVideoOutstanding());
    EXPECT_EQ(gm_->getRewardAD_Type(), c.code);
    // The report names type 1 and memory held 1 before the restart, so for code 2 a payout of 100
    // instead of 150 proves that the stored type was used.
    gm_->get_AD_Reward_Type(1);
    EXPECT_EQ(user().UserCoinData, 40 + c.coins) << c.code;
    EXPECT_EQ(store().getInt("UserCoinData"), 40 + c.coins) << c.code;
    gm_->get_AD_Reward_Type(1);
    // The second report goes to the same manager and the third to one built from the store;
    // neither may find the order still open.
    restart(gm_);
    gm_->get_AD_Reward_Type(1);
    EXPECT_EQ(user().UserCoinData, 40 + c.coins) << c.code << ": paid twice";
  }
}

TEST_F(Ads, AContinueOrderedBeforeANewStartGivesNoMoves) {
  gm_->setRewardAD_Type(5);
  gm_->ShowAd_RewardVideo();
  restart(gm_);
  PuzzlePlay* board = addBoard();
  board->setUserMoveCount(20);
  // A continue belongs to the board it was ordered on. After a restart the report still clears the
  // pending mark, but the new board keeps its count of 20.
  gm_->get_AD_Reward_Type(5);
  EXPECT_EQ(board->getUserMoveCount(), 20);
  EXPECT_FALSE(gm_->getFailPuzzleADS());
  EXPECT_FALSE(store().has("RewardVideoPending"));
}

TEST_F(Ads, TheRouletteCodeStoresNothing) {
  user().UserCoinData = 40;
  gm_->setRewardAD_Type(0);
  gm_->ShowAd_RewardVideo();
  gm_->get_AD_Reward_Type(0);
  // Setting the coins above changes only memory, so the key would exist only if the report had
  // written it. Type 0 does not, unlike the unknown code 99, which writes the total.
  EXPECT_FALSE(store().has("UserCoinData"));
}

TEST_F(Ads, TheBannerFollowsTheHost) {
  gm_->AD_Banner_Control(true);
  gm_->AD_Banner_Control(false);
  ASSERT_EQ(host_->calls().size(), 2u);
  EXPECT_EQ(host_->calls()[0].name, "Banner_Show");
  EXPECT_EQ(host_->calls()[1].name, "Banner_Hide");

  host_->clear();
  // While this flag is false the call sends nothing to the host; once it is true the same call
  // shows the banner.
  gm_->setIsFirstOpened(false);
  gm_->Start_Ad_Loading2();
  EXPECT_TRUE(host_->calls().empty());
  gm_->setIsFirstOpened(true);
  gm_->Start_Ad_Loading2();
  EXPECT_EQ(host_->callsNamed("Banner_Show").size(), 1u);
}

}  // namespace
}  // namespace dorvy::testing
