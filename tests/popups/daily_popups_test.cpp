// The daily popups on a launched game: the propeller claim pays once a day, the warnings before giving up a stage
// lead to the right end, the butler's explanation marks its step, and the endless gauge pays its rewards in turn.
#include <gtest/gtest.h>

#include "../ui/hud_fixture.h"
#include "app/factories/game_label_mgr.h"
#include "core/game_data.h"
#include "core/user_save_data.h"
#include "engine/settings.h"
#include "popups/game_popup_butler.h"
#include "popups/game_popup_ceiling.h"
#include "popups/game_popup_mgr.h"
#include "popups/game_popup_propeller.h"
#include "popups/game_popup_stage_loss.h"
#include "ui/windows/ui_result_wnd.h"

namespace dorvy {
namespace {

// Drives the propeller, stage-loss, butler and endless gauge popups on a launched game, through
// the popup manager and the popups' own touch handlers. A test loads its tables with launchWith,
// sets counters straight in the save or the game data, opens a popup, lets game time run with
// seconds and then compares stocks, flags and visible nodes. The popups read the same save and day
// record the tests write, so a counter has to be set before the call that reads it. Payments are
// mostly checked as differences from a value read beforehand.
class DailyPopupsTest : public HudTest {
 protected:
  // Monday's goal: 10 red starfish for a reward of the given kind; the player has cleared 40 stages.
  void launchWith(int rewardType = kItemCoin, int rewardCount = 100) {
    // The same goal and reward go into the lower and the higher tier, so the result does not
    // depend on how the 40 cleared stages compare with the row's Reference_Stage of 120. With the
    // defaults a tier holds 1, 10, kItemCoin and 100.
    const std::string tier = "1,10," + std::to_string(rewardType) + "," + std::to_string(rewardCount);
    writeFile("data/propeller.csv",
              "index,wday,Reference_Stage,title,text,lower_ConditionType,lower_Condition_Count,lower_Reward_Type,"
              "lower_RewardCount,Highter_ConditionType,Highter_Condition_Count,Highter_Reward_Type,Highter_"
              "RewardCount\n2,1,120,233,235," +
                  tier + "," + tier + "\n");
    // Both gauges need 5 clears. The first pays 100 of kind 7, coins, and the second 2 of kind 1,
    // the first item; the different kinds let a test see which of the two was paid.
    writeFile("data/ceiling_reward.csv",
              "index,condition_stage_count,RewardItemType,RewardItemCount\n1,5,7,100\n2,5,1,2\n");
    engine::Settings::get().setText("UserData", std::string(40, '1'));
    for (const char* name :
         {"sub_all_title.png", "sub_all_timer.png", "sub_all_gage01.png", "sub_all_gage02.png", "guide_butten.png",
          "comm_x.png", "block_basic0001.png", "unlock_light_l.png", "goods_06.png", "play_item_icon.png",
          "popup_bg.png", "popup_bt.png", "icon_block0001.png", "petbasket_pillar_01.png", "petbasket_pillar_02.png",
          "petbasket_pillar_03.png", "petbasket_check.png", "bt_play.png", "sub_ex_imege_01.png"}) {
      addFrame(name);
    }
    start();
    popups_ = GamePopupMgr::getShareGamePopupMgr();
    save_ = UserSaveData::getInstance();
    data_ = GameData::getShareGameData();
    ASSERT_TRUE(popups_ && save_ && data_);
    ASSERT_NE(data_->fnGetCurrentPropellerRewardInfo(), nullptr);
    // Points at the record the popups read, so writing haveCount or lastAdded through it changes
    // what the next opening shows. It is fetched once per launch and not again when the day
    // changes.
    day_ = data_->propellerDay();
  }
  // Null means either that the popup is closed or that another type sits under the number, so one
  // null check in a test covers both.
  template <class T>
  T* shown(int number) const {
    return popups_->isOpen(number) ? dynamic_cast<T*>(popups_->popup(number)) : nullptr;
  }
  // claim is only a request: once the day's reward is taken the popup opens in its plain view.
  // noPlay opens it without the play button.
  GamePopupPropeller* openPropeller(bool claim, bool noPlay = false) {
    popups_->fnGamePopupPropeller(true, claim, noPlay);
    return shown<GamePopupPropeller>(GamePopupMgr::kPopupPropeller);
  }
  // Sends the Ended event straight to the popup's handler, with no hit test or visibility check on
  // the way, so a test can press a hidden button too. Popups of other types are ignored. The
  // button must really be a Widget, because static_cast does not check it.
  static void release(GamePopupBase* p, engine::Node* button) {
    auto* w = static_cast<engine::ui::Widget*>(button);
    if (auto* loss = dynamic_cast<GamePopupStageLoss*>(p)) loss->CBBtnEvent(w, engine::ui::TouchEventType::Ended);
    if (auto* b = dynamic_cast<GamePopupButlerExplicate*>(p)) b->touchEvent(w, engine::ui::TouchEventType::Ended);
    if (auto* c = dynamic_cast<GamePopupCeiling*>(p)) c->CBBtnEvent(w, engine::ui::TouchEventType::Ended);
    if (auto* r = dynamic_cast<GamePopupPropeller*>(p)) r->CBBtnEvent(w, engine::ui::TouchEventType::Ended);
  }

