/*
 * Writes small CSV tables and saved values, then checks what GameData makes of them: season pass
 * terms and steps, the daily propeller event, tutorial steps and the endless mode's rewards.
 * Tables and day state are read on the first query, so a test puts its tables, saved values and
 * cleared stages in place before it asks data(). Progress is written back to store(), and
 * relaunch() shows which part of it survives a restart. The fixture's clock decides which term and
 * which weekday row apply; most expected times are counted from kMonday10am.
 */
#include "core/game_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <set>

#include "engine/director.h"
#include "engine/temp_dir.h"
#include "save_fixture.h"

namespace dorvy::test {
namespace {

// The column order has to match the values put together in propellerTable: five general columns,
// then condition, target, reward type and reward count for the lower tier, and the same four for
// the higher one.
constexpr const char* kPropellerHeader =
    "index,wday,Reference_Stage,title,text,lower_ConditionType,lower_Condition_Count,lower_Reward_Type,"
    "lower_RewardCount,Highter_ConditionType,Highter_Condition_Count,Highter_Reward_Type,Highter_RewardCount\n";

// Tables written into a folder of their own, which becomes the package for the test.
class GameDataTest : public SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    engine::Files::get().setSearchPaths({dir_.path()});
  }
  // Replaces a table of the same name. The stream is a temporary, so the file is closed and
  // complete when the statement ends, and binary mode keeps the line feeds as written.
  void table(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dir_.path() / "data");
    std::ofstream(dir_.path() / "data" / name, std::ios::binary) << text;
  }
  // Monday on every weekday row but Monday's own condition varies per test.
  void propellerTable(int mondayCondition, int target = 20) {
    // Weekdays run from 0 for Sunday to 6. With condition 4 and target 20 the Monday row reads
    // "2,1,40,1,2,4,20,7,100,4,99,7,300": lower target 20 for a reward count of 100, higher target
    // 99 for 300.
    std::string text = kPropellerHeader;
    for (int w = 0; w < 7; ++w) {
      // The other days get condition 12, so a test that uses a different one for Monday can tell
      // from the condition which day's row it was given.
      const int cond = w == 1 ? mondayCondition : 12;
      text += std::to_string(w + 1) + "," + std::to_string(w) + ",40,1,2," + std::to_string(cond) + "," +
              std::to_string(target) + ",7,100," + std::to_string(cond) + ",99,7,300\n";
    }
    table("propeller.csv", text);
  }

  // Each test runs on a new fixture object and so starts with an empty folder.
  engine::TempDir dir_;
};

// ---- Season pass --------------------------------------------------------------------------------------------------

TEST_F(GameDataTest, TermsEndAtLocalMidnightAndNeedTheStageGate) {
  // Now is Monday 2027-03-01 10:00. Yesterday's term is dropped; today's runs to 23:59:59.
  table("premium_period.csv",
        "index,start_year,start_mon,start_day,end_year,end_mon,end_day\n"
        "4,2027,2,1,2027,2,28\n"
        "5,2027,3,1,2027,3,1\n"
        "6,2027,3,2,2027,3,31\n");
  clearStages(26);
  // The same query answers null with false and the term with true, so null here does not mean that
  // the table has no term for today.
  EXPECT_EQ(data()->fnGetMagicPassCurrentTermInfo(false), nullptr);
  tagMAGIC_PASS_PERIOD* term = data()->fnGetMagicPassCurrentTermInfo(true);
  ASSERT_NE(term, nullptr);
  EXPECT_EQ(term->index, 5);
  EXPECT_EQ(data()->terms().size(), 2u);
  // Ten hours back from 10:00 is midnight at the start of the day; fourteen hours on, less one
  // second, is 23:59:59. The end is thus the last second that belongs to the term.
  EXPECT_EQ(term->start, kMonday10am - std::int64_t{10} * 3600);
  EXPECT_EQ(term->end, kMonday10am + std::int64_t{14} * 3600 - 1);
  clock->set(term->end - 1);
  EXPECT_EQ(data()->fnGetMagicPassCurrentTermInfo(true)->index, 5);
  // One second past the end is midnight of 2 March, the start of term 6, so the two terms join
  // without a gap.
  clock->set(term->end + 1);
  EXPECT_EQ(data()->fnGetMagicPassCurrentTermInfo(true)->index, 6);
}

