#include "app/player_state.h"

#include <string>

#include "engine/clock.h"
#include "engine/settings.h"

namespace dorvy::player {
namespace {

constexpr int kLastStage = 2300;
bool gUpdateChecked = false;

engine::Settings& store() { return engine::Settings::get(); }

// Stages cleared in a row from stage 1, from the stars string (one digit per stage, '0' not cleared).
int clearedInARow() {
  const std::string stars = store().getText("UserData");
  int n = 0;
  while (n < static_cast<int>(stars.size()) && n < kLastStage && stars[static_cast<std::size_t>(n)] > '0' &&
         stars[static_cast<std::size_t>(n)] <= '9') {
    ++n;
  }
  return n;
}

}  // namespace

bool updateChecked() { return gUpdateChecked; }
void setUpdateChecked(bool done) { gUpdateChecked = done; }

int giftVersion() { return store().getInt("FirebaseRemoteConfigGiftVersion"); }

void saveGiftVersion(int version) {
  if (version <= giftVersion()) return;
  store().setInt("FirebaseRemoteConfigGiftVersion", version);
  store().flush();
}

void dailyVideoEventInit() {
  const engine::LocalTime today = engine::Clock::get().localNow();
  engine::Settings& s = store();
  const int year = today.year - 1900;
  const int month = today.month - 1;
  if (s.getInt("DailyADSEventYear") == year && s.getInt("DailyADSEventMonth") == month &&
      s.getInt("DailyADSEventDay") == today.day) {
    return;
  }
  s.setInt("DailyADSEventYear", year);
  s.setInt("DailyADSEventMonth", month);
  s.setInt("DailyADSEventDay", today.day);
  s.setInt("DailyADSEventWatchCount", 0);
  s.setBool("AdsEventDailyOpen", false);
  s.setBool("GamePlayDaily", false);
  s.flush();
}

void dayChanged() { dailyVideoEventInit(); }

bool allStagesCleared() { return clearedInARow() >= kLastStage; }

int endlessStage() { return store().getInt("CeilingnNextStageNumber"); }

int nextStage() { return clearedInARow() + 1; }

bool startBoostersWanted() {
  engine::Settings& s = store();
  return s.getBool("IsUsedStartItem1") || s.getBool("IsUsedStartItem2") || s.getBool("IsUsedStartItem3");
}

int butlerStep() { return store().getInt("m_nButlerStep"); }

void resetForTests() { gUpdateChecked = false; }

}  // namespace dorvy::player