  GamePopupMgr* popups_ = nullptr;
  UserSaveData* save_ = nullptr;
  GameData* data_ = nullptr;
  tagPROPELLERUSERDATA* day_ = nullptr;
};

// ---- Propeller event ------------------------------------------------------------------------------------------------

TEST_F(DailyPopupsTest, AFullGaugeIsClaimedOnceEvenWhenTheClaimViewOpensAgain) {
  launchWith();
  // 10 of 10 with nothing pending: the gauge opens full and there is no fill to wait for.
  day_->haveCount = 10;
  const int coins = save_->UserCoinData;
  GamePopupPropeller* p = openPropeller(true);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->claimView());
  EXPECT_FALSE(p->playButton()->isVisible());
  EXPECT_FALSE(p->getCloseBtn()->isVisible());
  seconds(1.2f);  // already full: the hold, then the payment
  EXPECT_FALSE(popups_->isOpen(GamePopupMgr::kPopupPropeller));
  EXPECT_EQ(save_->UserCoinData, coins + 100);
  EXPECT_TRUE(engine::Settings::get().getBool("PropellerReward"));

  // The HUD still shows a full gauge for a moment: a second claim opens the plain view and pays nothing.
  p = openPropeller(true);
  ASSERT_NE(p, nullptr);
  // The first claim has used up the day, so asking for the claim view again does not bring it
  // back.
  EXPECT_FALSE(p->claimView());
  EXPECT_TRUE(p->playButton()->isVisible());
  // A whole fill takes 100 x 0.02 s = 2 s and the hold ended within 1.2 s above, so 4 s would also
  // reveal a late second payment.
  seconds(4);
  EXPECT_EQ(save_->UserCoinData, coins + 100);
}

TEST_F(DailyPopupsTest, BackDuringTheFillPaysNothingAndTheNextTapClaimsAgain) {
  // The kind after kItemStart1 fills the second start booster, which is why getStartItemCount_2 is
  // the stock to watch.
  launchWith(kItemStart1 + 1, 2);
  day_->haveCount = 10;
  day_->lastAdded = 5;  // the HUD has not shown the last five yet: the fill starts at half
  const int boosters = save_->getStartItemCount_2();
  GamePopupPropeller* p = openPropeller(true);
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->gauge()->percentage(), 50);
  EXPECT_EQ(p->countLabel()->string(), "5/10");
  // The missing 50 percent take 50 x 0.02 s = 1 s, so the back key lands during the fill, before
  // anything is due.
  seconds(0.6f);
  EXPECT_TRUE(popups_->fnBackKey());
  // Long enough for the rest of the fill and the hold, so a payment that outlived the closed popup
  // would be caught here.
  seconds(3);
  EXPECT_EQ(save_->getStartItemCount_2(), boosters);
  // The day must still be open, or the next opening would show the plain view instead of the
  // claim.
  EXPECT_FALSE(data_->fnPropellerEventAllClear());
  p = openPropeller(true);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->claimView());
  seconds(2.5f);  // half a gauge at 0.02 s a percent, then the hold
  EXPECT_EQ(save_->getStartItemCount_2(), boosters + 2);
}

// The gauge shows haveCount less lastAdded, cut at the target of 10. For example 7 - 3 = 4 gives
// "4/10" and 40 percent, while 14 - 0 gives "10/10" and 100 percent, not 140.
TEST_F(DailyPopupsTest, GaugeShowsWhatTheHudHasShownCappedAtTheTarget) {
  launchWith();
  struct Case {
    int have, pending;
    const char* label;
    float percent;
  } cases[] = {{4, 0, "4/10", 40}, {7, 3, "4/10", 40}, {10, 10, "0/10", 0}, {14, 0, "10/10", 100}};
  for (const Case& c : cases) {
    day_->haveCount = c.have;
    day_->lastAdded = c.pending;
    GamePopupPropeller* p = openPropeller(false);
    ASSERT_NE(p, nullptr) << c.label;
    EXPECT_EQ(p->countLabel()->string(), c.label);
    EXPECT_FLOAT_EQ(p->gauge()->percentage(), c.percent) << c.label;
    // No claim was asked for, so play is offered even in the last case, where the gauge is full.
    EXPECT_TRUE(p->playButton()->isVisible());
    popups_->fnClosePopup(GamePopupMgr::kPopupPropeller);
    seconds(0.1f);
  }
}

