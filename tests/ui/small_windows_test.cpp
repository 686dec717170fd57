// The coin window, the ask-for-video window, the lives window, the rate request and the full mission window: their
// texts, their busy openings and what their buttons store.
#include <memory>

#include "app/bridge/host_bridge.h"
#include "app/bridge/recording_bridge.h"
#include "core/user_save_data.h"
#include "engine/settings.h"
#include "ui/window_fixture.h"
#include "ui/windows/ui_ask_review.h"
#include "ui/windows/ui_need_heart.h"
#include "ui/windows/ui_play_mission_wnd.h"
#include "ui/windows/ui_popup.h"
#include "ui/windows/ui_shop.h"

namespace dorvy {
namespace {

using engine::ui::TouchEventType;

// Shared ground for the small windows: frames are cached first, make() builds a window hidden, the
// test opens it with its own setShow call, and release() sends the button the event that ends a
// press. Time moves only when a test calls seconds(), so each step of an opening or closing can be
// checked apart.
class SmallWindowsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    for (const char* f :
         {"back_white.png", "popup_bg.png", "popup_bt.png", "comm_x.png", "ui_2_bottom.png", "popup_heart_back_a.png",
          "popup_btn_back_a.png", "popup_btn_close.png", "review_bt.png", "review_bt_02.png", "review_panel.png"}) {
      cacheFrame(f, 80, 80);
    }
  }
  // The window is hidden before add() takes it over, so a test starts from a closed window and the
  // opening begins with its setShow call. The caller gets a plain pointer and must not delete it.
  template <class T>
  T* make() {
    auto w = engine::make<T>();
    w->setVisible(false);
    return add(std::move(w));
  }
  // Tries the four window types in turn. A window of some other type matches none of the casts and
  // the press is silently dropped, so a new window class needs its own line here.
  static void release(UIBase* w, engine::ui::Widget* b) {
    if (auto* s = dynamic_cast<UIShop*>(w)) s->touchEvent(b, TouchEventType::Ended);
    if (auto* p = dynamic_cast<UIPopup*>(w)) p->touchEvent(b, TouchEventType::Ended);
    if (auto* h = dynamic_cast<UINeedHeart*>(w)) h->touchEvent(b, TouchEventType::Ended);
    if (auto* r = dynamic_cast<UIAskReview*>(w)) r->touchEvent(b, TouchEventType::Ended);
  }
};

TEST_F(SmallWindowsTest, CoinCountsWithSeparatorsAndSmallerFromAMillion) {
  struct Case {
    int coins;
    const char* text;
    float scale;
  };
  // The smaller scale starts exactly at a million: 999,999 still has scale 1 and 1,000,000 has
  // 0.7.
  for (Case c : {Case{999, "999", 1}, Case{1000, "1,000", 1}, Case{999999, "999,999", 1},
                 Case{1000000, "1,000,000", 0.7f}, Case{1234567, "1,234,567", 0.7f}}) {
    EXPECT_EQ(UIShop::coinText(c.coins), c.text);
    EXPECT_FLOAT_EQ(UIShop::coinScale(c.coins), c.scale);
  }
  UserSaveData::getInstance()->UserCoinData = 1234567;
  auto* ask = make<UIPopup>();
  ask->setShow_AskADsUI(true, 0);
  EXPECT_EQ(ask->coinLabel()->string(), "1,234,567");
  EXPECT_FLOAT_EQ(ask->coinLabel()->scale(), 0.7f);
}

TEST_F(SmallWindowsTest, ReleasesDuringTheOpeningAreIgnored) {
  auto* shop = make<UIShop>();
  shop->setShow_ShopUI(true);
  // This press comes before any time has passed. The 0.6 s after it would be enough for a close to
  // finish too, as the second press shows, so a window still visible then proves the press was
  // dropped and not merely delayed.
  release(shop, shop->closeButton());
  seconds(0.6f);
  EXPECT_TRUE(shop->isVisible());
  release(shop, shop->closeButton());
  seconds(0.6f);
  EXPECT_FALSE(shop->isVisible());

  auto* ask = make<UIPopup>();
  ask->setShow_AskADsUI(true, 1);
  release(ask, ask->mainButton());
  seconds(0.6f);
  EXPECT_TRUE(ask->isVisible());
  // In the bubble-gun notice both buttons close with the shrink.
  release(ask, ask->mainButton());
  EXPECT_TRUE(ask->isVisible());
  seconds(0.6f);
  EXPECT_FALSE(ask->isVisible());
  // The last context stays for the next opening.
  ask->setShow_AskADsUI(true, 7);
  // A context without a title of its own is still stored, and the title becomes empty instead of
  // keeping the previous one.
  EXPECT_EQ(ask->context(), 7);
  EXPECT_EQ(ask->titleLabel()->string(), "");
}

TEST_F(SmallWindowsTest, LongerLanguagesShrinkTheCaptions) {
  // The code is compared whole, not by its first letters: "es" and "pt" shrink, while "es_419" and
  // "pt_BR" keep the full size.
  for (const char* code : {"ru", "es", "pt", "fr", "it"}) EXPECT_FLOAT_EQ(UIPopup::captionScale(code), 0.7f) << code;
  for (const char* code : {"es_419", "pt_BR", "en", "de"}) EXPECT_FLOAT_EQ(UIPopup::captionScale(code), 1) << code;
}