// "#" separates several rewards in one cell. Step 1 gives type 1 three times and type 7 five
// hundred times on the free side. Step 2 has two types but one count, and "-1" for gold; step 3
// leaves its gold cells empty. The conditions are 2, 2, 3, 3 and 4.
constexpr const char* kFiveSteps =
    "order,condition,nomal_reward_type,nomal_reward_count,premium_reward_type,premium_reward_count\n"
    "1,2,1#7,3#500,7,100\n"
    "2,2,1#7,3,-1,-1\n"
    "3,3,7,50,,\n"
    "4,3,7,50,4#5,1#1\n"
    "5,4,7,50,8,30\n";

// The first type belongs to the first count, the second to the second. Lists of unequal length
// leave that side without rewards, but the step itself stays: step 2 has nothing on either side
// and still counts among the five.
TEST_F(GameDataTest, StepRewardsComeInMatchingPairs) {
  table("premium_reward.csv", kFiveSteps);
  ASSERT_EQ(data()->fnGetMagicPassInfoCount(), 5);
  const tagMAGIC_PASS_REWARD* first = data()->fnGetMagicPassInfo(1);
  ASSERT_EQ(first->freeRewards.size(), 2u);
  EXPECT_EQ(first->freeRewards[0]->type, 1);
  EXPECT_EQ(first->freeRewards[0]->count, 3);
  EXPECT_EQ(first->freeRewards[1]->type, 7);
  EXPECT_EQ(first->freeRewards[1]->count, 500);
  EXPECT_EQ(first->condition, 2);
  EXPECT_TRUE(data()->fnGetMagicPassInfo(2)->freeRewards.empty());  // two types, one count
  EXPECT_TRUE(data()->fnGetMagicPassInfo(2)->goldRewards.empty());  // "-1"
  EXPECT_EQ(data()->fnGetMagicPassInfo(4)->goldRewards.size(), 2u);
  EXPECT_EQ(data()->fnFindMagicPassInfoAtIndex(9), nullptr);
}

// Steps that cannot be shown or counted (more than four rewards a side, no stage needed) are dropped at load.
TEST_F(GameDataTest, UnshowableStepsAreDroppedAtLoad) {
  // Step 1 sits right at the limit with four rewards on both sides and stays. Steps 2 and 3 fail
  // on conditions 0 and -1, step 4 on five free rewards and step 5 on five gold ones.
  table("premium_reward.csv",
        "order,condition,nomal_reward_type,nomal_reward_count,premium_reward_type,premium_reward_count\n"
        "1,2,1#2#3#4,1#1#1#1,7#7#7#7,1#1#1#1\n"
        "2,0,7,50,7,50\n"
        "3,-1,7,50,7,50\n"
        "4,2,1#2#3#4#5,1#1#1#1#1,7,50\n"
        "5,2,7,50,1#2#3#4#5,1#1#1#1#1\n"
        "6,3,7,50,7,50\n");
  ASSERT_EQ(data()->fnGetMagicPassInfoCount(), 2);
  ASSERT_NE(data()->fnGetMagicPassInfo(1), nullptr);
  EXPECT_EQ(data()->fnGetMagicPassInfo(1)->goldRewards.size(), 4u);
  EXPECT_EQ(data()->fnGetMagicPassInfo(2), nullptr);
  // Lookup goes by the order value and not by position: step 6 is the second of two and is still
  // found as 6.
  EXPECT_NE(data()->fnGetMagicPassInfo(6), nullptr);
}

