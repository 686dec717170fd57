// The season pass window: its countdown and coin texts, collecting a side once, the level-up production that
// plays the steps reached and always ends with the buttons working, and what closing leads to.
#include "popups/game_popup_magic_pass.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "../app/game_manager_fixture.h"
#include "core/game_data.h"
#include "core/user_save_data.h"
#include "engine/render/texture.h"
#include "engine/sprite_frame.h"
#include "popups/game_popup_magic_pass_item.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_base.h"
#include "ui/ui_manager.h"

namespace dorvy {
namespace {

using Side = GamePopupMagicPassItem::Side;

constexpr const char* kHeader =
    "order,condition,nomal_reward_type,nomal_reward_count,premium_reward_type,premium_reward_count\n";
// Seven steps of one stage each; the free side pays coins, the gold side an item and minutes of a booster.
constexpr const char* kSevenSteps =
    "1,1,7,45,1#8,2#30\n2,1,7,60,2,1\n3,1,7,70,3,1\n4,1,7,80,4,1\n5,1,7,90,5,1\n6,1,7,100,6,1\n7,1,7,110,7,5\n";

class MagicPassTest : public GameManagerTest {
 public:
  void SetUp() override {
    GameManagerTest::SetUp();
    // Texts 171 and 172 are the countdown formats; the rest only fill the table.
    std::string texts = "Index,Text\n";
    for (int i = 1; i <= 210; ++i) {
      const std::string t = i == 171 ? "%dd %dh" : i == 172 ? "%02d:%02d:%02d" : "t" + std::to_string(i);
      texts += std::to_string(i) + "," + t + "\n";
    }
    writeFile("Language_en.csv", texts);
    // One term around the test's Monday, 2027-03-01.
    writeFile("data/premium_period.csv",
              "index,start_year,start_mon,start_day,end_year,end_mon,end_day\n7,2027,2,1,2027,3,31\n");
  }

  // Launches with the first `cleared` stages won and the ladder in the stored states.
  void start(const std::string& ladder, const std::string& saved, int cleared = 30) {
    writeFile("data/premium_reward.csv", std::string(kHeader) + ladder);
    engine::Settings::get().setText("MagicPassInfo", saved);
    launch();
    save_ = UserSaveData::getInstance();
    for (int s = 1; s <= cleared; ++s) save_->setMapClearData_at_MapIndex(s, 1);
    save_->setMagicPassFewTimes(7);
    // The row's pictures, as plain rectangles of their sizes.
    const struct {
      const char* name;
      int w, h;
    } pictures[] = {{"main_smallboard_free.png", 252, 184},
                    {"main_smallboard_gold.png", 252, 184},
                    {"main_get.png", 136, 48},
                    {"main_mini_check.png", 46, 46},
                    {"main_mini_lock.png", 42, 50},
                    {"main_yellowline.png", 560, 16},
                    {"main_yellowline_02.png", 26, 16},
                    {"main_yellowline_lock.png", 60, 60},
                    {"main_clear_light.png", 120, 192},
                    {"goods_06.png", 120, 110}};
    for (const auto& p : pictures) {
      auto texture = std::make_shared<engine::Texture>(engine::Image::filled(p.w, p.h, {255, 255, 255, 255}), p.name);
      frames_.push_back(engine::SpriteFrame::create(texture));
      engine::SpriteFrameCache::get().addFrame(p.name, frames_.back());
    }
    mgr_ = GamePopupMgr::getShareGamePopupMgr();
    ASSERT_TRUE(save_ && mgr_);
  }
  GamePopupMagicPass* open() {
    mgr_->fnGamePopupMagicPass(true);
    return window();
  }
  GamePopupMagicPass* window() const {
    return dynamic_cast<GamePopupMagicPass*>(mgr_->popup(GamePopupMgr::kPopupMagicPass));
  }
  static void release(GamePopupBase* p, engine::Node* button) {
    if (auto* w = dynamic_cast<GamePopupMagicPass*>(p))
      w->CBBtnEvent(static_cast<engine::ui::Widget*>(button), engine::ui::TouchEventType::Ended);
  }
  static void claim(GamePopupMagicPassItem* row, Side side) {
    row->CBBtnEvent(row->getButton(side), engine::ui::TouchEventType::Ended);
  }
  static tagMAGIC_PASS_REWARD* step(int order) { return GameData::getShareGameData()->fnGetMagicPassInfo(order); }

