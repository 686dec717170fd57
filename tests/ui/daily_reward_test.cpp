/*
 * Drives the daily reward window through button releases and simulated seconds, and reads the
 * outcome from the settings, the save and the nodes under the root. A test opens the window on a
 * stored day index from 0 to 6, lets the opening movement end, then claims, closes or reports a
 * finished video. A claim writes the next index and the reward at once, while the flying pictures
 * and the button lock run on afterwards. That is why the stored values are checked before time is
 * advanced, and the lock and visibility after it.
 */
#include "ui/windows/ui_daily_reward.h"

#include "core/save_keys.h"
#include "core/user_save_data.h"
#include "engine/node.h"
#include "engine/settings.h"
#include "ui/window_fixture.h"

namespace dorvy {
namespace {

using engine::ui::TouchEventType;

class DailyRewardTest : public WindowTest {
 protected:
  // The index has to be in the settings before the window is shown. The 0.6 seconds outlast the
  // opening movement, during which a tap on the claim button is ignored.
  UIDailyReward* open(int storedIndex) {
    engine::Settings::get().setInt("DailyRewardIndex", storedIndex);
    for (const char* f :
         {"back_white.png", "bt_play.png", "comm_x.png", "dr_board_a.png", "dr_board_a_gray.png",
          "dr_board_a_select.png", "dr_board_b.png", "dr_eff.png", "play_item_icon.png", "play_item_icon_2.png",
          "play_item_icon_3.png", "item_01.png", "item_02.png", "item_03.png"}) {
      cacheFrame(f, 40, 40);
    }
    auto w = engine::make<UIDailyReward>();
    w->setVisible(false);
    w_ = add(std::move(w));
    w_->setShow_DailyRewardUI(true);
    seconds(0.6f);
    return w_;
  }
  void tap(engine::ui::Widget* b) { w_->touchEvent(b, TouchEventType::Ended); }
  // Kinds count from 1 while the key table counts from 0, so kind 1 reads slot 0 and a kind of 0
  // would read before the table.
  int items(int kind) const { return engine::Settings::get().getInt(SaveKeys::kItemCount[kind - 1]); }
  int boosters(int kind) const {
    const UserSaveData* save = UserSaveData::getInstance();
    return kind == 1   ? save->getStartItemCount_1()
           : kind == 2 ? save->getStartItemCount_2()
                       : save->getStartItemCount_3();
  }
  // Looks at direct children of the root only: the flying pictures hang there, not under the
  // window, so they are still counted once it is hidden.
  int flying() const {
    int n = 0;
    for (const engine::Node* c : root_->children()) n += c->name() == UIDailyReward::kItemsName;
    return n;
  }
  UIDailyReward* w_ = nullptr;
};

TEST_F(DailyRewardTest, DamagedIndexReadsAsTheFirstDay) {
  struct Case {
    int stored, read;
  };
  // 6 is the last valid index. 7, one past it, falls back to 0 just as a negative or huge value
  // does.
  for (Case c : {Case{0, 0}, Case{6, 6}, Case{7, 0}, Case{-3, 0}, Case{1000000, 0}}) {
    engine::Settings::get().setInt("DailyRewardIndex", c.stored);
    EXPECT_EQ(UIDailyReward::storedDayIndex(), c.read) << c.stored;
  }
}

TEST_F(DailyRewardTest, ClaimStoresTheRewardWithTheClaimedDayInOneFlush) {
  UIDailyReward* w = open(0);
  EXPECT_FALSE(w->isBusy());
  EXPECT_TRUE(w->todayHighlight(0)->isVisible());
  tap(w->claimButton());
  // Stored before any flight ends: an app that dies now keeps both the mark and the reward.
  EXPECT_EQ(engine::Settings::get().getInt("DailyRewardIndex"), 1);
  EXPECT_EQ(engine::Settings::get().getInt("LastLoginDay"), 5);
  EXPECT_EQ(items(1), 1);
  EXPECT_EQ(flying(), 1);
  EXPECT_TRUE(w->getButtonLock());
  // Closing pays nothing more and the lobby returns.
  seconds(3.2f);
  EXPECT_FALSE(w->getButtonLock());
  tap(w->closeButton());
  seconds(0.05f);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(items(1), 1);
  seconds(3);
  EXPECT_EQ(flying(), 0);
}

TEST_F(DailyRewardTest, OnePayoutPerClaimAndPerVideo) {
  UIDailyReward* w = open(3);
  tap(w->closeButton());  // before a claim, close claims
  EXPECT_EQ(boosters(1), 2);
  seconds(3.2f);
  // The faded claim button and the back key leave rather than claiming again.
  w->setShow(false);
  seconds(0.05f);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(boosters(1), 2);
  // The picture outlives the window: about 3.25 seconds after the claim it is still under the root
  // although the window is hidden.
  EXPECT_EQ(flying(), 1);
  EXPECT_EQ(engine::Settings::get().getInt("DailyRewardIndex"), 4);
  // A video that completes after leaving pays nothing.
  w->setButtonLock(true);
  // The same lock and call do pay in the seventh-day test, where the window is still open; here it
  // has been left.
  w->AdsGetAction();
  EXPECT_EQ(boosters(1), 2);
}

TEST_F(DailyRewardTest, VideoDoublesTheSeventhDayOnce) {
  UIDailyReward* w = open(6);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(w->claimedOverlay(i)->isVisible());
  w->getReward(0);
  EXPECT_EQ(engine::Settings::get().getInt("DailyRewardIndex"), 0);
  // One picture flies per kind, not per piece: three items and three pairs of boosters make 9
  // pieces but 6 pictures.
  EXPECT_EQ(flying(), 6);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(items(k), 1);
    EXPECT_EQ(boosters(k), 2);
  }
  seconds(3.5f);
  w->setButtonLock(true);
  w->AdsGetAction();
  // The second report must add nothing: items go 1 + 1 = 2 and boosters 2 + 2 = 4, where another
  // payout would give 3 and 6.
  w->AdsGetAction();
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(items(k), 2);
    EXPECT_EQ(boosters(k), 4);
  }
  seconds(0.05f);
  EXPECT_FALSE(w->isVisible());
}

TEST_F(DailyRewardTest, TouchesDuringTheOpeningAndTheFirstFlightDoNothing) {
  engine::Settings::get().setInt("DailyRewardIndex", 2);
  UIDailyReward* w = open(2);
  w->setShow_DailyRewardUI(true);  // a fresh opening movement
  tap(w->claimButton());
  EXPECT_EQ(engine::Settings::get().getInt("DailyRewardIndex"), 2);
  seconds(0.6f);
  tap(w->claimButton());
  EXPECT_EQ(engine::Settings::get().getInt("DailyRewardIndex"), 3);
  tap(w->closeButton());  // locked while the reward flies
  EXPECT_TRUE(w->isVisible());
}

}  // namespace
}  // namespace dorvy