TEST_F(DailyPopupsTest, RewardKindZeroShowsNothingPaysNothingAndStillTakesTheDay) {
  // Kind 0 does not make the row unusable: launchWith asserts that the day's reward info exists.
  // The claim therefore runs its normal course with nothing to pay.
  launchWith(0, 5);
  day_->haveCount = 10;
  const int coins = save_->UserCoinData;
  GamePopupPropeller* p = openPropeller(true);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->rewardPicture(), nullptr);
  seconds(1.2f);
  EXPECT_EQ(save_->UserCoinData, coins);
  EXPECT_TRUE(data_->fnPropellerEventAllClear());
}

TEST_F(DailyPopupsTest, ThePopupClosesAtMidnightAndTheFirstShowingMarksItselfSeen) {
  launchWith();
  // Cleared first, so that the true value read from the settings at the end comes from this
  // showing.
  save_->setPropellerOpenPopup(false);
  GamePopupPropeller* p = openPropeller(false, true);
  ASSERT_NE(p, nullptr);
  // Without play the close button stays, whereas the claim view hides both.
  EXPECT_FALSE(p->playButton()->isVisible());
  EXPECT_TRUE(p->getCloseBtn()->isVisible());
  seconds(0.1f);
  clock_->advance(14 * 3600);  // 10:00 to midnight, when the game moves on to Tuesday's record
  seconds(0.1f);
  EXPECT_FALSE(popups_->isOpen(GamePopupMgr::kPopupPropeller));
  EXPECT_TRUE(engine::Settings::get().getBool("PropellerOpenPopup"));
}

// ---- Giving a stage up --------------------------------------------------------------------------------------------

TEST_F(DailyPopupsTest, GivingUpGoesThroughTheButlerWhenAStreakRuns) {
  launchWith();
  UIResultWnd* result = ui_->getUIResult();
  ASSERT_NE(result, nullptr);
  // Step 0 means no streak, so giving up ends the stage at once; step 2 means a streak that the
  // butler warns about first.
  for (int step : {0, 2}) {
    SCOPED_TRACE(step);
    save_->setButlerStep(step);
    // A non-zero count tells the two warnings apart: giving up in the propeller one leaves the 6,
    // giving up in the butler one clears it to 0.
    data_->setPropellerUpdataCount(6);
    const int failures = result->failCount();
    popups_->fnGamePopupPropellerFail(true);
    auto* warning = shown<GamePopupPropellerFail>(GamePopupMgr::kPopupPropellerFail);
    ASSERT_NE(warning, nullptr);
    EXPECT_NE(warning->picture(), nullptr);
    release(warning, warning->giveUpButton());
    EXPECT_FALSE(popups_->isOpen(GamePopupMgr::kPopupPropellerFail));
    EXPECT_EQ(data_->getPropellerUpdataCount(), 6) << "the propeller warning keeps what the stage collected";
    auto* butler = shown<GamePopupButlerFail>(GamePopupMgr::kPopupButlerFail);
    if (step == 0) {
      EXPECT_EQ(butler, nullptr);
      EXPECT_EQ(result->failCount(), failures + 1);
      continue;
    }
    ASSERT_NE(butler, nullptr);
    // The failure is not counted yet. It comes once, after the second warning is answered, so a
    // streak does not make one lost stage count twice.
    EXPECT_EQ(result->failCount(), failures);
    seconds(0.1f);
    release(butler, butler->giveUpButton());
    EXPECT_EQ(save_->getButlerStep(), 0);
    EXPECT_EQ(data_->getPropellerUpdataCount(), 0);
    EXPECT_EQ(result->failCount(), failures + 1);
  }
}

