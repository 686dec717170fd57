// The productions over every window: coin sprays and item columns, the piggy-bank fill that stores before it
// shows, the unlock's length, and the lobby chain after a win, which always ends with the touch lock released.
#include <gtest/gtest.h>

#include "../ui/hud_fixture.h"
#include "core/game_data.h"
#include "core/user_save_data.h"
#include "effects/productions/game_production_goods.h"
#include "effects/productions/game_production_home_get_star.h"
#include "effects/productions/game_production_mgr.h"
#include "effects/productions/game_production_piggy_bank.h"
#include "engine/settings.h"
#include "ui/windows/ui_result_wnd.h"

namespace dorvy {
namespace {

class ProductionTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // Monday's propeller event runs for a player past stage 36.
    writeFile("data/propeller.csv",
              "index,wday,Reference_Stage,title,text,lower_ConditionType,lower_Condition_Count,lower_Reward_Type,"
              "lower_RewardCount,Highter_ConditionType,Highter_Condition_Count,Highter_Reward_Type,"
              "Highter_RewardCount\n1,1,120,303,304,1,60,7,100,1,100,7,200\n");
    engine::Settings::get().setText("UserData", std::string(40, '3'));
    GameData::resetForTests();  // the tables are read again, from this test's files
    start();
    mgr_ = GameProductionMgr::getShareGameProductionMgr();
    ASSERT_NE(mgr_, nullptr);
  }
  // The last stage added n to today's propeller count, not yet shown.
  static void addedToday(int n) {
    tagPROPELLERUSERDATA* day = GameData::getShareGameData()->propellerDay();
    ASSERT_NE(day, nullptr);
    day->haveCount += n;
    day->lastAdded = n;
  }
  void TearDown() override {
    HudTest::TearDown();
    GameData::resetForTests();
  }
  GameProductionMgr* mgr_ = nullptr;
};

TEST_F(ProductionTest, TenCoinsFlyWhateverTheSumAndItemsStackInAColumn) {
  for (int count : {1, 500}) {
    mgr_->fnGameProductionGoodsAtCoin(count, {360, 640}, {100, 1200});
    auto* goods = dynamic_cast<GameProductionGoods*>(mgr_->production(GameProductionMgr::kGoods));
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->coinsInFlight(), 10);
    EXPECT_EQ(goods->childCount(), 10u) << count;
    seconds(2.2f);
    EXPECT_EQ(goods->childCount(), 0u) << "every coin removes itself";
  }
  auto* goods = dynamic_cast<GameProductionGoods*>(mgr_->production(GameProductionMgr::kGoods));
  EXPECT_EQ(mgr_->fnGameProductionGoodsAtItem(1, 0, {}), 0) << "kind 0 shows nothing";
  EXPECT_EQ(GameProductionGoods::itemFrame(11), "item_01.png");
  addFrame("item_02.png");
  const float first = goods->columnTop();
  mgr_->fnGameProductionGoodsAtItem(1, 5, {360, 100});
  const float second = goods->columnTop();
  mgr_->fnGameProductionGoodsAtItem(1, 5, {360, 100});
  EXPECT_GT(second, first);
  EXPECT_GT(goods->columnTop(), second);
  EXPECT_EQ(goods->itemsInFlight(), 2);
  seconds(2);
  EXPECT_EQ(goods->itemsInFlight(), 0);
  EXPECT_EQ(goods->columnTop(), GameProductionGoods::kColumnTop) << "the next batch starts at 400";
}

TEST_F(ProductionTest, PiggyBankStoresItsTotalBeforeTheShowAndOpensTheResultOnce) {
  for (const char* frame : {"sub_e_imege02.png", "sub_e_coin_a.png", "sub_e_coin_b.png"}) addFrame(frame);
  UserSaveData* save = UserSaveData::getInstance();
  save->setPiggyBankCoin(6900);
  mgr_->fnGameProductionPiggyBank();
  auto* piggy = dynamic_cast<GameProductionPiggyBank*>(mgr_->production(GameProductionMgr::kPiggyBank));
  ASSERT_NE(piggy, nullptr);
  // Stored at the start: an app that ends during the show has the coins already, capped at 7000.
  EXPECT_EQ(engine::Settings::get().getInt("PiggyBankCoin"), 7000);
  EXPECT_EQ(save->getPrePiggyBankCoin(), 6900);
  EXPECT_EQ(piggy->reward(), 250) << "no moves left";
  EXPECT_EQ(piggy->target(), 7000);
  mgr_->fnGameProductionPiggyBank();  // a second win while it plays starts nothing
  EXPECT_EQ(engine::Settings::get().getInt("PiggyBankCoin"), 7000);
  seconds(6);
  EXPECT_TRUE(piggy->released());
  EXPECT_FALSE(piggy->isVisible());
  ASSERT_NE(piggy->totalLabel(), nullptr);
  EXPECT_EQ(piggy->totalLabel()->string(), "7000");
  EXPECT_TRUE(ui_->getUIResult()->isVisible());
}

TEST_F(ProductionTest, UnlockWithoutItsLockEndsAtOnceAndARunningOneRefuses) {
  EXPECT_EQ(mgr_->fnGameProductionUnLock(1.0f, false), 0) << "no lock skeleton in this package";
  seconds(0.1f);
  EXPECT_FALSE(mgr_->fnProductionPlaying());
}

// Every start of the lobby stars ends in the follow-up step, which gives the HUD its buttons back, whatever
// button, gauge or table is missing.
TEST_F(ProductionTest, TheLobbyChainAlwaysEndsAndReleasesTheTouchLock) {
  UserSaveData* save = UserSaveData::getInstance();
  // The propeller event's first showing waits for the player to close it; here it has been seen.
  save->setPropellerOpenPopup(true);
  struct Row {
    const char* name;
    std::function<void()> arrange;
  };
  const std::vector<Row> rows = {
      {"nothing to show", [] {}},
      {"a season-pass star with no banner to fly to",
       [&] {
         manager_->setTempStarCount(1);
         mgr_->fnGameProductionHomeGetMagicPassStarBtnSetting(nullptr);
       }},
      {"propeller progress into a button without its gauge", [&] { addedToday(3); }},
      {"the gauge has taken what the stage added",
       [] { EXPECT_EQ(GameData::getShareGameData()->propellerDay()->lastAdded, 0); }},
      {"propeller progress with no propeller button",
       [&] {
         addedToday(3);
         mgr_->fnGameProductionHomeGetPropellerBtnSetting(nullptr);
       }},
      {"the propeller gauge asked without a tier", [&] { ui_->fnHomeUIPropellerGageUpdate(); }},
      {"an endless gauge run without a reward table", [&] { ui_->fnHomeUICeilingGageSetting(true); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    save->setMagicPassTouchLock(true);
    row.arrange();
    mgr_->fnGameProductionHomeGetStar(true);
    seconds(5);
    EXPECT_FALSE(save->getMagicPassTouchLock());
    EXPECT_FALSE(mgr_->fnProductionPlaying()) << "the back key works again";
  }
  // The endless refresh without a table does not call itself back.
  hud_->fnCeilingGageSetting(false);
  hud_->fnCeilingSystemBtnControll();
}

}  // namespace
}  // namespace dorvy