TEST_F(GameDataTest, SavedProgressIsAppliedByOrderAndOpensTheNextStep) {
  table("premium_reward.csv", kFiveSteps);
  // An entry starts with the step's order; its last three numbers are the state, free taken and
  // gold taken. In "2_2_3_1_0" step 2 is done (3), with the free side taken and the gold side
  // open. "bad_1" is skipped without harm to the entry after it.
  store().setText("MagicPassInfo", "1_2_3_1_1#2_2_3_1_0#bad_1#3_0_0_0_0");
  ASSERT_EQ(data()->fnGetMagicPassInfoCount(), 5);
  EXPECT_EQ(data()->fnGetMagicPassInfo(2)->state, kMagicPassDone);
  EXPECT_TRUE(data()->fnGetMagicPassInfo(2)->freeTaken);
  EXPECT_FALSE(data()->fnGetMagicPassInfo(2)->goldTaken);
  EXPECT_EQ(data()->fnGetMagicPassInfo(3)->state, kMagicPassCurrent);  // opened at load
  EXPECT_EQ(data()->fnGetMagicPassInfo(4)->state, kMagicPassLocked);
  // Loading writes the text back in full: the bad entry is gone, step 3 has gone from state 0 to 1
  // because the steps before it are done, and steps 4 and 5, absent from the save, are added as
  // locked.
  EXPECT_EQ(store().getText("MagicPassInfo"), "1_2_3_1_1#2_2_3_1_0#3_0_1_0_0#4_0_0_0_0#5_0_0_0_0");
  EXPECT_EQ(data()->fnCurrentMagicPassInfo()->order, 3);
  EXPECT_EQ(data()->fnLastRewardMagicPassInfo()->order, 2);
  // Step 1 has both sides taken and step 2 only the free one, which leaves one. The count goes by
  // the taken flags, so step 2's gold side counts although the table gives it no reward.
  EXPECT_EQ(data()->fnMagicPassRewardPDYetCount(), 1);
  EXPECT_FALSE(data()->fnGetMagicPassAllReward(false));
}

TEST_F(GameDataTest, StepQueries) {
  table("premium_reward.csv", kFiveSteps);
  store().setText("MagicPassInfo", "1_2_2_1_0#2_2_2_0_0#3_0_1_0_0");
  EXPECT_EQ(data()->fnCurrentMagicPassInfoPD()->order, 1);
  EXPECT_EQ(data()->fnCurrentMagicPassInfo()->order, 3);
  EXPECT_EQ(data()->fnMagicPassRewardPDYetCount(), 3);  // step 1: gold; step 2: both
  EXPECT_TRUE(data()->fnMagicPassPopupUpdateAction());
  EXPECT_EQ(data()->fnLastRewardMagicPassInfo()->order, 1);  // the list does not begin with a done step
  EXPECT_FALSE(data()->fnMagicPassLastIndexCheck());

  // Marks all five steps done with the free side taken and leaves gold untaken. This separates the
  // two forms of fnGetMagicPassAllReward below: false asks for the free side alone, true for gold
  // as well.
  for (int order = 1; order <= 5; ++order) {
    data()->fnMagicPassRewardStageUpdate(order, kMagicPassDone);
    data()->fnGetMagicPassInfo(order)->freeTaken = true;
  }
  // With all steps done there is no last reward step to return, so callers must be ready for null
  // at the end of the pass as well as for an empty table.
  EXPECT_EQ(data()->fnLastRewardMagicPassInfo(), nullptr);
  EXPECT_TRUE(data()->fnMagicPassLastIndexCheck());
  EXPECT_TRUE(data()->fnMagicPassAllRewardCheck());
  EXPECT_TRUE(data()->fnGetMagicPassAllReward(false));
  EXPECT_FALSE(data()->fnGetMagicPassAllReward(true));
  EXPECT_FALSE(data()->fnMagicPassPopupUpdateAction());
}

