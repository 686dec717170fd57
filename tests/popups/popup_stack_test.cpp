// The popup stack: what is stacked, when it leaves, and which popup's buttons act.
#include <gtest/gtest.h>

#include "../app/game_manager_fixture.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/random.h"
#include "popups/game_popup_base.h"
#include "popups/game_popup_booster_ads.h"
#include "popups/game_popup_mgr.h"

namespace dorvy {
namespace {

// A popup with adjustable timing that may refuse to show.
class ProbePopup : public GamePopupBase {
 public:
  // The curtain gives the probe the screen cover that a real popup has, so the touch tests run
  // against a full popup.
  void fnInit() override { fnCreateCurtain(kCurtainFrame, true); }
  // A refused show returns before the base class hears of it. A hide passes through whatever
  // refuse holds, so a probe can still be closed.
  void setVisible(bool show) override {
    if (show && refuse) return;
    GamePopupBase::setVisible(show);
  }
  bool refuse = false;
  int data = 42;
};

class PopupStackTest : public GameManagerTest {
 public:
  void SetUp() override {
    GameManagerTest::SetUp();
    launch();
    mgr_ = GamePopupMgr::getShareGamePopupMgr();
    ASSERT_NE(mgr_, nullptr);
  }
  // The delays and the refusal are set before the show, since the show itself reads refuse. The
  // tests rely on three results: a new popup, the existing one when its number lies lower in the
  // stack, and null when the number is on top already or the show was refused.
  ProbePopup* open(int number, float openDelay = 0, float closeDelay = 0, bool refuse = false) {
    return mgr_->openPopup<ProbePopup>(number, [&](ProbePopup& p) {
      p.setOpenActionUse(openDelay);
      p.setCloseActionUse(closeDelay);
      p.refuse = refuse;
      p.setVisible(true);
    });
  }
  GamePopupMgr* mgr_ = nullptr;
};

TEST_F(PopupStackTest, OpeningStacksByNumberAndOnlyTheTopActs) {
  ProbePopup* low = open(8);
  ProbePopup* high = open(9);
  ASSERT_TRUE(low && high);
  EXPECT_EQ(open(9), nullptr) << "already on top";
  EXPECT_EQ(mgr_->openPopups(), (std::vector<int>{8, 9}));
  EXPECT_FALSE(low->buttonsLive());
  EXPECT_TRUE(high->buttonsLive());
  EXPECT_TRUE(high->isTouchEnabled());
  EXPECT_FALSE(low->isTouchEnabled());
  EXPECT_EQ(high->globalZOrder(), GamePopupBase::kPopupGlobalZ);
  // Opening the lower one again brings it to the top.
  EXPECT_EQ(open(8), low);
  EXPECT_EQ(mgr_->topPopup(), 8);
  EXPECT_TRUE(low->buttonsLive());
}

TEST_F(PopupStackTest, ARefusedShowLeavesNothingBehind) {
  EXPECT_EQ(open(10, 0, 0, true), nullptr);
  EXPECT_TRUE(mgr_->isEmpty());
  EXPECT_EQ(mgr_->popup(10), nullptr);
  // The number is free at once, but the child count is looked at only after a step, so the removal
  // of the node may wait until then.
  steps(1);
  EXPECT_EQ(mgr_->childCount(), 0u);
  EXPECT_FALSE(mgr_->fnBackKey()) << "the back key goes on to the windows";
}

TEST_F(PopupStackTest, OpenDelayBlocksButtons) {
  ProbePopup* p = open(5, 0.5f);
  EXPECT_FALSE(p->buttonsLive());
  // 0.6 s leaves a margin of 0.1 s over the delay of 0.5 s.
  seconds(0.6f);
  EXPECT_TRUE(p->buttonsLive());
}

TEST_F(PopupStackTest, CloseDelayKeepsTheNumberUntilTheHideAndASecondHideDoesNothing) {
  ProbePopup* below = open(8);
  ProbePopup* p = open(9, 0, 0.4f);
  // The handle turns null when the popup is destroyed, so its end can be checked without touching
  // p, which must not be used after the wait below.
  engine::Handle<GamePopupBase> h(p);
  int released = 0;
  p->run(engine::repeatForever(engine::sequence(engine::delay(0), engine::call([&] {
                                                  if (!mgr_->isOpen(9)) ++released;
                                                }))));
  // Three hides arrive by two routes, the manager twice and the popup once. Number 9 has to stay
  // on top through all of them until its 0.4 s have run out.
  mgr_->fnClosePopup(9);
  mgr_->fnClosePopup(9);
  p->setVisible(false);
  EXPECT_EQ(mgr_->topPopup(), 9);
  EXPECT_FALSE(p->buttonsLive());
  EXPECT_FALSE(below->buttonsLive()) << "the closing popup is still the top";
  EXPECT_EQ(open(9, 0, 0.4f), nullptr) << "no reopening while closing";
  seconds(0.5f);
  EXPECT_EQ(mgr_->openPopups(), (std::vector<int>{8}));
  EXPECT_EQ(h.get(), nullptr);
  EXPECT_TRUE(below->buttonsLive());
}

TEST_F(PopupStackTest, APopupClosedInsideItsOwnHandlerStaysReadableUntilTheStepEnds) {
  ProbePopup* p = open(11);
  engine::Handle<GamePopupBase> h(p);
  int seen = 0;
  // Both results start at values the checks reject, so a handler that never ran fails the test.
  bool stillVisibleInScene = true;
  // The action belongs to the popup it closes. Destroying the popup inside fnClosePopup would free
  // the object, and the running action with it, before data is read.
  p->run(engine::call([&] {
    mgr_->fnClosePopup(11);
    seen = p->data;  // the handler goes on using its popup after closing it
    stillVisibleInScene = p->isVisible();
    p->setVisible(false);  // a second hide from the same handler
  }));
  steps(2);
  EXPECT_EQ(seen, 42);
  EXPECT_FALSE(stillVisibleInScene);
  EXPECT_TRUE(mgr_->isEmpty());
  EXPECT_EQ(h.get(), nullptr);
}

TEST_F(PopupStackTest, BackKeyClosesTheTopOnly) {
  open(8);
  open(9);
  EXPECT_TRUE(mgr_->fnBackKey());
  EXPECT_EQ(mgr_->openPopups(), (std::vector<int>{8}));
  EXPECT_TRUE(mgr_->fnBackKey());
  // The two presses before took 9 and then 8, so this one finds an empty stack and is not
  // consumed.
  EXPECT_FALSE(mgr_->fnBackKey());
}

TEST_F(PopupStackTest, TheBoardTakesNoTouchUnderAPopup) {
  open(8);
  GameManager* game = GameManager::_sm_SharedGameManager;
  engine::Touch touch;
  touch.location = {360, 640};
  EXPECT_TRUE(game->onTouchBegan(touch)) << "claimed, and not passed on to the board";
}

class BoosterRouletteTest : public PopupStackTest, public ::testing::WithParamInterface<std::uint32_t> {};

// Each seed draws another target; together they cover all three boosters.
TEST_P(BoosterRouletteTest, EndsOnTheStoredBooster) {
  // Seeded after SetUp, so random numbers drawn during the launch do not shift the sequence the
  // popup sees.
  engine::Random::shared().seed(GetParam());
  mgr_->fnGamePopupBoosterADS(12);
  auto* p = static_cast<GamePopupBoosterADS*>(mgr_->popup(GamePopupMgr::kPopupBoosterADS));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->stage(), 12);
  EXPECT_EQ(UserSaveData::getInstance()->getUsedStartItem_ADS(), 0);
  seconds(0.7f);
  mgr_->fnCompleteWatchRewardADS(GamePopupMgr::kPopupBoosterADS);
  EXPECT_TRUE(mgr_->isOpen(GamePopupMgr::kPopupBoosterADS)) << "stays open for its roulette";
  // Targets count from 0 while a stored 0 means that none is used, hence the + 1: target 0 is
  // saved as 1. The save is already made here, before the roulette stops.
  EXPECT_EQ(UserSaveData::getInstance()->getUsedStartItem_ADS(), p->target() + 1);
  seconds(0.5f);
  EXPECT_FALSE(p->rouletteDone());
  seconds(10);
  EXPECT_TRUE(p->rouletteDone());
  EXPECT_EQ(p->highlighted(), p->target());
  EXPECT_TRUE(p->playButton()->isVisible());
}

// The end of the range is excluded, so the seeds are 1 to 8.
INSTANTIATE_TEST_SUITE_P(Seeds, BoosterRouletteTest, ::testing::Range<std::uint32_t>(1, 9));

}  // namespace
}  // namespace dorvy
