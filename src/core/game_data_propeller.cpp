// The propeller event: one row per weekday with a lower and a higher tier, the player's day record, and the count
// a stage collects, which only a won stage commits.
#include <algorithm>

#include "core/csv_reader.h"
#include "core/game_data.h"
#include "core/local_day.h"
#include "core/save_keys.h"
#include "core/stored_count.h"
#include "core/user_save_data.h"
#include "engine/log.h"
#include "engine/settings.h"

namespace dorvy {

namespace {

// Gives the player a daily target and counts what stages collect towards it.
// fnGetCurrentPropellerRewardInfo goes through preparePropeller, which checks the gate and fills
// the table and the day record, and then picks the tier of that day's row. During a stage
// fnUpdataCurrentCollectBlock adds matching items to PropellerUpdataCount;
// fnPropellerHaveCountUpdate moves that into the saved haveCount or drops it. A day is known by
// its weekday and day of the year, so a restart on the same date resumes the record and another
// date starts a new one.
int column(const CCSVReader& table, int row, const char* name) { return static_cast<int>(table.getDataVal(row, name)); }

std::unique_ptr<tagPROPELLERREWARDDATA> readTier(const CCSVReader& table, int row, const char* condition,
                                                 const char* count, const char* rewardType, const char* rewardCount) {
  auto tier = std::make_unique<tagPROPELLERREWARDDATA>();
  tier->conditionType = column(table, row, condition);
  tier->conditionCount = column(table, row, count);
  tier->rewardType = column(table, row, rewardType);
  tier->rewardCount = column(table, row, rewardCount);
  return tier;
}

bool gateOpen() { return UserSaveData::getInstance()->Find_Now_MapIndex() >= GameData::kPropellerGate; }

}  // namespace

void GameData::fnPropellerEventRead() {
  CCSVReader table(",");
  if (!table.openFile("data/propeller.csv")) return;
  for (int row = 1; row < static_cast<int>(table.rowCount()); ++row) {
    auto data = std::make_unique<tagPROPELLEREVENTDATA>();
    data->index = static_cast<std::int16_t>(column(table, row, "index"));
    data->wday = static_cast<std::int16_t>(column(table, row, "wday"));
    data->title = static_cast<std::int16_t>(column(table, row, "title"));
    data->text = static_cast<std::int16_t>(column(table, row, "text"));
    data->referenceStage = column(table, row, "Reference_Stage");
    data->higher = readTier(table, row, "Highter_ConditionType", "Highter_Condition_Count", "Highter_Reward_Type",
                            "Highter_RewardCount");
    data->lower =
        readTier(table, row, "lower_ConditionType", "lower_Condition_Count", "lower_Reward_Type", "lower_RewardCount");
    // A tier without a target could never fill its gauge (and the gauge divides by it).
    if (data->higher->conditionCount < 1 || data->lower->conditionCount < 1) {
      engine::log("propeller: row {} dropped (targets {} and {})", data->index, data->lower->conditionCount,
                  data->higher->conditionCount);
      // The weekday is then left without a row unless another row has it, and the event lookups
      // return null on that day.
      continue;
    }
    PropellerEventData.push_back(std::move(data));
  }
}

void GameData::fnPropellerEventDestroy() {
  PropellerEventData.clear();
  PropellerUserData.reset();
}

tagPROPELLEREVENTDATA* GameData::propellerRowFor(int wday) {
  for (const auto& row : PropellerEventData) {
    if (row->wday == wday) return row.get();
  }
  return nullptr;
}

// A new propeller day: nothing counted, the tier chosen by how far the player has come this morning.
void GameData::startPropellerDay(const engine::LocalTime& today) {
  // PropellerUserData must exist already, and the table has to be read first: without a row the
  // tier falls to lower.
  tagPROPELLERUSERDATA& day = *PropellerUserData;
  day.haveCount = 0;
  day.lastAdded = 0;
  day.wday = today.weekday;
  day.yday = today.yearDay;
  day.rewardTaken = false;
  const tagPROPELLEREVENTDATA* row = propellerRowFor(today.weekday);
  // Strictly more stages than the reference: with a reference of 50, 50 cleared gives lower and 51
  // higher. The choice is saved, so clearing stages later in the day does not move the target.
  day.higher = row && row->referenceStage < UserSaveData::getInstance()->Find_Now_MapIndex();
  engine::Settings& s = engine::Settings::get();
  s.setBool(SaveKeys::kPropellerReward, false);
  s.setInt(SaveKeys::kPropellerUserHaveCount, 0);
  s.setInt(SaveKeys::kPropellerWDay, day.wday);
  s.setInt(SaveKeys::kPropellerYDay, day.yday);
  s.setBool(SaveKeys::kPropellerHigher, day.higher);
  s.flush();
}

void GameData::fnPropellerUserDataInit() {
  if (PropellerEventData.empty()) fnPropellerEventRead();
  PropellerUserData = std::make_unique<tagPROPELLERUSERDATA>();
  const engine::Clock& clock = engine::Clock::get();
  const std::int64_t now = clock.now();
  const engine::LocalTime today = clock.local(now);
  const engine::Settings& s = engine::Settings::get();
  // The day number alone would match again a year later; the weekday has then moved on by one or
  // two, so the pair tells neighbouring years apart.
  if (s.getInt(SaveKeys::kPropellerWDay) == today.weekday && s.getInt(SaveKeys::kPropellerYDay) == today.yearDay) {
    PropellerUserData->wday = today.weekday;
    PropellerUserData->yday = today.yearDay;
    PropellerUserData->haveCount = std::max(0, s.getInt(SaveKeys::kPropellerUserHaveCount));
    PropellerUserData->higher = s.getBool(SaveKeys::kPropellerHigher);
    PropellerUserData->rewardTaken = s.getBool(SaveKeys::kPropellerReward);
  } else {
    startPropellerDay(today);
  }
  // Set for both branches, since startPropellerDay does not touch it and it is not saved.
  PropellerUserData->endTime = static_cast<std::int32_t>(nextLocalMidnight(clock, now));
}

void GameData::onDayChanged() {
  if (!PropellerUserData) return;  // made on first need, for today
  const engine::Clock& clock = engine::Clock::get();
  const std::int64_t now = clock.now();
  const engine::LocalTime today = clock.local(now);
  if (PropellerUserData->wday == today.weekday && PropellerUserData->yday == today.yearDay) return;
  if (PropellerEventData.empty()) fnPropellerEventRead();
  startPropellerDay(today);
  PropellerUserData->endTime = static_cast<std::int32_t>(nextLocalMidnight(clock, now));
  PropellerUpdataCount = 0;
}

// The gate, the table and the day record, in that order; false while the event is closed to the player.
bool GameData::preparePropeller() {
  if (!gateOpen()) return false;
  if (PropellerEventData.empty()) fnPropellerEventRead();
  // Built once and kept, so after midnight the old day stays in use until onDayChanged replaces
  // it.
  if (!PropellerUserData) fnPropellerUserDataInit();
  return true;
}

tagPROPELLEREVENTDATA* GameData::fnGetCurrentPropellerEventData() {
  if (!preparePropeller()) return nullptr;
  return propellerRowFor(PropellerUserData->wday);
}

tagPROPELLERREWARDDATA* GameData::fnGetCurrentPropellerRewardInfo() {
  tagPROPELLEREVENTDATA* row = fnGetCurrentPropellerEventData();
  if (!row) return nullptr;
  // A row comes back only after preparePropeller has made the day record, so it can be read here
  // without a check.
  return PropellerUserData->higher ? row->higher.get() : row->lower.get();
}

void GameData::fnUpdataCurrentCollectBlock(int kind, int special, int count, bool bubbleShot, bool stageCleared) {
  const tagPROPELLERREWARDDATA* tier = fnGetCurrentPropellerRewardInfo();
  if (!tier) return;
  int code = 0;
  // The order of the branches decides what an item counts as. Kind 3 with special 5 is a bomb (8),
  // not a block of colour 3; with special 3, which has no branch, it falls through to its colour.
  // Special numbers are not condition codes: special 8 gives 9 and special 9 gives 10.
  if (bubbleShot) {
    code = kPropellerBubbleShot;
  } else if (stageCleared) {
    code = kPropellerStageClear;
  } else if (special == 1 || special == 2) {
    code = kPropellerLine;
  } else if (special == 5) {
    code = kPropellerBomb;
  } else if (special == 8) {
    code = kPropellerColourBomb;
  } else if (special == 9) {
    code = kPropellerFish;
  } else if (kind >= 1 && kind <= 6) {
    code = kind;
  } else {
    return;
  }
  if (code == tier->conditionType) PropellerUpdataCount = addedCount(PropellerUpdataCount, count);
}

bool GameData::fnPropellerHaveCountUpdate() {
  const tagPROPELLERREWARDDATA* tier = fnGetCurrentPropellerRewardInfo();
  if (tier && !PropellerUserData->rewardTaken) {
    tagPROPELLERUSERDATA& day = *PropellerUserData;
    // Cuts the addition to what the target still needs: with 18 held, a target of 20 and 5
    // collected, 23 is over 20, so 2 are added and 20 stored.
    if (addedCount(day.haveCount, PropellerUpdataCount) > tier->conditionCount)
      PropellerUpdataCount = tier->conditionCount - day.haveCount;
    // Nothing is left to add at a full gauge, and the result is negative if the saved count is
    // above the target; neither may reach haveCount.
    if (PropellerUpdataCount > 0) {
      day.haveCount = addedCount(day.haveCount, PropellerUpdataCount);
      day.lastAdded = PropellerUpdataCount;
      PropellerUpdataCount = 0;
      engine::Settings::get().setInt(SaveKeys::kPropellerUserHaveCount, day.haveCount);
      engine::Settings::get().flush();
      return true;
    }
  }
  // The collected count also goes when there is no tier or the reward was taken, so it cannot run
  // into the next stage.
  PropellerUpdataCount = 0;
  return false;
}

// True also while no day record exists, since this const query does not build one.
bool GameData::fnPropellerEventAllClear() const { return !PropellerUserData || PropellerUserData->rewardTaken; }

void GameData::fnPropellerGetRewardCheck() {
  if (!PropellerUserData) return;
  // haveCount is not compared with the target here, so the caller must know that it is full. From
  // now on fnPropellerHaveCountUpdate drops what is collected until a new day starts.
  PropellerUserData->rewardTaken = true;
  engine::Settings::get().setBool(SaveKeys::kPropellerReward, true);
  engine::Settings::get().flush();
}

std::string GameData::fnGetCurrentPropellerEventConditionImgFileName(int code) {
  if (code >= 1 && code <= 6) return "icon_block000" + std::to_string(code) + ".png";
  switch (code) {
    case kPropellerLine:
      return "icon_block_hor.png";
    case kPropellerBomb:
      return "icon_block_bomb.png";
    case kPropellerColourBomb:
      return "icon_block_spe.png";
    case kPropellerFish:
      return "block_rocket0000.png";
    case kPropellerBubbleShot:
      return "gauge_05.png";
    case kPropellerStageClear:
      return "sub_ex_key.png";
    default:
      return "";
  }
}

}  // namespace dorvy