TEST_F(GameDataTest, NewTermResetsEveryStepBehindTheGate) {
  table("premium_reward.csv", kFiveSteps);
  store().setText("MagicPassInfo", "1_2_3_1_1#2_1_1_0_0");
  int started = 0;
  GameData::hooks().magicPassTermStarted = [&] { ++started; };
  // At 25 stages the call changes nothing: the hook stays silent and step 1 keeps its done state.
  // One stage more lets the same call reset the steps.
  clearStages(25);
  data()->fnMagicPassRewardInfoInit(false);
  EXPECT_EQ(started, 0);
  EXPECT_EQ(data()->fnGetMagicPassInfo(1)->state, kMagicPassDone);
  clearStages(26);
  // Set again after clearStages, so that the count does not depend on the first hook outliving
  // that call.
  GameData::hooks().magicPassTermStarted = [&] { ++started; };
  data()->fnMagicPassRewardInfoInit(false);
  EXPECT_EQ(started, 1);
  // Step 1 is opened as current and the rest are locked. The second number and both taken flags go
  // back to 0 too, and steps the old save did not list are written out.
  EXPECT_EQ(store().getText("MagicPassInfo"), "1_0_1_0_0#2_0_0_0_0#3_0_0_0_0#4_0_0_0_0#5_0_0_0_0");
}

TEST_F(GameDataTest, MissingTablesAnswerEmpty) {
  // More than the 26 and 36 stages the pass reset and the propeller ask for, so those gates are
  // not what empties the answers.
  clearStages(40);
  EXPECT_EQ(data()->fnGetMagicPassInfoCount(), 0);
  EXPECT_EQ(data()->fnCurrentMagicPassInfo(), nullptr);
  EXPECT_EQ(data()->fnLastRewardMagicPassInfo(), nullptr);
  // With no steps nothing is left to take, so both "all taken" questions answer true, while the
  // last-step check answers false.
  EXPECT_TRUE(data()->fnMagicPassAllRewardCheck());
  EXPECT_TRUE(data()->fnGetMagicPassAllReward(true));
  EXPECT_FALSE(data()->fnMagicPassLastIndexCheck());
  EXPECT_EQ(data()->fnGetMagicPassCurrentTermInfo(false), nullptr);
  EXPECT_EQ(data()->fnGetCurrentPropellerEventData(), nullptr);
  EXPECT_EQ(data()->fnGetTutorialDataAtStage(1), nullptr);
  EXPECT_EQ(data()->fnCurrentCeilingRewardData(true), nullptr);
}

// ---- Propeller ----------------------------------------------------------------------------------------------------

TEST_F(GameDataTest, PropellerNeedsThirtySixStages) {
  propellerTable(1);
  clearStages(35);
  // A plain piece of kind 1 matches Monday's condition 1, so the 0 below comes from the stage gate
  // and not from a mismatch.
  data()->fnUpdataCurrentCollectBlock(1, 0, 5, false, false);
  EXPECT_EQ(data()->fnGetCurrentPropellerEventData(), nullptr);
  EXPECT_EQ(data()->fnGetCurrentPropellerRewardInfo(), nullptr);
  EXPECT_EQ(data()->getPropellerUpdataCount(), 0);
  // True also when there is no event at all, so this alone does not prove that a reward was taken.
  EXPECT_TRUE(data()->fnPropellerEventAllClear());
  clearStages(36);
  ASSERT_NE(data()->fnGetCurrentPropellerEventData(), nullptr);
  EXPECT_EQ(data()->fnGetCurrentPropellerEventData()->wday, 1);
  EXPECT_FALSE(data()->fnPropellerEventAllClear());
}

