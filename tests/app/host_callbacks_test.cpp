/*
 * Calls the host callbacks directly and checks where each one lands: in the recorded host calls,
 * the settings store, the user data or the game manager. The fixture builds the manager and
 * empties the host log before each test. The last test reaches the same callbacks through
 * deliver(), which takes a name and text arguments and reports failures in a string.
 */
#include "app/bridge/host_callbacks.h"

#include <gtest/gtest.h>

#include "app/host_fixture.h"

namespace dorvy::testing {
namespace {

using HostCalls = HostTest;

TEST_F(HostCalls, TheSupportMailPutsTheVersionAfterVAndTheIdAfterAndroid) {
  hostcalls::ReciveAdId("ad-1234", "1.0.7");
  // A missing id becomes empty text, which leaves two spaces between "Android" and "Support" in
  // the subject.
  hostcalls::ReciveAdId(std::nullopt, "2");
  EXPECT_EQ(host_->callsNamed("SendMail"),
            (std::vector<RecordingBridge::Call>{{"SendMail", {"[CRM] Quolla v1.0.7, Android ad-1234 Support", " "}},
                                                {"SendMail", {"[CRM] Quolla v2, Android  Support", " "}}}));
}

TEST_F(HostCalls, AnEmptyOrMissingGiftKeepsTheEarlierOne) {
  hostcalls::fnFireBaseRemoteConfigGiftJNI("3_1_2_7_100_31_32");
  hostcalls::fnFireBaseRemoteConfigGiftJNI("");
  hostcalls::fnFireBaseRemoteConfigGiftJNI(std::nullopt);
  EXPECT_EQ(gm_->getFirebaseRemoteConfigGift(), "3_1_2_7_100_31_32");
  hostcalls::fnFireBaseRemoteConfigAppVersionJNI(12);
  EXPECT_EQ(gm_->getFireBaseRemoteConfigVersion(), 12);
}

TEST_F(HostCalls, ARewardIsPaidByTheChosenCodeNotTheHostsNumber) {
  user().UserCoinData = 0;
  gm_->setRewardAD_Type(1);
  gm_->ShowAd_RewardVideo();
  // The 99 has no effect: type 1, set before the video was shown, decides the 150 coins. They are
  // written to the store as well as to the user data.
  hostcalls::RewardTypeCall(99);
  EXPECT_EQ(user().UserCoinData, 150);
  EXPECT_EQ(store().getInt("UserCoinData"), 150);
}

TEST_F(HostCalls, SignInStoresItsStateForTheNextStart) {
  hostcalls::GoogleConnectedCall();
  EXPECT_TRUE(store().getBool("IsGoogleLogin"));
  // This key holds 2 after signing in and 1 after signing out, so a non-zero value does not mean
  // signed in.
  EXPECT_EQ(store().getInt("IsGoogleLogin_Succese"), 2);
  hostcalls::GoogleDisConnectedCall();
  EXPECT_FALSE(store().getBool("IsGoogleLogin"));
  EXPECT_EQ(store().getInt("IsGoogleLogin_Succese"), 1);
}

TEST_F(HostCalls, AdvertisementsReadyShowTheBannerOnlyWhenOpenedBefore) {
  hostcalls::CompleteAD();
  EXPECT_TRUE(host_->calls().empty());
  gm_->setIsFirstOpened(true);
  hostcalls::CompleteAD();
  EXPECT_EQ(host_->callsNamed("Banner_Show").size(), 1u);
  hostcalls::fnRewardADSReady();
  EXPECT_TRUE(user().getRewardADSReady());
  hostcalls::UpdateChecking(true);
  EXPECT_TRUE(user().getisUpdateChecked());
}

TEST_F(HostCalls, WithoutAGameManagerTheGameCallsDoNothing) {
  // Dropping the scene destroys the manager, so gm_ dangles from here on and must not be used in
  // the rest of this test.
  engine::Director::reset();  // the manager is gone
  ASSERT_EQ(GameManager::_sm_SharedGameManager, nullptr);
  hostcalls::RewardTypeCall(1);
  hostcalls::CompleteAD();
  hostcalls::fnCurrentCountry("ko", "KR");
  hostcalls::fnFireBaseRemoteConfigGiftJNI("1_2_3");
  hostcalls::fnFireBaseRemoteConfigAppVersionJNI(4);
  EXPECT_TRUE(host_->calls().empty());
  EXPECT_FALSE(store().has("UserCoinData"));
}

TEST_F(HostCalls, TheMergedSavedGameGoesBackToTheHost) {
  user().setting_Userdata("3100");
  hostcalls::ReciveSaveGame("2230");
  ASSERT_EQ(host_->callsNamed("SaveGame").size(), 1u);
  // The result matches the larger digit at each position: 3100 and 2230 give 3230. Just the first
  // four characters are compared, as the saved text may run on.
  EXPECT_EQ(host_->callsNamed("SaveGame")[0].args[0].substr(0, 4), "3230");
  hostcalls::ReciveSaveGame(std::nullopt);
  EXPECT_EQ(host_->callsNamed("SaveGame").size(), 1u);
}

TEST_F(HostCalls, ByNameWithTextArguments) {
  std::string error;
  EXPECT_TRUE(hostcalls::deliver("fnFireBaseRemoteConfigGiftJNI", {"5_1_1_2_2_3_4"}, error)) << error;
  EXPECT_EQ(gm_->getFirebaseRemoteConfigGift(), "5_1_1_2_2_3_4");
  EXPECT_TRUE(hostcalls::deliver("UpdateChecking", {"true"}, error)) << error;
  EXPECT_TRUE(user().getisUpdateChecked());
  // A "-" stands for a missing text, so the mail has the same empty id as with std::nullopt.
  EXPECT_TRUE(hostcalls::deliver("ReciveAdId", {"-", "3"}, error)) << error;
  EXPECT_EQ(host_->calls().back().args[0], "[CRM] Quolla v3, Android  Support");

  struct Bad {
    std::string name;
    std::vector<std::string> args;
    std::string error;
  } bad[] = {
      {"NoSuchCall", {}, "no host callback NoSuchCall"},
      {"RewardTypeCall", {}, "RewardTypeCall takes 1 argument(s): CODE"},
      {"RewardTypeCall", {"7x"}, "not a number: 7x"},
      {"UpdateChecking", {"yes"}, "not a flag: yes"},
  };
  for (const Bad& b : bad) {
    // The same error string is reused, so each failure has to replace the message of the one
    // before. "7x" shows that a number with trailing characters is refused.
    EXPECT_FALSE(hostcalls::deliver(b.name, b.args, error));
    EXPECT_EQ(error, b.error);
  }
  EXPECT_EQ(hostcalls::deliverableCalls().size(), 14u);
}

}  // namespace
}  // namespace dorvy::testing
