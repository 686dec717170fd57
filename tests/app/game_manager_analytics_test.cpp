/*
 * Checks which log events, achievements, leaderboard values and silent sign-ins the manager sends
 * to a recording host. The achievement and leaderboard tests put a stage, score, star count or
 * combo in place, run the check and read the recorded calls; neither check sends anything until
 * IsGoogleLogin is set in the store. A star achievement leaves a flag in the store so that later
 * managers do not repeat it, while a leaderboard value is held against what the same run has
 * already posted.
 */
#include <gtest/gtest.h>

#include "app/host_fixture.h"

namespace dorvy::testing {
namespace {

using Analytics = HostTest;

std::vector<std::string> unlocked(const RecordingBridge& host) {
  std::vector<std::string> ids;
  // The ids come in the order of sending and pile up until the host is cleared, so back() is the
  // newest unlock and the size counts repeats too.
  for (const auto& c : host.callsNamed("unlockAchievementItem")) ids.push_back(c.args[0]);
  return ids;
}

TEST_F(Analytics, AnEventNeedsItsNameAndFirstPair) {
  // Each of the three calls lacks one of the needed texts: the value, the event name, the key. The
  // word "Empty" in the unused places is ordinary text and reaches the host as it stands.
  gm_->FirebaseAnalytics_SendLog("Watch_video1", "where", "", "Empty", "Empty", "Empty", "Empty");
  gm_->FirebaseAnalytics_SendLog("", "where", "4", "Empty", "Empty", "Empty", "Empty");
  gm_->FirebaseAnalytics_SendLog("Watch_video1", "", "4", "Empty", "Empty", "Empty", "Empty");
  EXPECT_TRUE(host_->calls().empty());
  gm_->FirebaseAnalytics_SendLog("Watch_video1", "where", "4", "Empty", "Empty", "Empty", "Empty");
  ASSERT_EQ(host_->calls().size(), 1u);
  EXPECT_EQ(host_->calls()[0].args,
            (std::vector<std::string>{"Watch_video1", "where", "4", "Empty", "Empty", "Empty", "Empty"}));
}

TEST_F(Analytics, ClearingStageOneSignedInUnlocksTheFirstAchievementOnly) {
  PuzzlePlay* board = addBoard();
  board->setMapIndex(1);
  // One point short of 5000, and with 3 stars, only the stage achievement is due.
  board->setScore(4999);
  setStars(3);
  gm_->CheckAchievement_for_StageClear();  // signed out
  EXPECT_TRUE(host_->calls().empty());
  store().setBool("IsGoogleLogin", true);
  gm_->CheckAchievement_for_StageClear();
  EXPECT_EQ(unlocked(*host_), std::vector<std::string>{"dorvy_achievement_stage_1"});
  board->setScore(5000);
  gm_->CheckAchievement_for_StageClear();
  EXPECT_EQ(unlocked(*host_).back(), "dorvy_achievement_score_5000");
  // Two ids after two signed-in checks: the second check sent the score alone and did not repeat
  // stage 1.
  EXPECT_EQ(unlocked(*host_).size(), 2u);
}

TEST_F(Analytics, StarAchievementsUnlockAboveTheirThresholdOnceAndOnlyWhileSignedIn) {
  setStars(50);
  gm_->CheckAchievement_for_StageClear();  // signed out: nothing, no flag
  EXPECT_TRUE(host_->calls().empty());
  // A flag set while signed out would block the unlock for good, because the check after signing
  // in would take it as already sent.
  EXPECT_FALSE(store().getBool("dorvy_achievement_stars_50"));

  store().setBool("IsGoogleLogin", true);
  setStars(49);
  gm_->CheckAchievement_for_StageClear();
  EXPECT_TRUE(unlocked(*host_).empty());
  setStars(50);
  gm_->CheckAchievement_for_StageClear();
  EXPECT_EQ(unlocked(*host_), std::vector<std::string>{"dorvy_achievement_stars_50"});
  EXPECT_TRUE(store().getBool("dorvy_achievement_stars_50"));
  gm_->CheckAchievement_for_StageClear();
  EXPECT_EQ(unlocked(*host_).size(), 1u);

  // The flag survives a restart: a new manager loads it and sends nothing again.
  host_->clear();
  auto second = engine::make<TestGameManager>();
  second->Init_Achievement();
  // 120 stars pass both 50 and 100. Only 100 is sent, because Init_Achievement has loaded the
  // stored flag for 50.
  setStars(120);
  second->CheckAchievement_for_StageClear();
  EXPECT_EQ(unlocked(*host_), std::vector<std::string>{"dorvy_achievement_stars_100"});
}

TEST_F(Analytics, ComboAchievementsNeverUnlockUntilSomethingFeedsTheCombo) {
  store().setBool("IsGoogleLogin", true);
  gm_->CheckAchievement_for_StageClear();
  EXPECT_TRUE(unlocked(*host_).empty());
  gm_->setPlayGameCombo(20);
  gm_->CheckAchievement_for_StageClear();
  // Nothing but the combo has changed since the empty check, so all five unlocks come from it: 20
  // reaches every combo threshold at once.
  EXPECT_EQ(unlocked(*host_).size(), 5u);
}

TEST_F(Analytics, TheFirstClearOfARunPostsAllThreeBoards) {
  store().setBool("IsGoogleLogin", true);
  PuzzlePlay* board = addBoard();
  board->setMapIndex(4);
  board->setScore(1200);
  setStars(9);
  gm_->CheckLeaderboard();
  std::vector<std::vector<std::string>> posts;
  for (const auto& c : host_->callsNamed("unlockLeaderboardItem")) posts.push_back(c.args);
  // The comparison covers the order of the posts as well: stage, score, stars.
  EXPECT_EQ(posts, (std::vector<std::vector<std::string>>{{"dorvy_leaderboard_stage", "4"},
                                                          {"dorvy_leaderboard_score", "1200"},
                                                          {"dorvy_leaderboard_stars", "9"}}));
}

TEST_F(Analytics, LeaderboardsPostOnlyHigherValuesOfThisRun) {
  setStars(30);
  // The signed-out check must not count 30 as posted, or the first check after signing in would
  // stay silent. There is no board in this test, so only the stars are posted; the repeated 30
  // sends nothing and 33 does.
  gm_->CheckLeaderboard();
  EXPECT_TRUE(host_->calls().empty());
  store().setBool("IsGoogleLogin", true);
  gm_->CheckLeaderboard();
  gm_->CheckLeaderboard();
  setStars(33);
  gm_->CheckLeaderboard();
  std::vector<std::vector<std::string>> posts;
  for (const auto& c : host_->callsNamed("unlockLeaderboardItem")) posts.push_back(c.args);
  EXPECT_EQ(posts, (std::vector<std::vector<std::string>>{{"dorvy_leaderboard_stars", "30"},
                                                          {"dorvy_leaderboard_stars", "33"}}));
}

TEST_F(Analytics, SilentSignInAtStart) {
  struct Case {
    int before;
    bool refused;
    bool asked;
    int after;
  } cases[] = {
      {0, false, true, 1},   // first start ever
      {2, false, true, 1},   // signed in last time
      {1, false, false, 1},  // signed out: not asked again
      {0, true, false, 0},   // no such call on the host
  };
  for (const Case& c : cases) {
    host_->clear();
    host_->refused.clear();
    if (c.refused) host_->refused.insert("GoogleSignin_Resume");
    store().setInt("IsGoogleLogin_Succese", c.before);
    gm_->App_Resume_Login();
    EXPECT_EQ(host_->callsNamed("GoogleSignin_Resume").size(), c.asked ? 1u : 0u) << c.before;
    // Asking stores 1 at once, and a start that finds 1 does not ask, so it takes something else
    // to change the value before the next request. A refused call leaves 0, and the next start can
    // try again.
    EXPECT_EQ(store().getInt("IsGoogleLogin_Succese"), c.after) << c.before;
  }
}

}  // namespace
}  // namespace dorvy::testing