  UserSaveData* save_ = nullptr;
  GamePopupMgr* mgr_ = nullptr;
  std::vector<std::shared_ptr<engine::SpriteFrame>> frames_;
};

TEST(MagicPassTexts, CoinCounts) {
  struct Coin {
    int coins;
    const char* text;
    float scale;
  } coins[] = {{0, "0", 1},
               {999, "999", 1},
               {1000, "1,000", 1},
               {999999, "999,999", 1},
               {1000000, "1,000,000", 0.7f},
               {12034005, "12,034,005", 0.7f}};
  for (const Coin& c : coins) {
    EXPECT_EQ(GamePopupMagicPass::coinText(c.coins), c.text);
    EXPECT_FLOAT_EQ(GamePopupMagicPass::coinScale(c.coins), c.scale);
  }
}

// The ladder shows the unlimited boosters 8..10 as the start boosters they unlock, unlike the other events.
TEST(MagicPassTexts, RewardPictures) {
  const char* want[] = {"",
                        "play_item_icon.png",
                        "play_item_icon_2.png",
                        "play_item_icon_3.png",
                        "item_01.png",
                        "item_02.png",
                        "item_03.png",
                        "goods_06.png",
                        "item_01.png",
                        "item_02.png",
                        "item_03.png",
                        "item_01.png"};
  for (int type = 0; type <= 11; ++type) EXPECT_EQ(GamePopupMagicPassItem::iconFrame(type), want[type]) << type;
}

TEST_F(MagicPassTest, CountdownSwitchesToTheClockInTheLastDay) {
  start(kSevenSteps, "1_0_1_0_0");
  struct Case {
    long long remaining;
    const char* text;
  } cases[] = {{86399, "23:59:59"}, {86400, "1d 0h"}, {59, "00:00:59"}, {3 * 86400 + 7 * 3600 + 5, "3d 7h"}};
  for (const Case& c : cases) EXPECT_EQ(GamePopupMagicPass::timeText(c.remaining), c.text) << c.remaining;
}

// A side pays once: a second release, or a production that pops the buttons up again, offers nothing more.
TEST_F(MagicPassTest, ASideIsPaidOnceAndNeverOfferedAgain) {
  start(kSevenSteps, "1_1_3_0_0#2_0_1_0_0");
  save_->UserCoinData = 100;
  GamePopupMagicPass* w = open();
  ASSERT_NE(w, nullptr);
  seconds(1);  // past the slide-in
  GamePopupMagicPassItem* row = w->rowOf(1);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->getButton(Side::Free)->isVisible());
  claim(row, Side::Free);
  EXPECT_EQ(save_->UserCoinData, 145);
  EXPECT_TRUE(step(1)->freeTaken);
  EXPECT_NE(engine::Settings::get().getText("MagicPassInfo").find("1_1_3_1_0"), std::string::npos);
  EXPECT_FALSE(row->getButton(Side::Free)->isVisible());
  claim(row, Side::Free);
  row->fnRewardPDAction();
  row->fnCloseGoldLineAction();
  seconds(3);
  claim(row, Side::Free);
  EXPECT_EQ(save_->UserCoinData, 145);
  EXPECT_FALSE(row->getButton(Side::Free)->isVisible());
  EXPECT_TRUE(row->check(Side::Free)->isVisible());
  // The gold side: an item and 30 minutes of the first start booster.
  const int items = save_->getItemCount_1();
  claim(row, Side::Gold);
  EXPECT_EQ(save_->getItemCount_1(), items + 2);
  EXPECT_EQ(save_->getStartBoosterUnLimitTime1(), static_cast<unsigned>(engine::Clock::get().now()) + 1800u);
  // A locked row's buttons are not there to press.
  EXPECT_FALSE(w->rowOf(2)->getButton(Side::Free)->isVisible());
}

// The example of an ordinary opening: steps 1 to 4 done, 5 and 6 reached, 7 current. The production plays 5 and
// 6 in turn, stores them done and gives the buttons back once row 6 has become the boundary.
TEST_F(MagicPassTest, LevelUpPlaysEachReachedStepAndEnds) {
  start(kSevenSteps, "1_1_3_1_1#2_1_3_1_1#3_1_3_1_1#4_1_3_1_1#5_1_2_0_0#6_1_2_0_0#7_0_1_0_0");
  GamePopupMagicPass* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->rowOf(5)->getButton(Side::Free)->isVisible());  // drawn locked until played
  EXPECT_TRUE(w->rowOf(4)->progressLine()->isVisible());
  seconds(2.5f);
  EXPECT_TRUE(w->getLevelUpPD());
  release(w, w->getCloseBtn());  // the close button waits for the production
  EXPECT_TRUE(mgr_->isOpen(GamePopupMgr::kPopupMagicPass));
  seconds(3);
  EXPECT_EQ(step(5)->state, kMagicPassDone);
  seconds(6);
  EXPECT_EQ(step(6)->state, kMagicPassDone);
  EXPECT_EQ(step(7)->state, kMagicPassCurrent);
  EXPECT_FALSE(w->getLevelUpPD());
  EXPECT_TRUE(w->rowOf(6)->progressLine()->isVisible());
  EXPECT_TRUE(w->rowOf(6)->getButton(Side::Gold)->isVisible());
  EXPECT_NE(engine::Settings::get().getText("MagicPassInfo").find("6_1_3_0_0"), std::string::npos);
}

