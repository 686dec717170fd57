/*
 * Checks the saved user state: stocks, flags, timed boosters, daily events and hearts. A test sets
 * values through the instance or straight in the store, moves the manual clock where time matters,
 * and calls relaunch() to load the store into a new instance, as the next start of the game would.
 * Out-of-range values are corrected on loading and limits are kept on changing, and two tables of
 * cases pin how both steps combine. The calendar helpers are tested last, without the fixture.
 */
#include "core/user_save_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>

#include "core/local_day.h"
#include "save_fixture.h"

namespace dorvy::test {
namespace {

using UserSaveDataTest = SaveFixture;

TEST_F(UserSaveDataTest, FirstLaunchStartsEmptyAndCountsTheLoginDay) {
  // The first access creates the instance, and that alone records the login; the checks on the
  // store below rely on no other call.
  UserSaveData* u = user();
  EXPECT_EQ(u->UserCoinData, 0);
  EXPECT_EQ(u->GetStarCount, 0);
  EXPECT_EQ(u->getItemCount_1() + u->getStartItemCount_3() + u->getRetryCount() + u->getButlerStep(), 0);
  EXPECT_EQ(u->stars(), std::string(2302, '0'));
  EXPECT_EQ(store().getInt("LastLoginTimestamp"), kMonday10am);
  EXPECT_EQ(store().getInt("PlayingDay"), 1);
  EXPECT_EQ(store().getInt("DayLog"), 1);
  EXPECT_TRUE(u->isNewLoginDay());
}

TEST_F(UserSaveDataTest, ThirdLoginDaySendsItsEventOnce) {
  // Login day 1; the two relaunches a day apart make days 2 and 3.
  user();
  clock->advance(kDay);
  relaunch();
  EXPECT_TRUE(events.empty());
  clock->advance(kDay);
  relaunch();
  EXPECT_EQ(events, std::vector<std::string>{"3rd_day_login"});
  // Still the same date at 11:00, so the third day is neither counted nor reported again.
  clock->advance(3600);
  relaunch();
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(store().getInt("PlayingDay"), 3);
}

// A hand-edited or garbled save: stocks below zero or past what the game holds read as the nearest sound value,
// which is stored back; a star string of too many stages or star counts above 3 is cut to what the game has.
TEST_F(UserSaveDataTest, OutOfRangeStoredValuesReadAsTheNearestSoundOne) {
  for (const char* key : {"UserCoinData", "ItemCount2", "StartItemCount3", "GetStarCount"}) store().setInt(key, -5);
  store().setInt("PiggyBankCoin", 1 << 30);
  store().setInt("DailyADSEventWatchCount", 99);
  // Wrong in both ways: far longer than the 2302 stages kept, and each digit above 3.
  store().setText("UserData", std::string(30000, '9'));
  UserSaveData* u = relaunch();
  EXPECT_EQ(u->UserCoinData, 0);
  EXPECT_EQ(u->getItemCount_2(), 0);
  EXPECT_EQ(u->getStartItemCount_3(), 0);
  EXPECT_EQ(u->GetStarCount, 0);
  EXPECT_EQ(u->getPiggyBankCoin(), UserSaveData::kPiggyBankMax);
  EXPECT_EQ(u->getDailyADSEventWatchCount(), UserSaveData::kDailyVideoEventMax);
  // Loading alone writes the corrected value back; nothing was changed through the instance.
  for (const char* key : {"UserCoinData", "ItemCount2", "StartItemCount3", "GetStarCount"})
    EXPECT_EQ(store().getInt(key), 0) << key;
  EXPECT_EQ(store().getInt("PiggyBankCoin"), UserSaveData::kPiggyBankMax);
  EXPECT_EQ(u->stars(), std::string(2302, '3'));
  EXPECT_EQ(u->getMapClearData_at_MapIndex(2300), 3);
}

constexpr int kMost = std::numeric_limits<int>::max();
// Marks a case whose value reads back just as it was stored. No case expects to read -1, so the
// mark cannot be mistaken for a result.
constexpr int kAsStored = -1;

// Each operation, its stored key and the value read back after a relaunch.
TEST_F(UserSaveDataTest, OperationsClampAndSurviveARelaunch) {
  // The steps are plain function pointers, which lambdas without captures convert to. setup and
  // act run on one instance, reread on the one after the relaunch.
  struct Case {
    const char* name;
    void (*setup)(UserSaveData*);
    void (*act)(UserSaveData*);
    const char* key;
    int stored;
    int (*reread)(UserSaveData*);
    int readBack = kAsStored;  // what the next launch reads, when not what was stored
  };
  // Gauge: 18 + 3 = 21 passes 20 and leaves 1, while 0 + 45 loses 20 only once, so 25 is stored
  // and the next launch reads 19. Piggy bank: 6900 + 250 is cut to 7000, and its reread adds 1 if
  // the bank does not report itself full, so one number checks both. Season pass: 65537 is 65536 +
  // 1, and only the 1 is kept.
  const Case cases[] = {
      {"coins floor at 0", [](UserSaveData* u) { u->SaveUserData_UserCoinCount(100); },
       [](UserSaveData* u) { u->SaveUserData_UserCoinCount(-250); }, "UserCoinData", 0,
       [](UserSaveData* u) { return u->UserCoinData; }},
      {"coins hold at the largest int", [](UserSaveData* u) { u->SaveUserData_UserCoinCount(kMost - 50); },
       [](UserSaveData* u) { u->SaveUserData_UserCoinCount(100); }, "UserCoinData", kMost,
       [](UserSaveData* u) { return u->UserCoinData; }},
      {"item 1 holds at the largest int", [](UserSaveData* u) { u->SaveUserData_UserItemCount(1, kMost); },
       [](UserSaveData* u) { u->SaveUserData_UserItemCount(1, kMost); }, "ItemCount1", kMost,
       [](UserSaveData* u) { return u->getItemCount_1(); }},
      {"booster 2 holds at the largest int", [](UserSaveData* u) { u->SaveUserData_UserStartItemCount(2, kMost - 1); },
       [](UserSaveData* u) { u->SaveUserData_UserStartItemCount(2, 3); }, "StartItemCount2", kMost,
       [](UserSaveData* u) { return u->getStartItemCount_2(); }},
      {"gauge wraps once", [](UserSaveData* u) { u->SaveUserData_GetStarCount(18); },
       [](UserSaveData* u) { u->SaveUserData_GetStarCount(3); }, "GetStarCount", 1,
       [](UserSaveData* u) { return u->GetStarCount; }},
      {"gauge subtracts 20 only once, and reads back inside the gauge", [](UserSaveData*) {},
       [](UserSaveData* u) { u->SaveUserData_GetStarCount(45); }, "GetStarCount", 25,
       [](UserSaveData* u) { return u->GetStarCount; }, UserSaveData::kStarGaugeSize - 1},
      {"item 2", [](UserSaveData* u) { u->SaveUserData_UserItemCount(2, 4); },
       [](UserSaveData* u) { u->SaveUserData_UserItemCount(2, -1); }, "ItemCount2", 3,
       [](UserSaveData* u) { return u->getItemCount_2(); }},
      {"booster 3 floor", [](UserSaveData* u) { u->SaveUserData_UserStartItemCount(3, 1); },
       [](UserSaveData* u) { u->SaveUserData_UserStartItemCount(3, -5); }, "StartItemCount3", 0,
       [](UserSaveData* u) { return u->getStartItemCount_3(); }},
      {"piggy bank cap", [](UserSaveData* u) { u->fnSavePiggyBankCoin(6900); },
       [](UserSaveData* u) { u->fnSavePiggyBankCoin(250); }, "PiggyBankCoin", 7000,
       [](UserSaveData* u) { return u->getPiggyBankCoin() + (u->fnIsPiggyBankFull() ? 0 : 1); }},
      {"butler cap",
       [](UserSaveData* u) {
         // Three updates reach the cap, so the fourth, in act, must change nothing.
         for (int i = 0; i < 3; ++i) u->fnButlerStepUpdate(false);
       },
       [](UserSaveData* u) { u->fnButlerStepUpdate(false); }, "m_nButlerStep", 3,
       [](UserSaveData* u) { return u->getButlerStep(); }},
      {"gift version only grows", [](UserSaveData* u) { u->fnFirebaseRemoteConfigGiftVerSave(5); },
       [](UserSaveData* u) { u->fnFirebaseRemoteConfigGiftVerSave(4); }, "FirebaseRemoteConfigGiftVersion", 5,
       [](UserSaveData* u) { return u->getFirebaseRemoteConfigGiftVersion(); }},
      {"retry count", [](UserSaveData* u) { u->setting_RetryCount(false); },
       [](UserSaveData* u) { u->setting_RetryCount(false); }, "StageRetryCount", 2,
       [](UserSaveData* u) { return u->getRetryCount(); }},
      {"season pass term", [](UserSaveData*) {}, [](UserSaveData* u) { u->fnMagicPassFewTimesUpdate(65537); },
       "MagicPassFewTimes", 1, [](UserSaveData* u) { return static_cast<int>(u->getMagicPassFewTimes()); }},
      {"watch count", [](UserSaveData* u) { u->fnDailyADSEventUpdate(); },
       [](UserSaveData* u) { u->fnDailyADSEventUpdate(); }, "DailyADSEventWatchCount", 2,
       [](UserSaveData* u) { return u->getDailyADSEventWatchCount(); }},
      {"kind 4 does nothing", [](UserSaveData*) {},
       [](UserSaveData* u) {
         // Kinds run from 1 to 3. Numbers on either side, 0 and 4, must be ignored and not end up
         // in the stocks of kind 1.
         u->SaveUserData_UserItemCount(4, 9);
         u->SaveUserData_UserStartItemCount(0, 9);
         u->SaveUserData_IsUsedStartItem(4, true);
         u->fnStartBoosterItemUnLimitTimeSetting(4, 60);
       },
       "ItemCount1", 0, [](UserSaveData* u) { return u->getItemCount_1() + u->getStartItemCount_1(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the store so that nothing is left from the case before; the relaunch then replaces
    // the instance that still holds the old values.
    store().close();
    c.setup(relaunch());
    c.act(user());
    // Read before the relaunch, because loading may correct the stored value, as it does with the
    // gauge's 25.
    EXPECT_EQ(store().getInt(c.key), c.stored);
    EXPECT_EQ(c.reread(relaunch()), c.readBack == kAsStored ? c.stored : c.readBack);
  }
}

// A count stored at the largest int, or the gauge stored past its 19, and the win, loss or clear that adds to it:
// the count holds at the limit (or the gauge reads as full less one) instead of overflowing.
TEST_F(UserSaveDataTest, CountsAtTheLimitHoldThereWhenAWinOrLossAddsToThem) {
  // before is put straight into the store, so act meets a value that normal play might not reach.
  struct Case {
    const char* key;
    int before;
    void (*act)(UserSaveData*);
    int after;
  };
  // Loading corrects first and act adds afterwards. A gauge of 45 loads as 19, and 19 + 3 = 22
  // wraps to 2; at the largest int it also loads as 19, and one more star makes 20, which wraps to
  // 0. A retry count of -4 loads as 0 and becomes 1. Counts without a smaller cap load at the
  // largest int and stay there.
  const Case cases[] = {
      {"StageRetryCount", kMost, [](UserSaveData* u) { u->setting_RetryCount(false); }, kMost},
      {"GetStarCount", kMost, [](UserSaveData* u) { u->SaveUserData_GetStarCount(1); }, 0},
      {"GetStarCount", 45, [](UserSaveData* u) { u->SaveUserData_GetStarCount(3); }, 2},
      {"UserCoinData", kMost, [](UserSaveData* u) { u->SaveUserData_UserCoinCount(250); }, kMost},
      {"ItemCount3", kMost, [](UserSaveData* u) { u->SaveUserData_UserItemCount(3, 1); }, kMost},
      {"StartItemCount1", kMost, [](UserSaveData* u) { u->SaveUserData_UserStartItemCount(1, 2); }, kMost},
      {"CeilingNumberOfClearStage", kMost, [](UserSaveData* u) { u->fnCeilingUserDataClearStageUpdate(); }, kMost},
      {"nConditionHaveClearCount", kMost,
       [](UserSaveData* u) {
         // The condition count goes up only for a pending clear, so a clear has to come first.
         u->fnCeilingUserDataClearStageUpdate();
         u->fnCeilingUserDataConditionUpdate();
       },
       kMost},
      {"CeilingNumberOfRewards", kMost, [](UserSaveData* u) { u->fnCeilingUserDataRewardUpdate(); }, kMost},
      {"CeilingLastNumberOfRewards", kMost, [](UserSaveData* u) { u->fnCeilingUserDataLastRewardUpdate(); }, kMost},
      {"StageRetryCount", -4, [](UserSaveData* u) { u->setting_RetryCount(false); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.before));
    store().close();
    // Without a set version the first endless call would reset those counters, and the planted
    // value would be lost before act could add to it.
    store().setInt("CeilingVersion", 1);
    store().setInt(c.key, c.before);
    // The relaunch loads the planted value; an instance made earlier would not know of it.
    c.act(relaunch());
    EXPECT_EQ(store().getInt(c.key), c.after);
  }
}

TEST_F(UserSaveDataTest, FlagsSurviveARelaunch) {
  UserSaveData* u = user();
  // Only booster 2 is marked, so the check on booster 1 shows that the flags are kept apart.
  u->SaveUserData_IsUsedStartItem(2, true);
  u->fnSavePiggyBankOpen(true);
  u->fnSaveAdsEventOpen(true);
  u->fnPropellerEventShowPopup();
  u->fnButlerTutorialUpdate();
  u = relaunch();
  EXPECT_TRUE(u->getIsUsedStartItem_2());
  EXPECT_FALSE(u->getIsUsedStartItem_1());
  EXPECT_TRUE(u->getPiggyBankOpen());
  EXPECT_TRUE(u->getADSEventWatchOpen());
  EXPECT_TRUE(u->getPropellerOpenPopup());
  EXPECT_TRUE(u->getButlerTutorial());
  // A higher index starts another event, and the popup counts as not shown again.
  u->fnPropellerEventIndexUpdate(3);
  EXPECT_FALSE(u->getPropellerOpenPopup());
  // 2 is below the current 3 and is ignored, so 3 is still read after the relaunch.
  u->fnPropellerEventIndexUpdate(2);
  EXPECT_EQ(relaunch()->getPropellerEventIndex(), 3u);
}

TEST_F(UserSaveDataTest, MemoryPropertiesAreNotStored) {
  UserSaveData* u = user();
  // These three setters change the instance only, so the relaunch brings back the defaults.
  u->setIsSoundOff(true);
  u->setBeforeCoinCount(40);
  u->setMagicPassTouchLock(true);
  u = relaunch();
  EXPECT_FALSE(u->getIsSoundOff());
  EXPECT_EQ(u->getBeforeCoinCount(), 0);
  EXPECT_FALSE(u->getMagicPassTouchLock());
  // In contrast, this flag is loaded from the store.
  store().setBool("IsNotiOff", true);
  EXPECT_TRUE(relaunch()->getIsNotiOff());
}

TEST_F(UserSaveDataTest, UnlimitedUseAddsUpAndNeverLosesMinutes) {
  UserSaveData* u = user();
  // End times are unsigned seconds since 1970, while the store works with int, hence the casts in
  // the comparisons.
  const auto start = static_cast<unsigned>(kMonday10am);
  u->fnStartBoosterItemUnLimitTimeSetting(1, 90 * 60);
  clock->advance(600);
  // Ten minutes into the first period the new 90 minutes are added to its end, not to the present
  // time: 10:00 + 180 minutes is 13:00, where counting from now would give 11:40.
  u->fnStartBoosterItemUnLimitTimeSetting(1, 90 * 60);
  EXPECT_EQ(u->getStartBoosterUnLimitTime1(), start + 180 * 60);
  EXPECT_EQ(static_cast<unsigned>(store().getInt("StartBoosterUnLimitTime1")), start + 180 * 60);

  // A grant after the period ran out starts from now, not from the old end.
  clock->advance(5 * 3600);
  u->fnStartBoosterItemUnLimitTimeSetting(1, 30 * 60);
  // It is 15:10 by now and the old end was 13:00, so the new end is 15:40.
  EXPECT_EQ(u->getStartBoosterUnLimitTime1(), static_cast<unsigned>(clock->now()) + 30 * 60);

  u->fnStartBoosterItemUnLimitTimeSetting(2, 60);
  // Ends booster 1 at once, in the store too, and leaves the period of booster 2 running.
  u->fnStartBoosterItemUnLimitTimeInit(1);
  EXPECT_EQ(store().getInt("StartBoosterUnLimitTime1"), 0);
  // Twice the 60 seconds granted to booster 2, so its period is over when the next launch loads it
  // and sets it to 0.
  clock->advance(120);
  u = relaunch();
  EXPECT_EQ(u->getStartBoosterUnLimitTime2(), 0u);  // ran out before the launch
  EXPECT_EQ(store().getInt("StartBoosterUnLimitTime2"), 0);
}

TEST_F(UserSaveDataTest, KilledDuringAStageBreaksTheButlerStreak) {
  int rebuilt = 0;
  // Counts the calls that redraw the button; set before the first access so that none is missed.
  UserSaveData::hooks().rebuildButlerButton = [&] { ++rebuilt; };
  UserSaveData* u = user();
  u->fnButlerStepUpdate(false);
  u->fnButlerStepUpdate(false);
  // Marks a stage as running. A launch that finds the mark still set takes the stage as broken
  // off.
  u->fnButlerAppStartInit(true);
  u = relaunch();
  EXPECT_EQ(u->getButlerStep(), 0);
  EXPECT_EQ(store().getInt("m_nButlerStep"), 0);
  EXPECT_FALSE(store().getBool("ButlerAppStartInit"));
  // Two calls came from the step updates and one from the launch that set the steps back to 0.
  EXPECT_EQ(rebuilt, 3);
  u->fnButlerStepUpdate(false);
  // With the mark taken away the step survives the next launch.
  u->fnButlerAppStartInit(false);
  EXPECT_EQ(relaunch()->getButlerStep(), 1);
}

TEST_F(UserSaveDataTest, DailyEventStartsANewDayOnlyWhenTheDateChanges) {
  UserSaveData* u = user();
  u->fnDailyADSEventInit();
  u->fnDailyADSEventUpdate();
  u->fnSaveAdsEventDailyOpen(true);
  u->fnSavePlayDailyGame(true);
  // The date is kept in the form of struct tm: years since 1900 and months from 0, so 2027 is 127
  // and March is 2, while days count from 1.
  EXPECT_EQ(store().getInt("DailyADSEventYear"), 127);
  EXPECT_EQ(store().getInt("DailyADSEventMonth"), 2);
  EXPECT_EQ(store().getInt("DailyADSEventDay"), 1);
  // The date is the same as at the first call, so the watch count must not go back to 0.
  u->fnDailyADSEventInit();
  EXPECT_EQ(u->getDailyADSEventWatchCount(), 1);
  // The deadline is the next local midnight, 14 hours after 10:00.
  EXPECT_EQ(u->getDailyADSEventTimer(), kMonday10am + std::int64_t{14} * 3600);
}

TEST_F(UserSaveDataTest, DayChangeRenewsTheDailyDeadline) {
  UserSaveData* u = user();
  u->fnDailyADSEventInit();
  u->fnDailyADSEventUpdate();
  u->fnSavePlayDailyGame(true);
  const int firstDeadline = u->getDailyADSEventTimer();
  // Five seconds past the deadline, so the date is now 2 March.
  clock->set(firstDeadline + 5);
  u->onDayChanged();
  // Counted from midnight to midnight: the five seconds that passed before the call do not shift
  // the new deadline.
  EXPECT_EQ(u->getDailyADSEventTimer(), firstDeadline + kDay);
  EXPECT_EQ(u->getDailyADSEventWatchCount(), 0);
  EXPECT_FALSE(u->getPlayGameDaily());
  EXPECT_EQ(store().getInt("DailyADSEventDay"), 2);
}

TEST_F(UserSaveDataTest, DayChangeAcrossDaylightSavingFindsLocalMidnight) {
  // Saturday 2027-03-27 20:00 in Berlin (+1 h); the night is one hour short.
  useClock(std::make_unique<BerlinSpringClock>(1806188400 - 4 * 3600));
  // The instance has to be made again under the Berlin clock. Launching sets the deadline by
  // itself, without a call to fnDailyADSEventInit.
  UserSaveData* u = relaunch();
  EXPECT_EQ(u->getDailyADSEventTimer(), 1806188400);  // Sunday 00:00 CET
  clock->set(1806188400 + 10);
  u->onDayChanged();
  // Adding a fixed 24 hours would give 1806274800, which is 01:00 on Monday, so the deadline must
  // come from the local date and the offset valid then.
  EXPECT_EQ(u->getDailyADSEventTimer(), 1806271200);  // Monday 00:00 CEST, 23 hours later
  EXPECT_EQ(store().getInt("DailyADSEventDay"), 28);
}

TEST_F(UserSaveDataTest, HeartsRefillEveryHalfHour) {
  std::vector<int> reminders;
  UserSaveData::hooks().setNotification = [&](int s) { reminders.push_back(s); };
  UserSaveData* u = user();
  // 2 leaves the hearts full at five, 0 takes one and 1 gives one back, as the counts below show.
  u->setting_UserHeart(2);
  EXPECT_EQ(u->getHeartCount(), 5);
  u->setting_UserHeart(0);
  EXPECT_EQ(u->getHeartCount(), 4);
  u->setting_UserHeart(0);
  EXPECT_EQ(u->getHeartCount(), 3);
  clock->advance(1800);
  // Nothing was called in between: the count follows from the time that has passed, one heart for
  // 1800 seconds.
  EXPECT_EQ(u->getHeartCount(), 4);
  u->setting_UserHeart(1);
  EXPECT_EQ(u->getHeartCount(), 5);
  // The reminder is set for when all hearts are back: 1800 seconds with one missing, 3600 with
  // two. The calls that end with five hearts set none.
  EXPECT_EQ(reminders, (std::vector<int>{1800, 3600}));
  EXPECT_EQ(relaunch()->HeartTime, store().getInt("HeartTime"));
}

TEST(LocalDayTest, CivilDaysAndRollover) {
  EXPECT_EQ(daysFromCivil(1970, 1, 1), 0);
  // Taking ten hours from 10:00 gives midnight, a whole number of days. The product is made in 64
  // bits because seconds pass the largest 32-bit int in 2038.
  EXPECT_EQ(daysFromCivil(2027, 3, 1) * std::int64_t{86400}, kMonday10am - std::int64_t{10} * 3600);
  // Month 13 runs on into January of the next year.
  EXPECT_EQ(daysFromCivil(2026, 13, 1), daysFromCivil(2027, 1, 1));
  // 2024 is a leap year, so 30 February is one day after the 29th and becomes 1 March.
  EXPECT_EQ(daysFromCivil(2024, 2, 30), daysFromCivil(2024, 3, 1));
  engine::ManualClock seoul(0, 9 * 3600);
  // 1803945600 is midnight of 2 March in UTC. Seoul is nine hours ahead and reaches its own
  // midnight earlier, so the offset is subtracted.
  EXPECT_EQ(localToEpoch(seoul, 2027, 3, 2, 0, 0, 0), 1803945600 - 9 * 3600);
}

}  // namespace
}  // namespace dorvy::test