// A weekday row with a tier without a target is dropped at load: that day has no propeller event.
TEST_F(GameDataTest, PropellerRowWithoutTargetIsDropped) {
  // One bad tier is enough to drop the row, whichever tier the player would be in. The header is
  // made a std::string first because two char pointers cannot be added.
  table("propeller.csv", std::string(kPropellerHeader) +
                             "1,1,40,1,2,4,0,7,100,4,99,7,300\n"     // Monday: lower target 0
                             "2,2,40,1,2,4,20,7,100,4,-3,7,300\n"    // Tuesday: higher target below 0
                             "3,3,40,1,2,4,20,7,100,4,99,7,300\n");  // Wednesday
  clearStages(40);
  EXPECT_EQ(data()->fnGetCurrentPropellerEventData(), nullptr);  // today is Monday
  ASSERT_EQ(data()->propellerRows().size(), 1u);
  EXPECT_EQ(data()->propellerRows()[0]->wday, 3);
}

TEST_F(GameDataTest, PiecesCountForTheirCondition) {
  // `counted` is what the two reported pieces should add. Under condition 3 a kind 3 piece counts
  // when plain but not with special 1, whereas special 3 still counts for condition 1. Under 7 the
  // special decides and the kind does not matter. 11 is met by the bubble flag and 12 by the
  // cleared flag.
  struct Case {
    int condition, kind, special;
    bool bubble, cleared;
    int counted;
  };
  const Case cases[] = {
      {7, 3, 1, false, false, 2}, {7, 0, 2, false, false, 2}, {3, 3, 1, false, false, 0},  {3, 3, 0, false, false, 2},
      {8, 2, 5, false, false, 2}, {9, 0, 8, false, false, 2}, {10, 0, 9, false, false, 2}, {11, 1, 1, true, false, 2},
      {12, 1, 5, false, true, 2}, {1, 7, 0, false, false, 0}, {1, 1, 3, false, false, 2},  {12, 1, 0, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "condition " << c.condition << " kind " << c.kind << " special " << c.special);
    // Table and stages are set up anew for each case, and the count expected is that of the case
    // alone; nothing pending may carry over from the one before.
    propellerTable(c.condition);
    clearStages(36);
    data()->fnUpdataCurrentCollectBlock(c.kind, c.special, 2, c.bubble, c.cleared);
    EXPECT_EQ(data()->getPropellerUpdataCount(), c.counted);
  }
}

TEST_F(GameDataTest, CommitStopsAtTheTarget) {
  propellerTable(4);
  store().setInt("PropellerWDay", 1);
  // Days of the year count from 0, so 59 is 1 March in a year without a leap day (31 + 28).
  // Weekday and day both match the clock, which is why the stored 18 is taken up and not reset.
  store().setInt("PropellerYDay", 59);
  store().setInt("PropellerUserHaveCount", 18);
  clearStages(36);
  data()->fnUpdataCurrentCollectBlock(4, 0, 5, false, false);
  // 18 + 5 would be 23; the commit stops at the target of 20 and reports only the 2 really added.
  EXPECT_TRUE(data()->fnPropellerHaveCountUpdate());
  EXPECT_EQ(data()->propellerDay()->haveCount, 20);
  EXPECT_EQ(data()->propellerDay()->lastAdded, 2);
  EXPECT_EQ(store().getInt("PropellerUserHaveCount"), 20);
  data()->fnUpdataCurrentCollectBlock(4, 0, 5, false, false);
  EXPECT_FALSE(data()->fnPropellerHaveCountUpdate());  // target reached
  // A refused commit still throws the pending pieces away, so they cannot turn up in a later one.
  EXPECT_EQ(data()->getPropellerUpdataCount(), 0);
  EXPECT_FALSE(data()->fnPropellerHaveCountUpdate());  // nothing pending

  data()->fnPropellerGetRewardCheck();
  EXPECT_TRUE(data()->fnPropellerEventAllClear());
  EXPECT_TRUE(store().getBool("PropellerReward"));
}

TEST_F(GameDataTest, TakenRewardCommitsNothing) {
  propellerTable(4);
  clearStages(36);
  // Besides the check, this query sets up the day's state, which is null until something asks for
  // it.
  ASSERT_NE(data()->fnGetCurrentPropellerEventData(), nullptr);
  data()->fnPropellerGetRewardCheck();
  data()->fnUpdataCurrentCollectBlock(4, 0, 5, false, false);
  EXPECT_FALSE(data()->fnPropellerHaveCountUpdate());
  EXPECT_EQ(data()->propellerDay()->haveCount, 0);
}