TEST_F(SmallWindowsTest, HeartTimerCountsToTheNextHeart) {
  struct Case {
    long long elapsed;
    const char* text;
  };
  // One heart takes 1800 s and the text shows what is left of the current one: 1740 s leaves 60,
  // "01:00", and 1741 leaves 59, written without minutes. After 8999 s, four hearts are done and
  // 1799 s of the fifth have run, so "01"; five times 1800 is 9000, "Full!".
  for (Case c : {Case{1799, "01"}, Case{1740, "01:00"}, Case{1741, "59"}, Case{0, "30:00"}, Case{1800, "30:00"},
                 Case{8999, "01"}, Case{9000, "Full!"}, Case{100000, "Full!"}}) {
    EXPECT_EQ(UINeedHeart::timerText(c.elapsed), c.text) << c.elapsed;
  }
}

TEST_F(SmallWindowsTest, AHeartForCoinsStoresBothTogether) {
  UserSaveData* save = UserSaveData::getInstance();
  auto* hearts = make<UINeedHeart>();
  struct Case {
    int coins, left;
    bool bought;
  };
  // The price is 200: one coin less is refused and changes nothing, the exact amount leaves 0, and
  // 450 leaves 250.
  for (Case c : {Case{199, 199, false}, Case{200, 0, true}, Case{450, 250, true}}) {
    save->UserCoinData = c.coins;
    save->setting_UserHeart(0);  // one heart spent: the stamp moves on
    // Read after the heart was spent, because spending moves the stamp; an earlier value would
    // differ even without a purchase.
    const int stamp = save->HeartTime;
    hearts->setShow_NeedHeartUI(true, UINeedHeart::kContextNone);
    seconds(0.6f);
    release(hearts, hearts->coinButton());
    EXPECT_EQ(save->UserCoinData, c.left) << c.coins;
    // Both sides are truth values: the stored stamp must equal the old one exactly when nothing
    // was bought.
    EXPECT_EQ(engine::Settings::get().getInt("HeartTime") == stamp, !c.bought) << c.coins;
    if (c.bought) {
      EXPECT_EQ(engine::Settings::get().getInt("UserCoinData"), c.left);
    }
    // Closes the window and lets the shrink finish, so the next case begins with a fresh opening.
    hearts->setShow_NeedHeartUI(false, 0);
    seconds(0.6f);
  }
}

TEST_F(SmallWindowsTest, TheRateRequestStoresItsMarkOnlyAfterTheStoreWasAsked) {
  auto bridge = std::make_unique<RecordingBridge>();
  // The plain pointer is taken before the move, since the unique_ptr is empty afterwards. It
  // serves until the bridge is uninstalled at the end of the test.
  RecordingBridge* calls = bridge.get();
  HostBridge::install(std::move(bridge));
  auto* review = make<UIAskReview>();
  review->setShow_AskReviewUI(true, UIAskReview::kAsk);
  release(review, review->actionButton());
  EXPECT_EQ(review->page(), UIAskReview::kAsk);
  seconds(0.6f);
  release(review, review->actionButton());
  EXPECT_EQ(review->page(), UIAskReview::kRate);
  seconds(0.6f);
  // With the call refused, the press must leave the mark unset and the window open, so the player
  // can try again.
  calls->refused.insert("GoReview");
  release(review, review->actionButton());
  EXPECT_FALSE(engine::Settings::get().getBool("IsShowReview"));
  EXPECT_TRUE(review->isVisible());
  calls->refused.clear();
  release(review, review->actionButton());
  EXPECT_TRUE(engine::Settings::get().getBool("IsShowReview"));
  // GoReview was pressed for twice but recorded once: the refused try is not in the list.
  EXPECT_EQ(calls->callsNamed("GoReview").size(), 1u);
  seconds(0.6f);
  EXPECT_FALSE(review->isVisible());
  // Takes the recording bridge out again so that it does not stay installed for later tests.
  HostBridge::install(nullptr);
}

TEST_F(SmallWindowsTest, MissionIconsSpreadByTheirCount) {
  struct Case {
    int count, index;
    float shift;
  };
  // Icons stand 140 apart around the middle: two give -70 and 70, three give -140, 0 and 140. With
  // a count of four the shift is 0.
  for (Case c : {Case{3, 0, -140}, Case{3, 1, 0}, Case{3, 2, 140}, Case{2, 0, -70}, Case{2, 1, 70}, Case{1, 0, 0},
                 Case{4, 3, 0}}) {
    EXPECT_FLOAT_EQ(UIPlayMissionWnd::setting_Position(c.count, c.index), c.shift);
  }
  EXPECT_EQ(UIPlayMissionWnd::missionKind(3).icon, "icon_block0003.png");
  EXPECT_EQ(UIPlayMissionWnd::missionKind(20).text, 33);
  // A kind that is not in the table answers with an empty icon name instead of failing.
  EXPECT_TRUE(UIPlayMissionWnd::missionKind(77).icon.empty());
}

}  // namespace
}  // namespace dorvy