TEST_F(DailyPopupsTest, KeepPlayingChangesNothingAndATakenRewardSkipsToTheButler) {
  launchWith();
  save_->setButlerStep(1);
  data_->setPropellerUpdataCount(3);
  popups_->fnGamePopupButlerFail(true);
  auto* butler = shown<GamePopupButlerFail>(GamePopupMgr::kPopupButlerFail);
  ASSERT_NE(butler, nullptr);
  release(butler, butler->keepButton());
  // Keeping on closes the warning and opens no other, so the stage goes on with its streak and its
  // 3 collected pieces.
  EXPECT_TRUE(popups_->isEmpty());
  EXPECT_EQ(save_->getButlerStep(), 1);
  EXPECT_EQ(data_->getPropellerUpdataCount(), 3);

  // Marks the day's reward as taken. The propeller warning then has nothing to warn about, and
  // with the streak still at 1 the butler's opens directly.
  data_->fnPropellerGetRewardCheck();
  popups_->fnGamePopupPropellerFail(true);
  EXPECT_FALSE(popups_->isOpen(GamePopupMgr::kPopupPropellerFail));
  EXPECT_TRUE(popups_->isOpen(GamePopupMgr::kPopupButlerFail));
}

// The two codes share the prefix "es", so a match on the first letters alone would shrink both.
// One label below full scale counts as shrunk.
TEST_F(DailyPopupsTest, LongLanguagesShrinkTheWarningButNotTheirLatinAmericanForms) {
  launchWith();
  for (const char* lang : {"es", "es_419"}) {
    GameLabelMgr::getShareGameLabelMgr()->setCurrentLanguage(lang);
    popups_->fnGamePopupPropellerFail(true);
    auto* warning = shown<GamePopupPropellerFail>(GamePopupMgr::kPopupPropellerFail);
    ASSERT_NE(warning, nullptr);
    bool shrunk = false;
    for (engine::Node* child : warning->panel()->children()) {
      if (dynamic_cast<engine::Label*>(child) && child->scale() < 1) shrunk = true;
    }
    EXPECT_EQ(shrunk, std::string(lang) == "es") << lang;
    popups_->fnClosePopup(GamePopupMgr::kPopupPropellerFail);
    seconds(0.1f);
  }
}

// ---- Butler explanation -------------------------------------------------------------------------------------------

TEST_F(DailyPopupsTest, TheExplanationIsHeldUnderItsNumberAndItsHolderCanBeReplaced) {
  launchWith();
  EXPECT_EQ(popups_->getGamePopupButlerExplicate(), nullptr);
  popups_->fnGamePopupButlerExplicate(true);
  auto* p = shown<GamePopupButlerExplicate>(GamePopupMgr::kPopupButlerExplicate);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(popups_->getGamePopupButlerExplicate(), p);
  // The getter follows the setter: null after this call, and p again once it is put back.
  popups_->setGamePopupButlerExplicate(nullptr);
  EXPECT_EQ(popups_->getGamePopupButlerExplicate(), nullptr);
  popups_->setGamePopupButlerExplicate(p);
  EXPECT_EQ(popups_->getGamePopupButlerExplicate(), p);
}

TEST_F(DailyPopupsTest, TheExplanationChecksTheCurrentStepAndClosesEvenWhileItGrows) {
  launchWith();
  for (int step : {0, 3}) {
    save_->setButlerStep(step);
    popups_->fnGamePopupButlerExplicate(true);
    auto* p = shown<GamePopupButlerExplicate>(GamePopupMgr::kPopupButlerExplicate);
    ASSERT_NE(p, nullptr);
    // Only the mark of the current step shows, not those before it: step 3 shows mark 3 alone and
    // step 0 none.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(p->check(n)->isVisible(), n == step) << step << " " << n;
    // This holds because step 0 is opened first in the loop; with another order of steps the
    // expectation would have to change.
    EXPECT_EQ(p->firstShowing(), step == 0) << "only the first showing ever";
    EXPECT_TRUE(save_->getButlerTutorial());
    seconds(0.2f);  // still growing
    release(p, p->okButton());
    EXPECT_FALSE(popups_->isOpen(GamePopupMgr::kPopupButlerExplicate));
    seconds(3);
  }
}

// ---- Endless gauge ------------------------------------------------------------------------------------------------