TEST_F(GameDataTest, PropellerDayContinuesOnlyOnTheSameDate) {
  propellerTable(4);
  clearStages(36);
  data()->fnUpdataCurrentCollectBlock(4, 0, 5, false, false);
  data()->fnPropellerHaveCountUpdate();
  EXPECT_EQ(store().getInt("PropellerWDay"), 1);
  EXPECT_EQ(store().getInt("PropellerYDay"), 59);
  relaunch();
  EXPECT_EQ(data()->fnGetCurrentPropellerRewardInfo()->conditionCount, 20);
  EXPECT_EQ(data()->propellerDay()->haveCount, 5);
  EXPECT_EQ(data()->propellerDay()->endTime, kMonday10am + std::int64_t{14} * 3600);
  // The weekday is 1 again but the day of the year is now 66, not 59. Comparing the weekday alone
  // would have brought back the 5 pieces of last week.
  clock->advance(7 * kDay);  // the same weekday a week later is a new day
  relaunch();
  data()->fnGetCurrentPropellerEventData();
  EXPECT_EQ(data()->propellerDay()->haveCount, 0);
}

TEST_F(GameDataTest, TierIsFixedForTheDay) {
  propellerTable(4);  // higher tier above 40 stages
  // One above the 40 in the table's Reference_Stage column, so the higher tier with target 99
  // applies. The tier is chosen on the first query, which comes two lines below.
  clearStages(41);
  EXPECT_TRUE(data()->propellerDay() == nullptr);
  EXPECT_EQ(data()->fnGetCurrentPropellerRewardInfo()->conditionCount, 99);
  // A shorter progress of 37 lies below the 40 for the higher tier but still above the 36-stage
  // gate. The target stays 99 because the choice was saved as PropellerHigher and is not made
  // again that day.
  store().setText("UserData", std::string(37, '1'));
  relaunch();
  EXPECT_TRUE(store().getBool("PropellerHigher"));
  EXPECT_EQ(data()->fnGetCurrentPropellerRewardInfo()->conditionCount, 99);
}

TEST_F(GameDataTest, DayChangeStartsANewPropellerDay) {
  propellerTable(4);
  clearStages(36);
  data()->fnUpdataCurrentCollectBlock(4, 0, 5, false, false);
  data()->fnPropellerHaveCountUpdate();
  // The reward is marked as taken at 5 of 20 pieces: the call does not compare the count with the
  // target itself.
  data()->fnPropellerGetRewardCheck();
  data()->fnUpdataCurrentCollectBlock(4, 0, 3, false, false);
  data()->onDayChanged();  // same day: nothing changes
  EXPECT_TRUE(data()->fnPropellerEventAllClear());
  EXPECT_EQ(data()->getPropellerUpdataCount(), 3);

  // One second into Tuesday. The new day clears the count, the 3 pending pieces and the reward
  // mark, picks Tuesday's row and saves all this under weekday 2.
  clock->set(data()->propellerDay()->endTime + 1);
  data()->onDayChanged();
  EXPECT_EQ(data()->propellerDay()->wday, 2);
  EXPECT_EQ(data()->propellerDay()->haveCount, 0);
  EXPECT_EQ(data()->getPropellerUpdataCount(), 0);
  EXPECT_FALSE(data()->fnPropellerEventAllClear());
  EXPECT_EQ(data()->propellerDay()->endTime, kMonday10am + std::int64_t{14} * 3600 + kDay);
  EXPECT_EQ(data()->fnGetCurrentPropellerRewardInfo()->conditionType, 12);  // Tuesday's row
  EXPECT_EQ(store().getInt("PropellerWDay"), 2);
  EXPECT_FALSE(store().getBool("PropellerReward"));
}

