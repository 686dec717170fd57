/*
 * Loads the player's state from the settings store into one shared instance and writes changes
 * back key by key. Loading also repairs: stocks are clamped, expired booster periods cleared and a
 * streak cut off in mid-stage reset. Later updates usually change the member first and then set
 * and flush its key, so that memory and store agree when the call returns. Requests to the rest of
 * the game leave through the hooks, and loading may already call some of them, so they must be
 * connected before the first getInstance() to be heard then.
 */
#include "core/user_save_data.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "core/local_day.h"
#include "core/save_keys.h"
#include "core/stored_count.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/settings.h"

namespace dorvy {

namespace {

std::unique_ptr<UserSaveData> m_pInstance;

engine::Settings& store() { return engine::Settings::get(); }

void writeInt(const char* key, int value) {
  store().setInt(key, value);
  store().flush();
}

void writeBool(const char* key, bool value) {
  store().setBool(key, value);
  store().flush();
}

// A stock as stored, kept inside what the game can hold: a garbled or hand-edited save gives a harmless value.
int readStock(const char* key, int most = std::numeric_limits<int>::max()) {
  const int stored = store().getInt(key);
  const int kept = std::clamp(stored, 0, most);
  // Written back only when the clamp changed something: a stored -5 becomes 0, and 9000 with a
  // limit of 7000 becomes 7000.
  if (kept != stored) writeInt(key, kept);
  return kept;
}

}  // namespace

// Kept apart from the instance, so hooks can be set before it exists and stay connected through
// resetForTests().
UserSaveHooks& UserSaveData::hooks() {
  static UserSaveHooks h;
  return h;
}

UserSaveData* UserSaveData::getInstance() {
  // The pointer is set only after the constructor returns, so a hook called during loading must
  // not ask for the instance: it would start building another.
  if (!m_pInstance) m_pInstance = std::make_unique<UserSaveData>();
  return m_pInstance.get();
}

void UserSaveData::resetForTests() { m_pInstance.reset(); }

UserSaveData::UserSaveData() {
  readStore();
  winSettlement_.dropStale();
}

UserSaveData::~UserSaveData() = default;

void UserSaveData::sendAnalytics(const std::string& event) const {
  // Calling an empty std::function throws, hence the test before the call.
  if (hooks().sendAnalytics) hooks().sendAnalytics(event);
}

void UserSaveData::rebuildButlerButton() const {
  if (hooks().rebuildButlerButton) hooks().rebuildButlerButton();
}

void UserSaveData::readStore() {
  const engine::Settings& s = store();
  using namespace SaveKeys;

  ButlerStep = s.getInt(kButlerStep);
  ButlerTutorial = s.getBool(kButlerTutorial);
  if (s.getBool(kButlerAppStartInit)) {
    // The app ended during a stage: the streak is broken.
    ButlerStep = 0;
    rebuildButlerButton();
    writeInt(kButlerStep, 0);
    // Cleared once handled, or the next launch would reset the streak again.
    writeBool(kButlerAppStartInit, false);
  }

  UserCoinData = readStock(kUserCoinData);
  // The gauge wraps at kStarGaugeSize, so 19 is the highest value it can rest at.
  GetStarCount = readStock(kGetStarCount, kStarGaugeSize - 1);
  UserData = s.getText(kUserData);
  HeartTime = s.getInt(kHeartTime);
  IsSoundOff = s.getBool(kIsSoundOff);
  IsNotiOff = s.getBool(kIsNotiOff);
  ItemCount_1 = readStock(kItemCount[0]);
  ItemCount_2 = readStock(kItemCount[1]);
  ItemCount_3 = readStock(kItemCount[2]);
  StartItemCount_1 = readStock(kStartItemCount[0]);
  StartItemCount_2 = readStock(kStartItemCount[1]);
  StartItemCount_3 = readStock(kStartItemCount[2]);
  IsUsedStartItem_1 = s.getBool(kIsUsedStartItem[0]);
  IsUsedStartItem_2 = s.getBool(kIsUsedStartItem[1]);
  IsUsedStartItem_3 = s.getBool(kIsUsedStartItem[2]);
  MagicPassFewTimes = static_cast<unsigned short>(s.getInt(kMagicPassFewTimes));
  PropellerEventIndex = static_cast<unsigned int>(s.getInt(kPropellerEventIndex));
  PropellerOpenPopup = s.getBool(kPropellerOpenPopup);

  // Unlimited periods that have run out are cleared at launch.
  const std::int64_t now = engine::Clock::get().now();
  const auto nowU = static_cast<std::uint32_t>(now);
  for (int kind = 1; kind <= 3; ++kind) {
    unsigned int& end = *boosterEnd(kind);
    // The end time is kept as a signed int in the store and cast back here, which restores the
    // same unsigned value.
    end = static_cast<unsigned int>(s.getInt(kStartBoosterUnLimitTime[kind - 1]));
    // An end equal to the current second is kept; an end of 0, meaning no period, also passes the
    // test and simply stays 0.
    if (end < nowU) {
      end = 0;
      writeInt(kStartBoosterUnLimitTime[kind - 1], 0);
    }
  }

  PiggyBankOpen = s.getBool(kPiggyBankOpen);
  PiggyBankCoin = readStock(kPiggyBankCoin, kPiggyBankMax);
  // Both start equal, so no piggy bank gain shows between them right after loading.
  PrePiggyBankCoin = PiggyBankCoin;
  DailyADSEventWatchCount = readStock(kDailyADSEventWatchCount, kDailyVideoEventMax);

  // Only the copy in memory is padded; kUserData is not rewritten here.
  UserData = padStars(std::move(UserData));

  RewardADSReady = false;
  DailyADSEventYear = s.getInt(kDailyADSEventYear);
  DailyADSEventMonth = s.getInt(kDailyADSEventMonth);
  DailyADSEventDay = s.getInt(kDailyADSEventDay);
  ADSEventWatchOpen = s.getBool(kAdsEventOpen);
  ADSEventWatchDailyOpen = s.getBool(kAdsEventDailyOpen);
  PlayGameDaily = s.getBool(kGamePlayDaily);
  RetryCount = readStock(kStageRetryCount);
  FirebaseRemoteConfigGiftVersion = s.getInt(kFirebaseRemoteConfigGiftVersion);

  DailyADSEventTimer = static_cast<int>(nextLocalMidnight(engine::Clock::get(), now));

  readLoginDays(now);

  CeilingVersion = s.getInt(kCeilingVersion);
  CeilingNumberOfRewards = readStock(kCeilingNumberOfRewards);
  CeilingLastNumberOfRewards = readStock(kCeilingLastNumberOfRewards);
  CeilingNumberOfClearStage = readStock(kCeilingNumberOfClearStage);
  // Taken as stored; fnCeilingUserDataVersionUpdate replaces a number below 601. The list of used
  // stages is not read here but by fnCeilingSystemUseStageLoad.
  CeilingnNextStageNumber = s.getInt(kCeilingnNextStageNumber);
  nConditionHaveClearCount = readStock(kConditionHaveClearCount);
  ceilingsystemTutorial = s.getBool(kCeilingSystemTutorial);
  CeilingPendingClear = 0;
}

// Counts distinct login days. A day is told apart by its day of the month, as the daily reward calendar does.
void UserSaveData::readLoginDays(std::int64_t now) {
  using namespace SaveKeys;
  const int today = engine::Clock::get().local(now).day;
  const int lastDay = store().getInt(kLastLoginDay);
  const std::int64_t lastLook = store().getInt(kLastLoginTimestamp);
  // With the clock at or behind the last look, NewLoginDay keeps its initial false and no day is
  // counted.
  if (now > lastLook) {
    NewLoginDay = lastDay != today;
    writeInt(kLastLoginTimestamp, static_cast<int>(now));
  }
  // kLastLoginDay is not written here, so several launches on one day can each see a new login
  // day. kDayLog makes sure that the day is counted once.
  if (NewLoginDay && store().getInt(kDayLog) != today) {
    const int played = store().getInt(kPlayingDay);
    // The count does not include today yet, so 2 earlier days make this the third.
    if (played == 2) sendAnalytics("3rd_day_login");
    if (played == 6) sendAnalytics("7th_day_login");
    if (played == 13) sendAnalytics("14th_day_login");
    writeInt(kDayLog, today);
    writeInt(kPlayingDay, addedCount(played, 1));
  }
}

// Maps kinds 1 to 3 to their member and gives null for the rest, which callers taking a kind from
// outside must check.
unsigned int* UserSaveData::boosterEnd(int kind) {
  switch (kind) {
    case 1:
      return &StartBoosterUnLimitTime1;
    case 2:
      return &StartBoosterUnLimitTime2;
    case 3:
      return &StartBoosterUnLimitTime3;
    default:
      return nullptr;
  }
}

// ---- Goods ------------------------------------------------------------------------------------------------------

void UserSaveData::SaveUserData_UserCoinCount(int delta) {
  // A negative delta spends. Spending more than there is leaves 0 and reports nothing (100 with
  // -150 gives 0), so the caller must check the price first.
  UserCoinData = addedCount(UserCoinData, delta);
  writeInt(SaveKeys::kUserCoinData, UserCoinData);
}

void UserSaveData::SaveUserData_UserItemCount(int kind, int delta) {
  int* counts[3] = {&ItemCount_1, &ItemCount_2, &ItemCount_3};
  // Kinds count from 1 while the tables count from 0; an unknown kind changes neither memory nor
  // store.
  if (kind < 1 || kind > 3) return;
  int& count = *counts[kind - 1];
  count = addedCount(count, delta);
  writeInt(SaveKeys::kItemCount[kind - 1], count);
}

void UserSaveData::SaveUserData_UserStartItemCount(int kind, int delta) {
  int* counts[3] = {&StartItemCount_1, &StartItemCount_2, &StartItemCount_3};
  if (kind < 1 || kind > 3) return;
  int& count = *counts[kind - 1];
  count = addedCount(count, delta);
  writeInt(SaveKeys::kStartItemCount[kind - 1], count);
}

void UserSaveData::SaveUserData_IsUsedStartItem(int kind, bool chosen) {
  bool* flags[3] = {&IsUsedStartItem_1, &IsUsedStartItem_2, &IsUsedStartItem_3};
  if (kind < 1 || kind > 3) return;
  *flags[kind - 1] = chosen;
  writeBool(SaveKeys::kIsUsedStartItem[kind - 1], chosen);
}

void UserSaveData::fnStartBoosterItemUnLimitTimeSetting(int kind, int seconds) {
  // With now at 1000 and 60 seconds granted, an end of 1500 becomes 1560 and an end of 0 becomes
  // 1060.
  unsigned int* end = boosterEnd(kind);
  if (!end) return;
  // A running period is extended; one that has ended (or none) starts now, so no granted minute is lost.
  const auto now = static_cast<unsigned int>(engine::Clock::get().now());
  *end = std::max(*end, now) + static_cast<unsigned int>(seconds);
  writeInt(SaveKeys::kStartBoosterUnLimitTime[kind - 1], static_cast<int>(*end));
}

void UserSaveData::fnStartBoosterItemUnLimitTimeInit(int kind) {
  unsigned int* end = boosterEnd(kind);
  if (!end) return;
  *end = 0;
  writeInt(SaveKeys::kStartBoosterUnLimitTime[kind - 1], 0);
}

void UserSaveData::SaveUserData_GetStarCount(int delta) {
  GetStarCount = addedCount(GetStarCount, delta);
  // 18 plus 3 gives 21, which wraps to 1. One subtraction is enough for a delta of up to 20. The
  // caller is not told that the gauge filled.
  if (GetStarCount >= kStarGaugeSize) GetStarCount -= kStarGaugeSize;
  writeInt(SaveKeys::kGetStarCount, GetStarCount);
}

// ---- Season pass and propeller ----------------------------------------------------------------------------------

void UserSaveData::fnMagicPassFewTimesUpdate(int term) {
  MagicPassFewTimes = static_cast<unsigned short>(term);
  // Stores the value after narrowing to 16 bits, so a reload gives the same term.
  writeInt(SaveKeys::kMagicPassFewTimes, MagicPassFewTimes);
}

void UserSaveData::fnPropellerEventShowPopup() {
  PropellerOpenPopup = true;
  writeBool(SaveKeys::kPropellerOpenPopup, true);
}

void UserSaveData::fnPropellerEventIndexUpdate(int index) {
  // Only a higher index starts a new event. The separate test for negatives is needed because -1
  // cast to unsigned would count as very large.
  if (static_cast<unsigned int>(index) <= PropellerEventIndex || index < 0) return;
  PropellerEventIndex = static_cast<unsigned int>(index);
  PropellerOpenPopup = false;
  store().setInt(SaveKeys::kPropellerEventIndex, index);
  store().setBool(SaveKeys::kPropellerOpenPopup, false);
  store().flush();
}

// ---- Piggy bank -------------------------------------------------------------------------------------------------

void UserSaveData::fnSavePiggyBankOpen(bool open) {
  PiggyBankOpen = open;
  writeBool(SaveKeys::kPiggyBankOpen, open);
}

void UserSaveData::fnSavePiggyBankCoin(int add) {
  // addedCount keeps the sum from overflowing before the cap applies: 6900 plus 500 ends at 7000.
  // PrePiggyBankCoin keeps the earlier amount.
  PiggyBankCoin = std::min(addedCount(PiggyBankCoin, add), kPiggyBankMax);
  writeInt(SaveKeys::kPiggyBankCoin, PiggyBankCoin);
}

bool UserSaveData::fnIsPiggyBankFull() const { return PiggyBankCoin >= kPiggyBankMax; }

// ---- Daily video event ------------------------------------------------------------------------------------------

void UserSaveData::fnDailyADSEventInit() {
  const engine::LocalTime lt = engine::Clock::get().localNow();
  // Converted to the stored form, with years from 1900 and months from 0, so March is 2.
  const int year = lt.year - 1900, month = lt.month - 1, day = lt.day;
  // A difference in any part starts a new event day, also when the clock went back. On the same
  // date nothing is touched, so repeated calls keep the day's progress.
  if (year == DailyADSEventYear && month == DailyADSEventMonth && day == DailyADSEventDay) return;
  DailyADSEventYear = year;
  DailyADSEventMonth = month;
  DailyADSEventDay = day;
  DailyADSEventWatchCount = 0;
  ADSEventWatchDailyOpen = false;
  PlayGameDaily = false;
  engine::Settings& s = store();
  s.setInt(SaveKeys::kDailyADSEventYear, year);
  s.setInt(SaveKeys::kDailyADSEventMonth, month);
  s.setInt(SaveKeys::kDailyADSEventDay, day);
  s.setInt(SaveKeys::kDailyADSEventWatchCount, 0);
  s.setBool(SaveKeys::kAdsEventDailyOpen, false);
  s.setBool(SaveKeys::kGamePlayDaily, false);
  s.flush();
}

void UserSaveData::fnDailyADSEventUpdate() {
  DailyADSEventWatchCount = addedCount(DailyADSEventWatchCount, 1);
  writeInt(SaveKeys::kDailyADSEventWatchCount, DailyADSEventWatchCount);
}

void UserSaveData::fnSaveAdsEventOpen(bool open) {
  ADSEventWatchOpen = open;
  writeBool(SaveKeys::kAdsEventOpen, open);
}

void UserSaveData::fnSaveAdsEventDailyOpen(bool open) {
  ADSEventWatchDailyOpen = open;
  writeBool(SaveKeys::kAdsEventDailyOpen, open);
}

void UserSaveData::fnSavePlayDailyGame(bool played) {
  PlayGameDaily = played;
  writeBool(SaveKeys::kGamePlayDaily, played);
}

void UserSaveData::onDayChanged() {
  DailyADSEventTimer = static_cast<int>(nextLocalMidnight(engine::Clock::get(), engine::Clock::get().now()));
  fnDailyADSEventInit();
}

// ---- Butler streak ----------------------------------------------------------------------------------------------

void UserSaveData::fnButlerStepUpdate(bool reset) {
  constexpr int kButlerSteps = 3;  // GameData::fnGetButlerGitDataNumber()
  // The streak stops at 3: a further win leaves it there, and only a reset brings it back to 0.
  ButlerStep = reset ? 0 : std::min(ButlerStep + 1, kButlerSteps);
  rebuildButlerButton();
  writeInt(SaveKeys::kButlerStep, ButlerStep);
}

// No member mirrors this flag; readStore looks at it on the next launch. It must be set back to
// false when the stage ends, or that launch breaks the streak.
void UserSaveData::fnButlerAppStartInit(bool underWay) { writeBool(SaveKeys::kButlerAppStartInit, underWay); }

void UserSaveData::fnButlerTutorialUpdate() {
  ButlerTutorial = true;
  writeBool(SaveKeys::kButlerTutorial, true);
}

// ---- Other ------------------------------------------------------------------------------------------------------

void UserSaveData::setting_RetryCount(bool reset) {
  RetryCount = reset ? 0 : addedCount(RetryCount, 1);
  writeInt(SaveKeys::kStageRetryCount, RetryCount);
}

void UserSaveData::fnFirebaseRemoteConfigGiftVerSave(int version) {
  // An equal or older version is ignored, so the stored number only rises through this call.
  if (version <= FirebaseRemoteConfigGiftVersion) return;
  FirebaseRemoteConfigGiftVersion = version;
  writeInt(SaveKeys::kFirebaseRemoteConfigGiftVersion, version);
}

int UserSaveData::getHeartCount() const {
  // Hearts are not stored but derived from HeartTime, the moment at which there were none. After
  // 4000 seconds there are 2, from 9000 on there are 5, and a HeartTime in the future gives 0.
  const std::int64_t elapsed = engine::Clock::get().now() - HeartTime;
  return static_cast<int>(std::clamp<std::int64_t>(elapsed, 0, kHeartFull) / kHeartSeconds);
}

void UserSaveData::setting_UserHeart(int mode) {
  const auto now = static_cast<std::int32_t>(engine::Clock::get().now());
  switch (mode) {
    case 0:  // spend one
      // From full, the time is set to 7200 seconds ago, leaving 4 hearts however long they had
      // been full. Otherwise it moves 1800 forward and progress is kept: 4000 elapsed becomes
      // 2200, one heart and 400 seconds.
      if (now - HeartTime > kHeartFull - 1)
        HeartTime = now - (kHeartFull - kHeartSeconds);
      else
        HeartTime += kHeartSeconds;
      break;
    case 1:  // give one
      // Moving the time back adds a heart, and nothing happens when already full. At 8000 elapsed
      // it becomes 9800, which getHeartCount still reads as 5.
      if (now - HeartTime <= kHeartFull - 1) HeartTime -= kHeartSeconds;
      break;
    case 2:  // fill
      HeartTime = now - kHeartFull;
      break;
    default:
      break;
  }
  if (mode == 0 || mode == 1) {
    // Seconds until the fifth heart: 1800 just after spending one from full. Zero or less means
    // full, so no reminder is scheduled.
    const int untilFull = HeartTime + kHeartFull - now;
    if (untilFull >= 1) {
      engine::log("Alarm2 Call Discount");
      if (hooks().setNotification) hooks().setNotification(untilFull);
    }
  }
  writeInt(SaveKeys::kHeartTime, HeartTime);
}

}  // namespace dorvy
