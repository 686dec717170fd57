// The start-up popups: what the remote gift pays, and how the gift, the update prompt and the notice go on with the
// start-up exactly once.
#include "popups/game_popup_config_gift.h"

#include <gtest/gtest.h>

#include "../app/game_manager_fixture.h"
#include "core/user_save_data.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "popups/game_popup_mgr.h"
#include "popups/startup_popups.h"

namespace dorvy {
namespace {

class ConfigGiftTest : public GameManagerTest {
 public:
  void SetUp() override {
    GameManagerTest::SetUp();
    launch();
    mgr_ = GamePopupMgr::getShareGamePopupMgr();
    save_ = UserSaveData::getInstance();
    ASSERT_TRUE(mgr_ && save_);
  }
  GamePopupFirebaseConfigGift* open(int version, int kind1, int count1, int kind2, int count2) {
    mgr_->fnGamePopupFirebaseConfigGift(version, kind1, count1, kind2, count2, 220, 281);
    return dynamic_cast<GamePopupFirebaseConfigGift*>(mgr_->popup(GamePopupMgr::kPopupConfigGift));
  }
  void receive(GamePopupFirebaseConfigGift* p) {
    p->CBBtnEvent(static_cast<engine::ui::Widget*>(p->receiveButton()), engine::ui::TouchEventType::Ended);
  }
  GamePopupMgr* mgr_ = nullptr;
  UserSaveData* save_ = nullptr;
};

// Remote counts are not trusted: unknown kinds and counts below 1 pay nothing, large counts are clamped.
TEST(GiftGrantTest, RemoteCountsAreCheckedBeforePaying) {
  struct Case {
    int kind, count, wantKind, wantCount;
  } cases[] = {
      {7, 500, 7, 500},
      {7, -500, 0, 0},
      {1, 0, 0, 0},
      {11, 3, 0, 0},
      {-2, 3, 0, 0},
      {0, 5, 0, 0},
      {4, 2000000000, 4, GamePopupFirebaseConfigGift::kCountMax},
      {8, 2000000000, 8, GamePopupFirebaseConfigGift::kMinutesMax},
      {10, 30, 10, 30},
  };
  for (const Case& c : cases) {
    const GiftGrant g = sanitiseGift(c.kind, c.count);
    EXPECT_EQ(g.kind, c.wantKind) << c.kind << " x " << c.count;
    EXPECT_EQ(g.count, c.wantCount) << c.kind << " x " << c.count;
  }
}

TEST_F(ConfigGiftTest, ReceivePaysBothGoodsStoresTheVersionAndGoesOn) {
  save_->UserCoinData = 100;
  const int boosters = save_->getStartItemCount_2();
  GamePopupFirebaseConfigGift* p = open(3, 7, 500, 5, 2);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->spots(), 2);
  receive(p);
  EXPECT_FALSE(mgr_->isOpen(GamePopupMgr::kPopupConfigGift));
  EXPECT_EQ(save_->UserCoinData, 600);
  EXPECT_EQ(save_->getStartItemCount_2(), boosters + 2);
  EXPECT_EQ(save_->getFirebaseRemoteConfigGiftVersion(), 3);
  receive(p);  // a second release on the closed popup pays nothing
  EXPECT_EQ(save_->UserCoinData, 600);
}

TEST_F(ConfigGiftTest, BadCountsTakeNothingAndMinutesDoNotOverflow) {
  save_->UserCoinData = 100;
  GamePopupFirebaseConfigGift* p = open(4, 7, -90, 8, 2000000000);
  ASSERT_NE(p, nullptr);
  receive(p);
  EXPECT_EQ(save_->UserCoinData, 100);
  const auto now = static_cast<unsigned int>(engine::Clock::get().now());
  EXPECT_EQ(save_->getStartBoosterUnLimitTime1(), now + GamePopupFirebaseConfigGift::kMinutesMax * 60u);
}

TEST_F(ConfigGiftTest, ASingleGoodIsCentredAndBackGrantsNothing) {
  save_->UserCoinData = 100;
  GamePopupFirebaseConfigGift* p = open(5, 7, 500, 0, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->spots(), 1);
  EXPECT_TRUE(mgr_->fnBackKey());
  EXPECT_FALSE(mgr_->isOpen(GamePopupMgr::kPopupConfigGift));
  EXPECT_EQ(save_->UserCoinData, 100);
  EXPECT_NE(save_->getFirebaseRemoteConfigGiftVersion(), 5);
}

// The text indexes come from outside: one beyond the table shows the popup's own title or body, not an empty label.
TEST_F(ConfigGiftTest, UnknownTextIndexesKeepThePopupsOwnTexts) {
  GameManager* game = GameManager::_sm_SharedGameManager;
  std::string table = "Index,Text\n";
  for (int i = 1; i <= 300; ++i) table += std::to_string(i) + ",text " + std::to_string(i) + "\n";
  writeFile("Language_en.csv", table);
  ASSERT_TRUE(game->CSV_ReadScriptInfo("Language_en.csv"));
  engine::clearMissingAssets();
  const std::pair<int, int> cases[] = {{0, -1}, {2147483647, 99999}, {120, 121}};
  for (const auto& [title, body] : cases) {
    SCOPED_TRACE(title);
    mgr_->fnGamePopupFirebaseConfigGift(6, 7, 5, 0, 0, title, body);
    auto* p = dynamic_cast<GamePopupFirebaseConfigGift*>(mgr_->popup(GamePopupMgr::kPopupConfigGift));
    ASSERT_NE(p, nullptr);
    const bool known = title == 120;
    EXPECT_EQ(p->titleString(), game->getText_at_Index(known ? 120 : 220));
    EXPECT_EQ(p->bodyString(), game->getText_at_Index(known ? 121 : 281));
    EXPECT_FALSE(p->titleString().empty());
    EXPECT_TRUE(mgr_->fnBackKey());
  }
  for (const std::string& missing : engine::missingAssets()) EXPECT_FALSE(missing.starts_with("text")) << missing;
}

// The notice slides out in 0.4 s; a second back or a tap during the slide-out is taken by it and does nothing.
TEST_F(ConfigGiftTest, NoticeClosingTwiceIsOneClose) {
  mgr_->fnGamePopupNotic(1);
  auto* notice = dynamic_cast<GamePopupNotic*>(mgr_->popup(GamePopupMgr::kPopupNotic));
  ASSERT_NE(notice, nullptr);
  seconds(0.5f);
  EXPECT_TRUE(mgr_->fnBackKey());
  EXPECT_TRUE(notice->getCloseAction());
  EXPECT_TRUE(mgr_->fnBackKey());
  notice->CBBtnEvent(static_cast<engine::ui::Widget*>(notice->okButton()), engine::ui::TouchEventType::Ended);
  EXPECT_TRUE(mgr_->isOpen(GamePopupMgr::kPopupNotic));
  seconds(0.5f);
  EXPECT_TRUE(mgr_->isEmpty());
}

// The update prompt goes on with the start-up once, whether closed by a button or the back key.
TEST_F(ConfigGiftTest, UpdatePromptGoesOnOnce) {
  GameManager* game = GameManager::_sm_SharedGameManager;
  game->setMarketUpdateCheck(true);
  engine::Settings::get().setInt("Notic", 1);
  mgr_->fnGamePopupAppUpdate();
  auto* prompt = dynamic_cast<GamePopupAppUpdate*>(mgr_->popup(GamePopupMgr::kPopupAppUpdate));
  ASSERT_NE(prompt, nullptr);
  prompt->CBBtnEvent(static_cast<engine::ui::Widget*>(prompt->getCloseBtn()), engine::ui::TouchEventType::Ended);
  EXPECT_FALSE(mgr_->isOpen(GamePopupMgr::kPopupAppUpdate));
  prompt->setVisible(false);  // a late second hide does nothing
  EXPECT_FALSE(mgr_->fnBackKey());
}

// The season pass start: showing clears the game's ask for it, and the back key closes it like its buttons.
TEST_F(ConfigGiftTest, PassStartClearsItsAskAndClosesOnce) {
  GameManager* game = GameManager::_sm_SharedGameManager;
  game->setMagicPassInitPopup(true);
  mgr_->fnGamePopupMagicPassStart(true);
  auto* start = dynamic_cast<GamePopupMagicPassStart*>(mgr_->popup(GamePopupMgr::kPopupMagicPassStart));
  ASSERT_NE(start, nullptr);
  EXPECT_FALSE(game->getMagicPassInitPopup());
  EXPECT_TRUE(start->buttonsLive());
  EXPECT_TRUE(mgr_->fnBackKey());
  EXPECT_FALSE(mgr_->isOpen(GamePopupMgr::kPopupMagicPassStart));
  start->CBBtnEvent(static_cast<engine::ui::Widget*>(start->okButton()), engine::ui::TouchEventType::Ended);
  EXPECT_TRUE(mgr_->isEmpty());
}

}  // namespace
}  // namespace dorvy