TEST_F(GameDataTest, DayChangeAcrossDaylightSaving) {
  propellerTable(4);
  // 1806188400 is the midnight between Saturday and Sunday, the night the clocks go forward in
  // Berlin.
  useClock(std::make_unique<BerlinSpringClock>(1806188400 - 3600));  // Saturday 23:00 CET
  clearStages(36);
  data()->fnGetCurrentPropellerEventData();
  EXPECT_EQ(data()->propellerDay()->wday, 6);
  EXPECT_EQ(data()->propellerDay()->endTime, 1806188400);
  clock->set(1806188400 + 2 * 3600);  // Sunday 03:00 CEST
  data()->onDayChanged();
  EXPECT_EQ(data()->propellerDay()->wday, 0);
  // 82800 seconds after the midnight before, as this Sunday has only 23 hours. Adding a fixed 24
  // hours would give 1806274800, which is 01:00 on Monday.
  EXPECT_EQ(data()->propellerDay()->endTime, 1806271200);
}

TEST(PropellerPictureTest, NamesByCondition) {
  // Codes 1 and 6 are the ends of the numbered pictures and 7 to 12 have names of their own. 0 and
  // 13 lie just outside and give an empty name, which callers have to expect.
  const std::pair<int, const char*> cases[] = {
      {1, "icon_block0001.png"},
      {6, "icon_block0006.png"},
      {7, "icon_block_hor.png"},
      {8, "icon_block_bomb.png"},
      {9, "icon_block_spe.png"},
      {10, "block_rocket0000.png"},
      {11, "gauge_05.png"},
      {12, "sub_ex_key.png"},
      {0, ""},
      {13, ""},
  };
  for (const auto& [code, name] : cases)
    EXPECT_EQ(GameData::fnGetCurrentPropellerEventConditionImgFileName(code), name) << code;
}

// ---- Tutorials ----------------------------------------------------------------------------------------------------

constexpr const char* kTutorialHeader =
    "stage,step,shape_type,shape,shape_pos_x,shape_pos_y,shape_size_w,shape_size_h,shape_rotation,shape_achor_x,"
    "shape_achor_y,use_hand,hand_action,hand_start_mappos_x,hand_start_mappos_y,hand_end_mappos_x,"
    "hand_end_mappos_y,ballon_text,ballon_pos_y\n";

TEST_F(GameDataTest, TutorialStepsGroupByStageInFileOrder) {
  // Drops any frame size set earlier, since the screen's shape has a say in the balloon height.
  engine::Director::reset();
  table("tutorial_info.csv", std::string(kTutorialHeader) +
                                 "7,1,1,focus.png,360,500,228,76,90,0.5,0.25,1,2,4,4,4,5,401,500\n"
                                 "7,2,0,-1,9,9,9,9,9,9,9,1,1,3,3,3,4,402,800\n"
                                 "7,3,1,focus.png,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,403,0\n"
                                 "12,1,1,focus.png,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,404,0\n"
                                 "12,2,1,focus.png,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,405,0\n"
                                 "7,4,1,focus.png,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,406,0\n");
  ASSERT_EQ(data()->fnGetTutorialDataAtStage(5), nullptr);
  ASSERT_EQ(data()->tutorials().size(), 2u);
  const tagTUTORIALDATA* seven = data()->fnGetTutorialDataAtStage(7);
  ASSERT_EQ(seven->steps.size(), 4u);
  // The fourth step of stage 7 comes after the rows of stage 12 in the file and still joins its
  // own stage, behind the three before it.
  EXPECT_EQ(seven->steps[3]->balloonText, 406);
  const tagTUTORIALDATACELL& first = *seven->steps[0];
  EXPECT_EQ(first.shape, "focus.png");
  EXPECT_EQ(first.shapePos, engine::Vec2(360, 500));
  EXPECT_EQ(first.shapeSize, engine::Size(228, 76));
  EXPECT_EQ(first.shapeAnchor, engine::Vec2(0.5f, 0.25f));
  EXPECT_EQ(first.shapeRotation, 90);
  EXPECT_EQ(first.handAction, 2);
  EXPECT_TRUE(first.useHand);
  EXPECT_EQ(first.handEnd, engine::Vec2(4, 5));
  const tagTUTORIALDATACELL& noShape = *seven->steps[1];
  // Step 2 has shape type 0 and "-1" as its shape. Its position, size and balloon height are then
  // ignored, so the 9s and the 800 come out as 0, while the hand and the text are kept.
  EXPECT_EQ(noShape.shape, "");
  EXPECT_EQ(noShape.shapePos, engine::Vec2(0, 0));
  EXPECT_EQ(noShape.shapeSize, engine::Size(0, 0));
  EXPECT_EQ(noShape.balloonPosY, 0);
  EXPECT_EQ(noShape.handStart, engine::Vec2(3, 3));
  EXPECT_EQ(noShape.balloonText, 402);
  EXPECT_EQ(data()->fnGetTutorialDataAtStage(12)->steps.size(), 2u);
}

