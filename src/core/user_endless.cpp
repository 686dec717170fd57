// Endless mode: after stage 2300, stages are drawn from 601..2300 (never one of the last 20), and cleared endless
// stages fill a reward gauge. The counters live here; the reward table lives in GameData.
#include <algorithm>
#include <cstdlib>

#include "core/game_math.h"
#include "core/save_keys.h"
#include "core/stored_count.h"
#include "core/user_save_data.h"
#include "engine/settings.h"

namespace dorvy {

namespace {

engine::Settings& store() { return engine::Settings::get(); }

}  // namespace

// Each try goes through fnCeilingSystemUseStageCheck, which also records and saves an accepted
// stage, so the loop ends with the stage already remembered. The number itself is only in memory;
// callers write kCeilingnNextStageNumber.
void UserSaveData::drawNextEndlessStage() {
  do {
    CeilingnNextStageNumber = GameMath::getShareGameMath()->fnRandom(kEndlessFirstStage, kStageCount);
  } while (!fnCeilingSystemUseStageCheck(CeilingnNextStageNumber));
}

// Any version other than 1 starts the endless state from zero. A save already at version 1 keeps
// its counters and draws a stage only if the stored one lies below 601, as the 0 of an absent key
// does.
void UserSaveData::fnCeilingUserDataVersionUpdate() {
  using namespace SaveKeys;
  if (CeilingVersion != 1) {
    CeilingVersion = 1;
    CeilingNumberOfRewards = 0;
    CeilingLastNumberOfRewards = 0;
    CeilingNumberOfClearStage = 0;
    nConditionHaveClearCount = 0;
    ceilingsystemTutorial = false;
    // Emptied before the draw, so that old entries bar no stage.
    CeilingUseStage.clear();
    drawNextEndlessStage();
    store().setInt(kCeilingVersion, CeilingVersion);
    store().setInt(kCeilingNumberOfRewards, 0);
    store().setInt(kCeilingLastNumberOfRewards, 0);
    store().setInt(kCeilingNumberOfClearStage, 0);
    store().setInt(kCeilingnNextStageNumber, CeilingnNextStageNumber);
    store().setInt(kConditionHaveClearCount, 0);
    store().setBool(kCeilingSystemTutorial, false);
    store().flush();
  }
  if (CeilingnNextStageNumber < kEndlessFirstStage) {
    drawNextEndlessStage();
    store().setInt(kCeilingnNextStageNumber, CeilingnNextStageNumber);
    store().flush();
  }
}

// A stage still in the list is refused and nothing changes. A new one is appended and saved; with
// 20 remembered it makes 21, so the oldest is dropped and can be drawn again.
bool UserSaveData::fnCeilingSystemUseStageCheck(int stage) {
  if (std::find(CeilingUseStage.begin(), CeilingUseStage.end(), stage) != CeilingUseStage.end()) return false;
  CeilingUseStage.push_back(stage);
  if (CeilingUseStage.size() > static_cast<std::size_t>(kUsedStageMemory))
    CeilingUseStage.erase(CeilingUseStage.begin());
  fnCeilingSystemUsestageSave();
  return true;
}

void UserSaveData::fnCeilingUserDataClearStageUpdate() {
  // Setup has to come first: it zeroes the counters, and run later it would wipe the clear counted
  // here.
  if (CeilingVersion != 1) fnCeilingUserDataVersionUpdate();
  CeilingNumberOfClearStage = addedCount(CeilingNumberOfClearStage, 1);
  drawNextEndlessStage();
  // The clear waits here until fnCeilingUserDataConditionUpdate adds it to the gauge or
  // fnCeilingUserDataLastRewardUpdate discards it.
  CeilingPendingClear = 1;
  store().setInt(SaveKeys::kCeilingNumberOfClearStage, CeilingNumberOfClearStage);
  store().setInt(SaveKeys::kCeilingnNextStageNumber, CeilingnNextStageNumber);
  store().flush();
}

void UserSaveData::fnCeilingUserDataConditionUpdate() {
  if (CeilingVersion != 1) fnCeilingUserDataVersionUpdate();
  nConditionHaveClearCount = addedCount(nConditionHaveClearCount, CeilingPendingClear);
  // Zeroed once added, so a repeated call changes nothing: 4 plus a pending 1 gives 5, then 5 plus
  // 0.
  CeilingPendingClear = 0;
  store().setInt(SaveKeys::kConditionHaveClearCount, nConditionHaveClearCount);
  store().flush();
}

void UserSaveData::fnCeilingUserDataLastRewardUpdate() {
  if (CeilingVersion != 1) fnCeilingUserDataVersionUpdate();
  CeilingLastNumberOfRewards = addedCount(CeilingLastNumberOfRewards, 1);
  CeilingPendingClear = 0;
  nConditionHaveClearCount = 0;
  store().setInt(SaveKeys::kCeilingLastNumberOfRewards, CeilingLastNumberOfRewards);
  store().setInt(SaveKeys::kConditionHaveClearCount, nConditionHaveClearCount);
  store().flush();
}

void UserSaveData::fnCeilingUserDataRewardUpdate() {
  if (CeilingVersion != 1) fnCeilingUserDataVersionUpdate();
  CeilingNumberOfRewards = addedCount(CeilingNumberOfRewards, 1);
  store().setInt(SaveKeys::kCeilingNumberOfRewards, CeilingNumberOfRewards);
  store().setInt(SaveKeys::kConditionHaveClearCount, nConditionHaveClearCount);
  store().flush();
}

int UserSaveData::fnCeilingSystemRewardNumber() {
  if (CeilingVersion != 1) fnCeilingUserDataVersionUpdate();
  // Gauges filled less rewards paid: 3 and 2 leave 1 to collect. Stored counts with more paid than
  // filled give 0.
  return std::max(0, CeilingLastNumberOfRewards - CeilingNumberOfRewards);
}

void UserSaveData::fnCeiingSystemTutorialUpdate() {
  if (CeilingVersion != 1) fnCeilingUserDataVersionUpdate();
  ceilingsystemTutorial = true;
  store().setBool(SaveKeys::kCeilingSystemTutorial, true);
  store().flush();
}

void UserSaveData::fnCeilingSystemUsestageSave() {
  std::string text;
  for (std::size_t i = 0; i < CeilingUseStage.size(); ++i) {
    if (i) text += '_';
    text += std::to_string(CeilingUseStage[i]);
  }
  store().setText(SaveKeys::kCeilingSystemUseStage, text);
  store().flush();
}

// Appends to the list, so it expects an empty one, and it must run before a draw, which saves the
// list as memory holds it. "601_745" gives 601 and 745; an empty text adds nothing.
void UserSaveData::fnCeilingSystemUseStageLoad() {
  const std::string text = store().getText(SaveKeys::kCeilingSystemUseStage);
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t cut = text.find('_', from);
    if (cut == std::string::npos) cut = text.size();
    CeilingUseStage.push_back(std::atoi(text.substr(from, cut - from).c_str()));
    from = cut + 1;
  }
}

}  // namespace dorvy
