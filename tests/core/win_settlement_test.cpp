// A win pays what it has earned at each step, and each later step pays only the difference; the record of what
// was paid goes out with the payment, and a record left by an ended game is dropped at the next start.
#include "core/win_settlement.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/user_save_data.h"
#include "save_fixture.h"

namespace dorvy::test {
namespace {

class WinSettlementTest : public SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    UserSaveData::hooks().payStarBox = [this] { ++boxes; };
    store().setInt("UserCoinData", 1000);
    store().setInt("GetStarCount", 17);
    store().setInt("PiggyBankCoin", 6800);
    store().setBool("PiggyBankOpen", true);
    relaunch();
  }
  WinSettlement& win() { return user()->winSettlement(); }
  int boxes = 0;
};

// Steps of one win in the order the ending reaches them, each with what is due by then and the totals stored
// after it: the winning move, a coin landing, a rest that lifts the score to three stars (filling the gauge),
// the piggy show, and the result's settle, which finds nothing left.
TEST_F(WinSettlementTest, EachStepPaysOnlyWhatIsNewAndTheGaugePaysOneBox) {
  struct Step {
    WinDue due;
    int gauge, coins, piggy, boxes;
  };
  const Step steps[] = {{{1, 0, 250}, 18, 1000, 7000, 0},
                        {{1, 2, 250}, 18, 1002, 7000, 0},
                        {{3, 2, 250}, 0, 1002, 7000, 1},
                        {{3, 2, 250}, 0, 1002, 7000, 1},
                        {{3, 2, 250}, 0, 1002, 7000, 1}};
  win().begin(12, steps[0].due);
  for (const Step& s : steps) {
    win().payUpTo(s.due);
    EXPECT_EQ(store().getInt("GetStarCount"), s.gauge);
    EXPECT_EQ(store().getInt("UserCoinData"), s.coins);
    EXPECT_EQ(store().getInt("PiggyBankCoin"), s.piggy) << "capped at 7000";
    EXPECT_EQ(boxes, s.boxes);
    EXPECT_EQ(store().getInt("WinSettleStars"), s.due.stars);
    EXPECT_EQ(store().getInt("WinSettleCoins"), s.due.coins);
  }
  EXPECT_TRUE(store().getBool("GamePlayDaily"));
  // The shows count from the values before the win.
  EXPECT_EQ(win().gaugeBefore(), 17);
  EXPECT_EQ(win().coinsBefore(), 1000);
  EXPECT_EQ(win().piggyBefore(), 6800);
  EXPECT_EQ(user()->getPrePiggyBankCoin(), 6800);
  win().finish();
  EXPECT_FALSE(store().has("WinSettleStage"));
  EXPECT_FALSE(win().underWay(12));
  win().payUpTo({3, 9, 900});
  EXPECT_EQ(store().getInt("UserCoinData"), 1002) << "a settled win pays nothing more";
}

// A gauge stored past its 19 reads as 19: the next star fills it once and pays one box, and the win after that
// fills nothing. Read as stored, each of the two wins would have filled it.
TEST_F(WinSettlementTest, AGaugeStoredPastItsRangeFillsOnce) {
  for (int stored : {39, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(stored);
    store().setInt("GetStarCount", stored);
    relaunch();
    boxes = 0;
    for (int stage : {12, 13}) {
      win().begin(stage, {1, 0, 0});
      win().payUpTo({1, 0, 0});
      win().finish();
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(store().getInt("GetStarCount"), 1);
  }
}

// The game ended during the ending: the next start keeps what was paid (and the butler's streak) and pays nothing
// for the record.
TEST_F(WinSettlementTest, AStaleRecordIsDroppedWithoutPaying) {
  store().setInt("m_nButlerStep", 2);
  relaunch()->fnButlerAppStartInit(true);  // the stage starts
  win().begin(12, {2, 1, 250});
  EXPECT_EQ(store().getInt("WinSettleStage"), 12);
  UserSaveData* again = relaunch();
  EXPECT_FALSE(store().has("WinSettleStage"));
  EXPECT_FALSE(store().has("WinSettlePiggy"));
  EXPECT_FALSE(again->winSettlement().underWay(12));
  EXPECT_EQ(again->GetStarCount, 19);
  EXPECT_EQ(again->UserCoinData, 1001);
  EXPECT_EQ(again->getPiggyBankCoin(), 7000);
  EXPECT_EQ(again->getButlerStep(), 2) << "a won stage is no stage left half played";
  again->winSettlement().payUpTo({3, 5, 500});
  EXPECT_EQ(relaunch()->UserCoinData, 1001);
}

}  // namespace
}  // namespace dorvy::test