TEST_F(GameDataTest, WideScreenLiftsTheBalloon) {
  table("tutorial_info.csv", std::string(kTutorialHeader) + "1,1,1,focus.png,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,401,500\n");
  engine::Director::reset();
  // Filling this frame without borders takes a scale of 1.5 and shows 720 x 960 of the design. On
  // a screen that wide the balloon goes up by 30, from 500 to 530.
  engine::Director::get().setFrameSize({1080, 1440});
  engine::Director::get().setDesignResolution({720, 1280}, engine::FitPolicy::NoBorder);
  EXPECT_EQ(data()->fnGetTutorialDataAtStage(1)->steps[0]->balloonPosY, 530);
  engine::Director::reset();
  // The lift is worked into the steps when the table is loaded. Without dropping them the next
  // query would still answer 530, although the screen has been reset.
  GameData::getShareGameData()->fnTutorialDataDestroy();
  EXPECT_EQ(data()->fnGetTutorialDataAtStage(1)->steps[0]->balloonPosY, 500);
}

// ---- Endless mode -------------------------------------------------------------------------------------------------

TEST_F(GameDataTest, RewardCycleFollowsTheCounters) {
  table("ceiling_reward.csv",
        "index,condition_stage_count,RewardItemType,RewardItemCount\n1,3,7,100\n2,4,1,1\n3,5,4,2\n4,6,8,30\n");
  UserSaveData* u = user();
  // Comes before the counters are moved: five steps on the last-reward counter and three on the
  // reward counter.
  u->fnCeilingUserDataVersionUpdate();
  for (int i = 0; i < 5; ++i) u->fnCeilingUserDataLastRewardUpdate();
  for (int i = 0; i < 3; ++i) u->fnCeilingUserDataRewardUpdate();
  // The four rows repeat. 5 % 4 = 1 is the second row, index 2, and 3 % 4 = 3 is the fourth, index
  // 4, so true fits the last-reward counter and false the reward counter.
  EXPECT_EQ(data()->fnCurrentCeilingRewardData(true)->index, 2);
  EXPECT_EQ(data()->fnCurrentCeilingRewardData(true)->conditionStageCount, 4);
  EXPECT_EQ(data()->fnCurrentCeilingRewardData(false)->index, 4);
  EXPECT_EQ(data()->fnCurrentCeilingRewardData(false)->rewardItemType, 8);
  EXPECT_EQ(u->fnCeilingSystemRewardNumber(), 2);
  // The open rewards are the difference of the counters, 5 - 3 = 2 above. Four more make it 5 - 7,
  // which is held at 0 and not returned as a negative number.
  for (int i = 0; i < 4; ++i) u->fnCeilingUserDataRewardUpdate();
  EXPECT_EQ(u->fnCeilingSystemRewardNumber(), 0);
}

}  // namespace
}  // namespace dorvy::test
