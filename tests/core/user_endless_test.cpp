/*
 * Checks the endless mode's saved state: which stage comes next, which stages were drawn lately,
 * and how many clears and rewards have been counted. The tests act on the single user instance and
 * then read the store directly or call relaunch(), which drops the instance and loads the store
 * again, so that only saved values come back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "core/user_save_data.h"
#include "save_fixture.h"

namespace dorvy::test {
namespace {

using EndlessTest = SaveFixture;

TEST_F(EndlessTest, SetUpDrawsAStageAndRecordsIt) {
  UserSaveData* u = user();
  u->fnCeilingUserDataVersionUpdate();
  EXPECT_EQ(u->CeilingVersion, 1);
  EXPECT_GE(u->CeilingnNextStageNumber, 601);
  EXPECT_LE(u->CeilingnNextStageNumber, 2300);
  // The first stage drawn goes into the list of used stages at once.
  EXPECT_EQ(u->CeilingUseStage, std::vector<int>{u->CeilingnNextStageNumber});
  EXPECT_EQ(store().getText("ceilingSystemUseStage"), std::to_string(u->CeilingnNextStageNumber));
  EXPECT_EQ(store().getInt("CeilingnNextStageNumber"), u->CeilingnNextStageNumber);
}

TEST_F(EndlessTest, DrawsNeverRepeatTheLastTwenty) {
  UserSaveData* u = user();
  u->fnCeilingUserDataVersionUpdate();
  // Models the expected memory beside the real one: the newest draw goes in at the back, and the
  // oldest leaves once there are more than 20.
  std::deque<int> recent{u->CeilingnNextStageNumber};
  for (int i = 0; i < 25; ++i) {
    u->fnCeilingUserDataClearStageUpdate();
    const int next = u->CeilingnNextStageNumber;
    EXPECT_EQ(std::count(recent.begin(), recent.end(), next), 0) << i;
    recent.push_back(next);
    if (recent.size() > 20) recent.pop_front();
    EXPECT_LE(u->CeilingUseStage.size(), 20u);
  }
  EXPECT_EQ(u->CeilingNumberOfClearStage, 25);
  // The check answers false for a stage still in the list, even the oldest one.
  EXPECT_FALSE(u->fnCeilingSystemUseStageCheck(u->CeilingUseStage.front()));

  // The stored list reads back, joined by "_".
  const std::vector<int> kept = u->CeilingUseStage;
  u = relaunch();
  // Launching does not read the list; it stays empty until it is loaded by its own call.
  EXPECT_TRUE(u->CeilingUseStage.empty());
  u->fnCeilingSystemUseStageLoad();
  EXPECT_EQ(u->CeilingUseStage, kept);
}

TEST_F(EndlessTest, GaugeCountsThePendingClearOnce) {
  UserSaveData* u = user();
  u->fnCeilingUserDataClearStageUpdate();  // sets up first
  EXPECT_EQ(u->CeilingVersion, 1);
  u->fnCeilingUserDataConditionUpdate();
  // One clear is pending, so the second call adds nothing.
  u->fnCeilingUserDataConditionUpdate();
  EXPECT_EQ(u->nConditionHaveClearCount, 1);
  u->fnCeilingUserDataClearStageUpdate();
  u->fnCeilingUserDataLastRewardUpdate();
  // Taking the last reward empties the gauge.
  EXPECT_EQ(u->nConditionHaveClearCount, 0);
  u->fnCeiingSystemTutorialUpdate();
  u = relaunch();
  // The clear that also did the set-up is counted too.
  EXPECT_EQ(u->CeilingNumberOfClearStage, 2);
  EXPECT_EQ(u->CeilingLastNumberOfRewards, 1);
  EXPECT_EQ(u->fnCeilingSystemRewardNumber(), 1);
  EXPECT_TRUE(u->ceilingsystemTutorial);
}

TEST_F(EndlessTest, UnsetVersionResetsOnFirstUse) {
  // Version 0 means not set up, so the leftover values below are thrown away when the reward
  // number is first asked for.
  store().setInt("CeilingVersion", 0);
  store().setInt("CeilingnNextStageNumber", 900);
  store().setInt("CeilingNumberOfRewards", 4);
  store().setInt("CeilingLastNumberOfRewards", 2);
  UserSaveData* u = relaunch();
  EXPECT_EQ(u->fnCeilingSystemRewardNumber(), 0);
  EXPECT_EQ(u->CeilingNumberOfRewards, 0);
  EXPECT_EQ(store().getInt("CeilingVersion"), 1);
  EXPECT_EQ(u->CeilingUseStage.size(), 1u);

  // A set-up state with no stage drawn yet draws one.
  store().setInt("CeilingnNextStageNumber", 0);
  u = relaunch();
  u->fnCeilingUserDataVersionUpdate();
  EXPECT_GE(u->CeilingnNextStageNumber, 601);
}

}  // namespace
}  // namespace dorvy::test
