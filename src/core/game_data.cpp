// GameData's life and the season pass: terms, steps and their saved progress.
#include "core/game_data.h"

#include <cstdio>
#include <cstdlib>

#include "core/csv_reader.h"
#include "core/local_day.h"
#include "core/save_keys.h"
#include "core/user_save_data.h"
#include "engine/log.h"
#include "engine/settings.h"

namespace dorvy {

namespace {

// Holds the shared GameData and runs the season pass on it. The term and step lists fill from
// their tables when a query finds them empty; reading the steps also lays the saved progress over
// them. A step moves from locked to current, reached and done. State changes made through
// fnMagicPassRewardStageUpdate stay in memory until fnMagicPassSave writes the step list as one
// text, and fnMagicPassLoad opens the step after a done one. The queries answer from the step
// states and the two taken flags, walking the list in file order.
std::unique_ptr<GameData> sm_pGameData;

// Gives one part more than there are cuts, so empty parts are kept and the result is never empty:
// "7##4" cut at '#' gives "7", "" and "4". readRewards needs the empty parts so that types and
// counts stay paired by position.
std::vector<std::string> split(const std::string& text, char cut) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(cut, from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return parts;
}

// A reward list from parallel "#"-separated type and count cells; unequal lists give none.
void readRewards(const CCSVReader& table, int row, const char* typeColumn, const char* countColumn,
                 std::vector<std::unique_ptr<tagMAGIC_PASS_REWARD_INFO>>& out) {
  const char* types = table.getDataChar(row, typeColumn);
  const char* counts = table.getDataChar(row, countColumn);
  if (!types || !counts) return;
  const std::vector<std::string> t = split(types, '#'), c = split(counts, '#');
  if (t.size() != c.size() || t.empty()) return;
  for (std::size_t i = 0; i < t.size(); ++i) {
    auto info = std::make_unique<tagMAGIC_PASS_REWARD_INFO>();
    info->type = std::atoi(t[i].c_str());
    info->count = std::atoi(c[i].c_str());
    out.push_back(std::move(info));
  }
}

int column(const CCSVReader& table, int row, const char* name) { return static_cast<int>(table.getDataVal(row, name)); }

}  // namespace

GameData* GameData::getShareGameData() {
  if (!sm_pGameData) sm_pGameData = std::make_unique<GameData>();
  return sm_pGameData.get();
}

void GameData::resetForTests() { sm_pGameData.reset(); }

void GameData::fnClassDestroy() { sm_pGameData.reset(); }

GameDataHooks& GameData::hooks() {
  // A static of its own, not a member, so connected hooks outlive the holder being destroyed and
  // built again.
  static GameDataHooks h;
  return h;
}

GameData::GameData() = default;
GameData::~GameData() = default;

// ---- Tables -------------------------------------------------------------------------------------------------------

void GameData::fnMagicPassPeriodRead() {
  CCSVReader table(",");
  if (!table.openFile("data/premium_period.csv")) return;
  const engine::Clock& clock = engine::Clock::get();
  const std::int64_t now = clock.now();
  for (int row = 1; row < static_cast<int>(table.rowCount()); ++row) {
    auto term = std::make_unique<tagMAGIC_PASS_PERIOD>();
    term->index = column(table, row, "index");
    term->start =
        static_cast<std::int32_t>(localToEpoch(clock, column(table, row, "start_year"), column(table, row, "start_mon"),
                                               column(table, row, "start_day"), 0, 0, 0));
    term->end =
        static_cast<std::int32_t>(localToEpoch(clock, column(table, row, "end_year"), column(table, row, "end_mon"),
                                               column(table, row, "end_day"), 23, 59, 59));
    // Ended terms are left out while future ones stay, so a game left running can pass into the
    // next term without another read.
    if (term->end < now) continue;
    MagicPassPeriod.push_back(std::move(term));
  }
}

void GameData::fnMagicPassRewardRead() {
  CCSVReader table(",");
  if (table.openFile("data/premium_reward.csv")) {
    for (int row = 1; row < static_cast<int>(table.rowCount()); ++row) {
      auto step = std::make_unique<tagMAGIC_PASS_REWARD>();
      step->order = column(table, row, "order");
      step->condition = column(table, row, "condition");
      readRewards(table, row, "nomal_reward_type", "nomal_reward_count", step->freeRewards);
      readRewards(table, row, "premium_reward_type", "premium_reward_count", step->goldRewards);
      // A row holds at most four rewards a side and needs at least one stage; anything else cannot be shown.
      if (step->condition < 1 || step->freeRewards.size() > kMagicPassRewardSlots ||
          step->goldRewards.size() > kMagicPassRewardSlots) {
        engine::log("premium_reward: step {} dropped (condition {}, {} free and {} gold rewards)", step->order,
                    step->condition, step->freeRewards.size(), step->goldRewards.size());
        continue;
      }
      MagicPassReward.push_back(std::move(step));
    }
  }
  // The guard stops endless recursion: with no steps, fnMagicPassLoad would call this method,
  // which would call it again.
  if (!MagicPassReward.empty()) fnMagicPassLoad();
}

// ---- Terms --------------------------------------------------------------------------------------------------------

tagMAGIC_PASS_PERIOD* GameData::fnGetMagicPassCurrentTermInfo(bool early) {
  const int cleared = UserSaveData::getInstance()->Find_Now_MapIndex();
  // At 26 cleared stages an early query passes (26 < 26 is false) and a normal one gets null (26 <
  // 27).
  if (cleared < (early ? kMagicPassGate - 1 : kMagicPassGate)) return nullptr;
  if (MagicPassPeriod.empty()) fnMagicPassPeriodRead();
  const std::int64_t now = engine::Clock::get().now();
  for (const auto& term : MagicPassPeriod) {
    // The start second is inside the term and the end second outside. Where terms overlap, the
    // first in file order wins.
    if (term->start <= now && now < term->end) return term.get();
  }
  return nullptr;
}

// ---- Steps --------------------------------------------------------------------------------------------------------

void GameData::resetMagicPassSteps() {
  if (MagicPassReward.empty()) fnMagicPassRewardRead();
  bool opened = false;
  for (const auto& step : MagicPassReward) {
    step->progress = 0;
    step->state = kMagicPassLocked;
    step->freeTaken = step->goldTaken = false;
    // Needs a step of order 1; the flag keeps a second row with the same order locked.
    if (!opened && step->order == 1) {
      step->state = kMagicPassCurrent;
      opened = true;
    }
  }
  fnMagicPassSave();
}

// Below 26 cleared stages the old progress stays untouched. The hook runs after the reset has been
// saved, so its receiver finds the new steps in place.
void GameData::fnMagicPassRewardInfoInit(bool) {
  if (UserSaveData::getInstance()->Find_Now_MapIndex() < kMagicPassGate - 1) return;
  resetMagicPassSteps();
  if (hooks().magicPassTermStarted) hooks().magicPassTermStarted();
}

void GameData::fnMagicPassRewardInit() { resetMagicPassSteps(); }

void GameData::fnMagicPassRewardStageUpdate(int order, eMAGIC_PASS_REWARD_TYPE state) {
  if (tagMAGIC_PASS_REWARD* step = fnGetMagicPassInfo(order)) step->state = state;
}

void GameData::fnMagicPassSave() {
  std::string text;
  // The longest record fits: three numbers of up to 11 characters, two flags, four underscores and
  // the closing zero make 40.
  char record[80];
  for (const auto& s : MagicPassReward) {
    // Order 2 with 3 stages counted, current and nothing taken, becomes "2_3_1_0_0". The condition
    // is not saved, so it comes from the table after each start.
    std::snprintf(record, sizeof record, "%d_%d_%d_%d_%d", s->order, s->progress, s->state, s->freeTaken ? 1 : 0,
                  s->goldTaken ? 1 : 0);
    if (!text.empty()) text += '#';
    text += record;
  }
  engine::Settings::get().setText(SaveKeys::kMagicPassInfo, text);
  engine::Settings::get().flush();
}

void GameData::fnMagicPassLoad() {
  if (MagicPassReward.empty()) {
    fnMagicPassRewardRead();  // applies the saved progress itself
    return;
  }
  const std::string saved = engine::Settings::get().getText(SaveKeys::kMagicPassInfo);
  for (const std::string& record : split(saved, '#')) {
    const std::vector<std::string> f = split(record, '_');
    if (f.size() < 5) continue;
    const int order = std::atoi(f[0].c_str());
    for (const auto& step : MagicPassReward) {
      if (step->order != order) continue;
      step->progress = std::atoi(f[1].c_str());
      step->state = std::atoi(f[2].c_str());
      step->freeTaken = std::atoi(f[3].c_str()) == 1;
      step->goldTaken = std::atoi(f[4].c_str()) == 1;
    }
  }
  // A done step opens the one after it, if that is still locked.
  for (std::size_t i = 0; i + 1 < MagicPassReward.size(); ++i) {
    // Neighbours go by list position, so if order 2 was dropped, a done order 1 opens order 3.
    // States 3, 3, 0, 0 become 3, 3, 1, 0; the break leaves it at one step a load.
    if (MagicPassReward[i]->state == kMagicPassDone && MagicPassReward[i + 1]->state == kMagicPassLocked) {
      MagicPassReward[i + 1]->state = kMagicPassCurrent;
      fnMagicPassSave();
      break;
    }
  }
}

tagMAGIC_PASS_REWARD* GameData::fnGetMagicPassInfo(int order) {
  if (MagicPassReward.empty()) fnMagicPassRewardRead();
  for (const auto& step : MagicPassReward) {
    if (step->order == order) return step.get();
  }
  return nullptr;
}

tagMAGIC_PASS_REWARD* GameData::fnFindMagicPassInfoAtIndex(int order) { return fnGetMagicPassInfo(order); }

int GameData::fnGetMagicPassInfoCount() {
  if (MagicPassReward.empty()) fnMagicPassRewardRead();
  return static_cast<int>(MagicPassReward.size());
}

// The last step in file order that is not locked, whatever its state: states 3, 2, 0 give the
// second, and a finished pass gives its last step. Null while all are locked.
tagMAGIC_PASS_REWARD* GameData::fnCurrentMagicPassInfo() {
  if (MagicPassReward.empty()) fnMagicPassRewardRead();
  tagMAGIC_PASS_REWARD* furthest = nullptr;
  for (const auto& step : MagicPassReward) {
    if (step->state != kMagicPassLocked) furthest = step.get();
  }
  return furthest;
}

tagMAGIC_PASS_REWARD* GameData::fnCurrentMagicPassInfoPD() {
  if (MagicPassReward.empty()) fnMagicPassRewardRead();
  for (const auto& step : MagicPassReward) {
    if (step->state == kMagicPassReached) return step.get();
  }
  return nullptr;
}

// The last step of the unbroken run of done ones at the front: 3, 3, 1 gives the second. If the
// first is not done, it is returned itself; if all are done, or there are no steps, the result is
// null.
tagMAGIC_PASS_REWARD* GameData::fnLastRewardMagicPassInfo() {
  if (MagicPassReward.empty()) fnMagicPassRewardRead();
  tagMAGIC_PASS_REWARD* lastDone = nullptr;
  for (const auto& step : MagicPassReward) {
    if (step->state != kMagicPassDone) return lastDone ? lastDone : step.get();
    lastDone = step.get();
  }
  return nullptr;
}

bool GameData::fnMagicPassLastIndexCheck() {
  if (MagicPassReward.empty()) fnMagicPassRewardRead();
  return !MagicPassReward.empty() && MagicPassReward.back()->state == kMagicPassDone;
}

bool GameData::fnMagicPassAllRewardCheck() {
  if (MagicPassReward.empty()) fnMagicPassRewardRead();
  for (const auto& step : MagicPassReward) {
    if (step->state != kMagicPassDone) return false;
  }
  return true;
}

// Goes by the taken flags, not the states or the reward lists, so a step without gold rewards
// still needs goldTaken when withGold is set.
bool GameData::fnGetMagicPassAllReward(bool withGold) {
  if (MagicPassReward.empty()) fnMagicPassRewardRead();
  for (const auto& step : MagicPassReward) {
    if (!step->freeTaken || (withGold && !step->goldTaken)) return false;
  }
  return true;
}

int GameData::fnMagicPassRewardPDYetCount() {
  if (MagicPassReward.empty()) fnMagicPassRewardRead();
  int count = 0;
  for (const auto& step : MagicPassReward) {
    if (step->state != kMagicPassReached && step->state != kMagicPassDone) continue;
    // Counts sides, not steps: a done step with only gold left gives 1 and a reached one with both
    // left gives 2, so 3 together.
    count += (step->freeTaken ? 0 : 1) + (step->goldTaken ? 0 : 1);
  }
  return count;
}

bool GameData::fnMagicPassPopupUpdateAction() {
  if (MagicPassReward.empty()) fnMagicPassRewardRead();
  for (const auto& step : MagicPassReward) {
    if (step->state == kMagicPassReached && !step->freeTaken && !step->goldTaken) return true;
  }
  return false;
}

}  // namespace dorvy
