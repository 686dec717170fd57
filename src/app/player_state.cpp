/*
 * Answers the questions of the start-up and the stage transition by forwarding them to the
 * UserSaveData and GameData singletons; it keeps no state of its own.
 */
#include "app/player_state.h"

#include "core/game_data.h"
#include "core/user_save_data.h"

namespace dorvy::player {
namespace {
UserSaveData& user() { return *UserSaveData::getInstance(); }
}  // namespace

bool updateChecked() { return user().getisUpdateChecked(); }
void setUpdateChecked(bool done) { user().setisUpdateChecked(done); }
int giftVersion() { return user().getFirebaseRemoteConfigGiftVersion(); }
void saveGiftVersion(int version) { user().fnFirebaseRemoteConfigGiftVerSave(version); }
void dailyVideoEventInit() { user().fnDailyADSEventInit(); }
// Both singletons have to hear of the new day; the saved data is told first.
void dayChanged() {
  user().onDayChanged();
  GameData::getShareGameData()->onDayChanged();
}
bool allStagesCleared() { return user().fnMaxMapIndex(); }
int endlessStage() { return user().CeilingnNextStageNumber; }
int nextStage() { return user().Find_Now_MapIndex() + 1; }

// One booster is enough, whether chosen directly or by video. A video value of 1 to 3 counts; 0 or
// 4 does not.
bool startBoostersWanted() {
  const UserSaveData& u = user();
  const int byVideo = u.getUsedStartItem_ADS();
  return u.getIsUsedStartItem_1() || u.getIsUsedStartItem_2() || u.getIsUsedStartItem_3() ||
         (byVideo >= 1 && byVideo <= 3);
}

int butlerStep() { return user().getButlerStep(); }

void resetForTests() {
  UserSaveData::resetForTests();
  GameData::resetForTests();
}

}  // namespace dorvy::player