// Closing by the back key between two played steps keeps the rest pending; the next opening plays them.
TEST_F(MagicPassTest, BackDuringTheProductionLeavesTheRestForNextTime) {
  start(kSevenSteps, "1_1_3_1_1#2_1_2_0_0#3_1_2_0_0#4_0_1_0_0");
  ASSERT_NE(open(), nullptr);
  for (int i = 0; i < 600 && step(2)->state != kMagicPassDone; ++i) steps(1);
  ASSERT_EQ(step(2)->state, kMagicPassDone);
  ASSERT_EQ(step(3)->state, kMagicPassReached);
  EXPECT_TRUE(mgr_->fnBackKey());
  EXPECT_FALSE(mgr_->isOpen(GamePopupMgr::kPopupMagicPass));
  steps(2);
  GamePopupMagicPass* again = open();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->getLevelUpPD());
  seconds(12);
  EXPECT_EQ(step(3)->state, kMagicPassDone);
  EXPECT_FALSE(again->getLevelUpPD());
}

// A ladder with a step the load dropped: every other step still gets its row, and a production that finds no row
// for its boundary ends anyway instead of leaving every button dead.
TEST_F(MagicPassTest, AMissingBoundaryRowStillEndsTheProduction) {
  // Step 2's free side has two kinds for one count, so it gives nothing: it shows its check, never a button.
  start("1,1,7,45,7,5\n2,1,7#1,60,7,5\n3,0,7,70,7,5\n4,1,7,80,7,5\n5,1,7,90,7,5\n", "1_1_3_0_0#2_1_3_0_0#4_1_2_0_0");
  GamePopupMagicPass* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->rows().size(), 4u);
  EXPECT_NE(w->rowOf(5), nullptr);
  EXPECT_FALSE(w->rowOf(2)->getButton(Side::Free)->isVisible());
  EXPECT_TRUE(w->rowOf(2)->check(Side::Free)->isVisible());
  EXPECT_TRUE(w->rowOf(2)->getButton(Side::Gold)->isVisible());
  seconds(12);
  EXPECT_EQ(step(4)->state, kMagicPassDone);
  EXPECT_FALSE(w->getLevelUpPD());
  release(w, w->getCloseBtn());
  EXPECT_FALSE(mgr_->isOpen(GamePopupMgr::kPopupMagicPass));
}

// Opened by itself for the first step of a new term: no flight, row 1 becomes the boundary, and closing leads on
// to the start window of the next stage.
TEST_F(MagicPassTest, TheAutomaticOpeningLeadsToTheNextStage) {
  start(kSevenSteps, "1_1_3_0_0#2_0_1_0_0");
  save_->fnSavePiggyBankOpen(true);
  save_->fnButlerTutorialUpdate();
  save_->fnSaveAdsEventOpen(true);
  save_->fnSaveAdsEventDailyOpen(true);
  GameManager* game = GameManager::_sm_SharedGameManager;
  game->setMagicPassFirstOpen(true);
  mgr_->setRewardPass(true);
  GamePopupMagicPass* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(mgr_->getRewardPass());
  EXPECT_TRUE(game->getGetMagicPassShowStartInfo());
  EXPECT_FALSE(w->rowOf(1)->getButton(Side::Free)->isVisible());
  seconds(2.5f);
  EXPECT_TRUE(w->getLevelUpPD());
  seconds(3);
  EXPECT_FALSE(w->getLevelUpPD());
  EXPECT_TRUE(w->rowOf(1)->getButton(Side::Free)->isVisible());
  release(w, w->getCloseBtn());
  EXPECT_FALSE(mgr_->isOpen(GamePopupMgr::kPopupMagicPass));
  UIBase* startInfo = game->getUIManager()->windowByClass("UIStartInfo");
  ASSERT_NE(startInfo, nullptr);
  EXPECT_TRUE(startInfo->isVisible());
  // The start window answered the ask: a later close of the window leads nowhere.
  EXPECT_FALSE(game->getGetMagicPassShowStartInfo());
}

// The window closes by itself when the term is over, and does not open without one.
TEST_F(MagicPassTest, TheEndOfTheTermClosesTheWindow) {
  start(kSevenSteps, "1_0_1_0_0");
  ASSERT_NE(open(), nullptr);
  // The term ends at 23:59:59 on its last day.
  clock_->set(clock_->now() + std::int64_t{30} * 86400 + std::int64_t{13} * 3600 + std::int64_t{59} * 60 + 58);
  steps(2);
  EXPECT_TRUE(mgr_->isOpen(GamePopupMgr::kPopupMagicPass));
  clock_->set(clock_->now() + 1);
  steps(2);
  EXPECT_FALSE(mgr_->isOpen(GamePopupMgr::kPopupMagicPass));
  EXPECT_TRUE(mgr_->isEmpty());  // and nothing follows it
  open();
  steps(2);
  EXPECT_FALSE(mgr_->isOpen(GamePopupMgr::kPopupMagicPass));
}

}  // namespace
}  // namespace dorvy
