/*
 * Runs game calls against the desktop bridge, installed afresh for each test. Requests go in
 * through gm_, the director is stepped by hand so that delayed answers fall on a known step, and
 * results are read from user data and the store.
 */
#include "host/desktop/desktop_bridge.h"

#include <gtest/gtest.h>

#include "app/host_fixture.h"
#include "engine/platform.h"

namespace dorvy::testing {
namespace {

class DesktopHost : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    auto bridge = std::make_unique<desktop::DesktopBridge>();
    // Taken before the move, which empties the local pointer; desktop_ doesn't own the bridge.
    desktop_ = bridge.get();
    HostBridge::install(std::move(bridge));
  }
  desktop::DesktopBridge* desktop_ = nullptr;
};

TEST_F(DesktopHost, ARewardedVideoPaysOnceASecondLater) {
  user().UserCoinData = 0;
  gm_->setRewardAD_Type(1);
  gm_->ShowAd_RewardVideo();
  gm_->ShowAd_RewardVideo();  // asked again while the first plays: still one reward
  // Sixty steps pay nothing and the 61st pays 150, which pins the delay to the step.
  engine::Director::get().steps(60);
  EXPECT_EQ(user().UserCoinData, 0);
  engine::Director::get().steps(1);
  EXPECT_EQ(user().UserCoinData, 150);
  EXPECT_TRUE(user().getRewardADSReady());
  // Long enough for a second reward to show, had the repeated request queued one.
  engine::Director::get().steps(120);
  EXPECT_EQ(user().UserCoinData, 150);
}

TEST_F(DesktopHost, AdvertisementsAreReadyAtOnceAndSignInAnswersDisconnected) {
  gm_->setIsFirstOpened(true);
  EXPECT_TRUE(desktop_->AdLoadingStart());
  EXPECT_TRUE(user().getRewardADSReady());
  // Starts at 0 so the 1 checked below must have been written during this test.
  store().setInt("IsGoogleLogin_Succese", 0);
  gm_->App_Resume_Login();
  engine::Director::get().steps(1);
  EXPECT_FALSE(store().getBool("IsGoogleLogin"));
  EXPECT_EQ(store().getInt("IsGoogleLogin_Succese"), 1);
  desktop::DesktopBridge::answerLaunch();
  EXPECT_TRUE(user().getisUpdateChecked());
}

TEST_F(DesktopHost, TheLocaleIsTheSystems) {
  engine::setLocale(engine::parseLocale("de_DE.UTF-8"));
  gm_->requestLocaleInfo();
  EXPECT_EQ(gm_->getLanguageCode(), "de");
  engine::setLocale({});
}

}  // namespace
}  // namespace dorvy::testing
