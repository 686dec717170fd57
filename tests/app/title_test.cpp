// The manager's life and the title: first launch, the kept sheet frames, the gift and update prompts, the day change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "app/remote_gift.h"
#include "engine/render/texture.h"
#include "engine/sprite.h"
#include "game_manager_fixture.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_simple_windows.h"

namespace dorvy {
namespace {

TEST(RemoteGift, Fields) {
  const RemoteGift gift{5, 1, 3, 7, 500, 120, 121};
  EXPECT_EQ(parseRemoteGift("5_1_3_7_500_120_121"), gift);
  EXPECT_EQ(parseRemoteGift("5__1_3_7_500_120_121"), gift);  // a run of separators is one
  EXPECT_EQ(parseRemoteGift("_5_1_3_7_500_120_121_9_9"), gift);
  EXPECT_EQ(parseRemoteGift("5_1_3_7_500_120"), std::nullopt);  // six fields: no gift
  EXPECT_EQ(parseRemoteGift(""), std::nullopt);
  EXPECT_EQ(parseRemoteGift("x_1_3_7_500_120_121")->version, 0);  // a field without digits reads as 0
  EXPECT_EQ(parseRemoteGift("5a_1_3_7_500_120_121")->version, 5);
  // A field beyond the int range refuses the gift rather than turning into another number; the ends of the range
  // and fields after the seventh are not checked.
  EXPECT_EQ(parseRemoteGift("99999999999_1_3_7_500_120_121"), std::nullopt);
  EXPECT_EQ(parseRemoteGift("5_1_3_7_-99999999999_120_121"), std::nullopt);
  EXPECT_EQ(parseRemoteGift("5_1_3_7_500_120_1" + std::string(30, '9')), std::nullopt);
  EXPECT_EQ(parseRemoteGift("2147483647_1_3_7_-2147483648_120_121"),
            (RemoteGift{2147483647, 1, 3, 7, std::numeric_limits<int>::min(), 120, 121}));
  EXPECT_EQ(parseRemoteGift("5_1_3_7_500_120_121_99999999999"), gift);
}

TEST_F(GameManagerTest, FirstOpenedMeansOpenedBefore) {
  {
    GameManager first;
    EXPECT_FALSE(first.getIsFirstOpened());
    EXPECT_TRUE(engine::Settings::get().getBool("IsFirstOpened"));
    GameManager second;  // a second one never replaces the shared one
    EXPECT_EQ(GameManager::_sm_SharedGameManager, &first);
  }
  EXPECT_EQ(GameManager::_sm_SharedGameManager, nullptr);
  GameManager later;
  EXPECT_TRUE(later.getIsFirstOpened());
}

// A sheet with the title's pictures, as the package ships it.
void writeTitleSheet(GameManagerTest& t, const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "ui");
  ASSERT_TRUE(engine::Image::filled(64, 64, {255, 255, 255, 255}).writePng(dir / "ui/ui01.png"));
  std::string frames;
  int x = 0;
  for (const char* name : {"title_bg.png", "title_logo.png", "title_play.png", "back_white.png", "ani_fish_01.png",
                           "ani_fish_02.png", "title_bubble_1.png", "title_bubble_2.png", "title_bubble_3.png",
                           "title_bubble_4.png", "title_bubble_5.png", "title_bubble_6.png"}) {
    frames += std::string("<key>") + name + "</key><dict><key>frame</key><string>{{" + std::to_string(x) +
              ",0},{8,8}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
              "<key>sourceSize</key><string>{8,8}</string></dict>";
    x += 8;
  }
  t.writeFile("ui/ui01.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
                                   "</dict><key>metadata</key><dict><key>textureFileName</key><string>ui01.png"
                                   "</string></dict></dict></plist>");
}

TEST_F(GameManagerTest, PurgeAfterLoadingKeepsTheSheetsFramesForTheTitle) {
  writeTitleSheet(*this, dir_.path());
  engine::clearMissingAssets();
  GameManager* g = launch();
  ASSERT_NE(g->getTitleBack(), nullptr);
  ASSERT_NE(g->getTitleLogo(), nullptr);
  EXPECT_FALSE(g->getTitlePlay()->isVisible());
  // Pictures made after the purge still find their frames.
  EXPECT_TRUE(engine::SpriteFrameCache::get().has("back_white.png"));
  g->MoveScreen_Action({}, {}, engine::call([] {}), 1.0f);
  EXPECT_NE(dynamic_cast<engine::Sprite*>(g->getMoveScreenCover()), nullptr);
}

// The six block bubbles stay on screen, above the reef and apart, on a phone, a tall phone and a 4:3 tablet (which
// once showed three of them).
TEST_F(GameManagerTest, TitleBubblesAllShowAtEveryScreenSize) {
  writeTitleSheet(*this, dir_.path());
  constexpr float kBubbleReach = 85;  // the largest bubble's radius on screen, in design units
  constexpr float kReefTop = 400;     // above the visible bottom: the reef, the otter and the logo stand lower
  for (const engine::Size screen : {engine::Size{720, 1280}, engine::Size{1080, 2400}, engine::Size{1536, 2048}}) {
    app_.reset();
    engine::Director::reset();
    engine::Director::get().setFrameSize(screen);
    player::resetForTests();
    GameManager* g = launch();
    ASSERT_NE(g->getTitleBack(), nullptr);
    const engine::Director& d = engine::Director::get();
    const engine::Vec2 o = d.visibleOrigin();
    const engine::Size v = d.visibleSize();
    std::vector<engine::Vec2> centres;
    for (const engine::Node* bubble : g->getTitleBack()->children())
      centres.push_back(g->getTitleBack()->convertToWorldSpace(bubble->position()));
    ASSERT_EQ(centres.size(), 6u) << screen.width << "x" << screen.height;
    for (std::size_t i = 0; i < centres.size(); ++i) {
      const engine::Vec2 c = centres[i];
      EXPECT_GE(c.x - kBubbleReach, o.x) << i;
      EXPECT_LE(c.x + kBubbleReach, o.x + v.width) << i;
      EXPECT_GE(c.y - kBubbleReach, o.y + kReefTop - kBubbleReach / 2) << i << " at " << screen.height;
      EXPECT_LE(c.y + kBubbleReach, o.y + v.height) << i << " at " << screen.height;
      for (std::size_t j = 0; j < i; ++j) {
        const engine::Vec2 gap = c - centres[j];
        EXPECT_GE(std::hypot(gap.x, gap.y), 1.5f * kBubbleReach) << i << " and " << j << " at " << screen.height;
      }
    }
  }
}

TEST_F(GameManagerTest, TitleEndsIntoTheLobbyOnTheFirstLaunchAndTheDailyRewardOnANewDay) {
  writeTitleSheet(*this, dir_.path());
  GameManager* g = launch();
  seconds(0.4f);
  EXPECT_EQ(g->getUIManager(), nullptr);  // still waiting for the update check
  seconds(0.2f);
  ASSERT_NE(g->getUIManager(), nullptr);
  seconds(3.0f);
  EXPECT_EQ(g->getUIManager()->getUIMainHudWnd()->mode(), UIMainHud::kModeLobby);
  seconds(0.3f);
  EXPECT_EQ(g->getTitleBack(), nullptr);
  EXPECT_EQ(engine::Settings::get().getInt("DailyADSEventDay"), 1);

  // A later launch on a day without the reward: the notice first, then (once seen) the daily reward.
  engine::Settings::get().setInt("Notic", 1);
  engine::Settings::get().setInt("LastLoginDay", 28);
  g = launch();
  seconds(4);
  EXPECT_TRUE(g->getUIManager()->getUIDailyReward()->isVisible());
}

TEST_F(GameManagerTest, GiftPopupOnALaterLaunchOnlyForANewerVersion) {
  const struct {
    bool openedBefore;
    int storedVersion;
    bool popup;
    int versionAfter;
  } cases[] = {{true, 4, true, 4}, {true, 5, false, 5}, {false, 4, false, 5}};
  writeTitleSheet(*this, dir_.path());
  for (const auto& c : cases) {
    engine::Settings::get().close();
    engine::Settings::get().setBool("IsFirstOpened", c.openedBefore);
    engine::Settings::get().setInt("FirebaseRemoteConfigGiftVersion", c.storedVersion);
    engine::Settings::get().setInt("Notic", 1);
    engine::Settings::get().setInt("LastLoginDay", 1);
    GameManager* g = launch();
    g->setFirebaseRemoteConfigGift("5_1_3_7_500_120_121");
    seconds(4);
    GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr();
    EXPECT_EQ(popups->topPopup() == GamePopupMgr::kPopupConfigGift, c.popup) << c.storedVersion;
    EXPECT_EQ(engine::Settings::get().getInt("FirebaseRemoteConfigGiftVersion"), c.versionAfter);
    // A gift handled (offered, or stored on the first launch) is forgotten; an old one stays as it came.
    EXPECT_EQ(g->getFirebaseRemoteConfigGift().empty(), c.storedVersion == 4);
  }
}

TEST_F(GameManagerTest, UpdatePromptOpensOnceThenTheFirstScreenFollows) {
  writeTitleSheet(*this, dir_.path());
  engine::Settings::get().setBool("IsFirstOpened", true);
  engine::Settings::get().setInt("Notic", 1);
  engine::Settings::get().setInt("LastLoginDay", 1);
  GameManager* g = launch();
  g->setFireBaseRemoteConfigVersion(g->getAppVersion() + 1);
  seconds(4);
  GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr();
  ASSERT_EQ(popups->topPopup(), GamePopupMgr::kPopupAppUpdate);
  popups->closeTop();
  EXPECT_TRUE(popups->isEmpty());
  EXPECT_EQ(g->getUIManager()->getUIMainHudWnd()->mode(), UIMainHud::kModeLobby);
}

// The daily video day renews at local midnight while the game runs.
TEST_F(GameManagerTest, DayChangeWhileRunningRenewsTheDailyVideoDay) {
  GameManager* g = launch();
  ASSERT_NE(g, nullptr);
  engine::Settings& s = engine::Settings::get();
  s.setInt("DailyADSEventDay", 1);
  s.setInt("DailyADSEventWatchCount", 3);
  clock_->set(kMonday + std::int64_t{13} * 3600 + std::int64_t{59} * 60);  // 23:59 the same day
  steps(1);
  EXPECT_EQ(s.getInt("DailyADSEventWatchCount"), 3);
  clock_->advance(120);  // past midnight
  steps(1);
  EXPECT_EQ(s.getInt("DailyADSEventDay"), 2);
  EXPECT_EQ(s.getInt("DailyADSEventWatchCount"), 0);
}

TEST_F(GameManagerTest, ResumeAdAfterMoreThanFifteenSecondsAway) {
  GameManager* g = launch();
  auto away = [&](int seconds) {
    app_->enterBackground();
    clock_->advance(seconds);
    app_->enterForeground();
  };
  away(15);
  EXPECT_FALSE(g->getIsNoShowAdResume());
  EXPECT_EQ(AppDelegate::pauseStamp(), 0);
  g->setAdShowTime(50);
  away(16);  // asks for the ad: the next return is the ad's own
  EXPECT_TRUE(g->getIsNoShowAdResume());
  EXPECT_EQ(g->getAdShowTime(), 0);
  app_->enterForeground();  // without the host's call the stamp stayed; this return ends that ad
  EXPECT_FALSE(g->getIsNoShowAdResume());
  EXPECT_EQ(AppDelegate::pauseStamp(), 0);
}

}  // namespace
}  // namespace dorvy