TEST_F(DailyPopupsTest, EndlessGaugePaysWaitingRewardsOneByOneThenOffersPlay) {
  launchWith();
  save_->fnCeilingSystemRewardNumber();  // sets the counters up
  // 3 of the 5 clears the first row asks for, hence "3/5" and 60 percent.
  save_->nConditionHaveClearCount = 3;
  popups_->fnGamePopupCeiling(true);
  auto* p = shown<GamePopupCeiling>(GamePopupMgr::kPopupCeiling);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->waiting(), 0);
  EXPECT_FLOAT_EQ(p->gauge()->percentage(), 60);
  EXPECT_EQ(p->countLabel()->string(), "3/5");
  popups_->fnClosePopup(GamePopupMgr::kPopupCeiling);
  seconds(0.1f);

  save_->CeilingLastNumberOfRewards = 2;  // two gauges filled, none paid
  const int coins = save_->UserCoinData, items = save_->getItemCount_1();
  popups_->fnGamePopupCeiling(true);
  p = shown<GamePopupCeiling>(GamePopupMgr::kPopupCeiling);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->waiting(), 2);
  // While rewards wait, the label shows a full gauge instead of the 3 clears counted so far.
  EXPECT_EQ(p->countLabel()->string(), "5/5");
  seconds(0.6f);
  release(p, p->mainButton());
  EXPECT_EQ(save_->UserCoinData, coins + 100) << "the oldest reward first";
  EXPECT_TRUE(popups_->isOpen(GamePopupMgr::kPopupCeiling)) << "stacked while the reward flies";
  release(p, p->mainButton());  // hidden: a second press cannot pay again
  EXPECT_EQ(save_->getItemCount_1(), items);
  seconds(4);
  ASSERT_TRUE(p->isVisible());
  EXPECT_EQ(p->waiting(), 1);
  seconds(0.6f);
  release(p, p->mainButton());
  // The second row pays 2 of the first item; the coins checked below stay at the single 100 of the
  // first row.
  EXPECT_EQ(save_->getItemCount_1(), items + 2);
  seconds(4);
  ASSERT_TRUE(p->isVisible());
  EXPECT_EQ(p->waiting(), 0);
  EXPECT_EQ(save_->UserCoinData, coins + 100);

  // Every popup closed while a reward flies: the gauge does not come back off the stack.
  save_->CeilingLastNumberOfRewards = 3;
  release(p, p->mainButton());  // the play button: the start window opens, the gauge closes
  seconds(0.5f);
  popups_->fnGamePopupCeiling(true);
  p = shown<GamePopupCeiling>(GamePopupMgr::kPopupCeiling);
  ASSERT_NE(p, nullptr);
  seconds(0.6f);
  release(p, p->mainButton());
  popups_->fnAllClosePopup();
  seconds(4);
  // Asks for the popup itself rather than isOpen, so it must be gone and not merely hidden.
  EXPECT_EQ(popups_->popup(GamePopupMgr::kPopupCeiling), nullptr);
}

// The popup's own filling: the pending clear enters the count, the bar runs up to it, and the reward is claimed
// once the bar has stood full for a moment.
TEST_F(DailyPopupsTest, EndlessGaugeFillsInThePopupThenClaims) {
  launchWith();
  save_->fnCeilingSystemRewardNumber();
  save_->nConditionHaveClearCount = 3;
  popups_->fnGamePopupCeiling(true);
  auto* p = shown<GamePopupCeiling>(GamePopupMgr::kPopupCeiling);
  ASSERT_NE(p, nullptr);
  seconds(0.6f);
  p->CBGageUpdateAction();  // nothing pending: nothing moves
  EXPECT_TRUE(p->mainButton()->isVisible());
  EXPECT_EQ(p->countLabel()->string(), "3/5");

  save_->CeilingPendingClear = 1;
  const int coins = save_->UserCoinData, taken = save_->CeilingNumberOfRewards;
  // The count and its label move at once from 3 to 4, while the bar starts at 60 percent and runs
  // to 4 / 5 = 80. Both buttons stay hidden meanwhile, so nothing can be pressed halfway.
  p->CBGageUpdateAction();
  EXPECT_EQ(save_->nConditionHaveClearCount, 4);
  EXPECT_EQ(save_->CeilingPendingClear, 0);
  EXPECT_EQ(p->countLabel()->string(), "4/5");
  EXPECT_FLOAT_EQ(p->gauge()->percentage(), 60) << "the bar starts from the old count";
  EXPECT_FALSE(p->mainButton()->isVisible());
  EXPECT_FALSE(p->getCloseBtn()->isVisible());
  seconds(0.55f);
  EXPECT_FLOAT_EQ(p->gauge()->percentage(), 80);
  EXPECT_EQ(save_->CeilingNumberOfRewards, taken) << "claimed only after the pause";
  // About 1.05 s after the call the pause is over and the first row's 100 coins are in.
  seconds(0.5f);
  EXPECT_EQ(save_->CeilingNumberOfRewards, taken + 1);
  EXPECT_EQ(save_->UserCoinData, coins + 100);
}

}  // namespace
}  // namespace dorvy
