// The star reward box and the roulette: what each stores, when, and that a late or second video pays nothing.
#include <cmath>

#include "core/save_keys.h"
#include "core/user_save_data.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "ui/window_fixture.h"
#include "ui/windows/ui_daily_gift.h"
#include "ui/windows/ui_reward_box.h"

namespace dorvy {
namespace {

using engine::ui::TouchEventType;

int coins() { return UserSaveData::getInstance()->UserCoinData; }
int stored(const char* key) { return engine::Settings::get().getInt(key); }

class RewardBoxTest : public WindowTest {
 protected:
  UIRewardBox* open() {
    for (const char* f : {"reward_bg.png", "exit_bt_02.png", "popup_bt.png", "comm_x.png", "reward_card_01.png",
                          "reward_card_02.png", "goods_01.png"}) {
      cacheFrame(f, 60, 60);
    }
    auto w = engine::make<UIRewardBox>();
    w->setVisible(false);
    box_ = add(std::move(w), 3000);
    box_->setOriginFlag(1);
    box_->setShow_RewardBoxUI(true);
    return box_;
  }
  void tap(engine::ui::Widget* b) { box_->touchEvent(b, TouchEventType::Ended); }
  UIRewardBox* box_ = nullptr;
};

TEST_F(RewardBoxTest, TheCardsAreStoredWhenTheBoxOpensAndTheBackKeyPaysNothingMore) {
  // Without a board the stage counts as an early one: card 2 is coins too.
  UIRewardBox* box = open();
  EXPECT_EQ(coins(), 200);
  EXPECT_EQ(stored(SaveKeys::kUserCoinData), 200);
  EXPECT_TRUE(box->isBusy());
  // A tap while it drops does nothing.
  box->UITouchBegan({});
  seconds(1.1f);
  EXPECT_FALSE(box->isBusy());
  EXPECT_TRUE(box->openButton()->isVisible());
  // The back key in the ready state collects what was drawn at the opening, and nothing twice.
  box->setShow(false);
  seconds(0.6f);
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(coins(), 200);
}

TEST_F(RewardBoxTest, OneDoublingPerOpeningAndNoneAfterTheClose) {
  UIRewardBox* box = open();
  seconds(1.1f);
  tap(box->openButton());
  seconds(3.8f);
  ASSERT_TRUE(box->videoButton()->isVisible());
  box->fnADSReward();
  box->fnADSReward();
  EXPECT_EQ(box->multiplier(), 2);
  EXPECT_EQ(stored(SaveKeys::kUserCoinData), 400);
  // Closing during the 2 s before the box collects by itself pays nothing; the scheduled collection never runs.
  tap(box->closeButton());
  seconds(3);
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(coins(), 400);
  // A video that reports after the close pays nothing.
  box->fnADSReward();
  EXPECT_EQ(coins(), 400);
}

// What the doubling pays is stored with its video's order, so that a report that comes only after the game was
// ended and started again still pays it, once.
TEST_F(RewardBoxTest, TheDoublingIsStoredWithItsVideoAndPaidOnceFromThere) {
  UserSaveData::getInstance()->setting_Userdata("3333333333");  // the video is offered from ten stages on
  UIRewardBox* box = open();
  seconds(1.1f);
  tap(box->openButton());
  seconds(3.8f);
  ASSERT_TRUE(box->videoButton()->isVisible());
  tap(box->videoButton());
  EXPECT_EQ(stored(SaveKeys::kRewardBoxVideoCoins), 200);  // both cards are coins on an early stage
  EXPECT_EQ(stored(SaveKeys::kRewardBoxVideoCard), 0);
  UIRewardBox::payStoredDoubling();
  EXPECT_EQ(coins(), 400);
  EXPECT_EQ(stored(SaveKeys::kUserCoinData), 400);
  UIRewardBox::payStoredDoubling();
  EXPECT_EQ(coins(), 400);
  EXPECT_FALSE(engine::Settings::get().has(SaveKeys::kRewardBoxVideoCoins));
}

TEST_F(RewardBoxTest, EveryOpeningDrawsItsOwnCardAndPaysOnce) {
  UIRewardBox* box = open();
  seconds(1.1f);
  box->setShow(false);
  seconds(0.6f);
  box->setShow_RewardBoxUI(true);
  EXPECT_EQ(coins(), 400);
  EXPECT_EQ(box->multiplier(), 1);
}

class DailyGiftTest : public WindowTest {
 protected:
  UIDailyGift* open() {
    for (const char* f : {"back_white.png", "bt_play.png", "popup_bt.png", "comm_x.png", "roulette_00.png",
                          "roulette_01.png", "roulette_02.png", "goods_01.png"}) {
      cacheFrame(f, 60, 60);
    }
    auto w = engine::make<UIDailyGift>();
    w->setVisible(false);
    gift_ = add(std::move(w), 1001);
    gift_->setShow_DailyRewardUI(true);
    seconds(0.8f);
    return gift_;
  }
  UIDailyGift* gift_ = nullptr;
};

TEST_F(DailyGiftTest, TheSegmentUnderThePointer) {
  struct Case {
    int k, segment;
  };
  for (Case c : {Case{0, 6}, Case{1, 7}, Case{2, 0}, Case{3, 1}, Case{7, 5}}) {
    EXPECT_EQ(UIDailyGift::segmentAt(3622.5f + 45.0f * static_cast<float>(c.k)), c.segment) << c.k;
  }
}

TEST_F(DailyGiftTest, ThePrizeIsStoredWithTheDayWhenTheWheelStopsAndAVideoDoublesItOnce) {
  UIDailyGift* gift = open();
  ASSERT_TRUE(gift->spinButton()->isVisible());
  engine::Random::shared().seed(7);
  gift->touchEvent(gift->spinButton(), TouchEventType::Ended);
  EXPECT_TRUE(gift->getActionPlay());
  // The back key is refused while the wheel turns.
  gift->setShow(false);
  EXPECT_TRUE(gift->isVisible());
  seconds(7.1f);
  const int won = gift->wonSegment();
  ASSERT_NE(won, UIDailyGift::kNone);
  EXPECT_EQ(stored("LastLoginDay"), 5);
  const UIDailyGift::Prize& prize = UIDailyGift::kPrizes[won];
  auto held = [&] {
    const UserSaveData* s = UserSaveData::getInstance();
    if (prize.kind == 7) return s->UserCoinData;
    if (prize.kind >= 4) return stored(SaveKeys::kStartItemCount[prize.kind - 4]);
    return stored(SaveKeys::kItemCount[prize.kind - 1]);
  };
  EXPECT_EQ(held(), prize.count);
  gift->End_Show_ADs();
  gift->End_Show_ADs();
  EXPECT_EQ(held(), 2 * prize.count);
  seconds(5);
  EXPECT_FALSE(gift->isVisible());
  EXPECT_EQ(held(), 2 * prize.count);
}

TEST_F(DailyGiftTest, TheCountsReadLevelAtRestThroughTheSpinAndWhereTheWheelStops) {
  UIDailyGift* gift = open();
  auto expectLevel = [&](const char* when) {
    for (int i = 0; i < UIDailyGift::kSegments; ++i) {
      const engine::Label* l = gift->count(i);
      ASSERT_NE(l, nullptr);
      const float onScreen = std::fmod(gift->wheel()->rotation() + l->rotation(), 360.0f);
      EXPECT_NEAR(onScreen, 0, 0.01f) << when << " segment " << i;
    }
  };
  expectLevel("at rest");
  engine::Random::shared().seed(3);
  gift->touchEvent(gift->spinButton(), TouchEventType::Ended);
  seconds(3.3f);
  ASSERT_GT(gift->wheel()->rotation(), 200.0f);
  expectLevel("mid-spin");
  seconds(4);
  ASSERT_NE(gift->wonSegment(), UIDailyGift::kNone);
  expectLevel("stopped");
}

}  // namespace
}  // namespace dorvy
