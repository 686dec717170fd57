#include "core/win_settlement.h"

#include <algorithm>
#include <iterator>

#include "core/save_keys.h"
#include "core/stored_count.h"
#include "core/user_save_data.h"
#include "engine/log.h"
#include "engine/settings.h"

namespace dorvy {

namespace {
constexpr const char* kRecordKeys[] = {SaveKeys::kWinSettleStage, SaveKeys::kWinSettleStars, SaveKeys::kWinSettleCoins,
                                       SaveKeys::kWinSettlePiggy, SaveKeys::kWinSettleButler};

void eraseRecord() {
  engine::Settings& s = engine::Settings::get();
  for (const char* key : kRecordKeys) s.erase(key);
  s.flush();
}
}  // namespace

void WinSettlement::begin(int stage, const WinDue& due) {
  open_ = true;
  stage_ = stage;
  paid_ = {};
  butlerSettled_ = false;
  butlerBefore_ = save_.getButlerStep();
  gaugeBefore_ = save_.GetStarCount;
  coinsBefore_ = save_.UserCoinData;
  piggyBefore_ = save_.getPiggyBankCoin();
  // The day counts as played once the stage is won, and an end from here on leaves no stage half played: the
  // butler's streak holds.
  save_.fnSavePlayDailyGame(true);
  save_.fnButlerAppStartInit(false);
  payUpTo(due);
}

void WinSettlement::payUpTo(const WinDue& due) {
  if (!open_) return;
  bool changed = false;
  if (due.stars > paid_.stars) {
    payStars(due.stars - paid_.stars);
    paid_.stars = due.stars;
    changed = true;
  }
  if (due.coins > paid_.coins) {
    save_.SaveUserData_UserCoinCount(due.coins - paid_.coins);
    paid_.coins = due.coins;
    changed = true;
  }
  if (due.piggy > paid_.piggy) {
    // The lobby's piggy counts up from the total before this win.
    if (paid_.piggy == 0) save_.setPrePiggyBankCoin(piggyBefore_);
    save_.fnSavePiggyBankCoin(due.piggy - paid_.piggy);
    paid_.piggy = due.piggy;
    changed = true;
  }
  // The butler's step follows the stage's stars, which the caller stores first: a first clear counts from the
  // stage after it.
  if (!butlerSettled_ && paid_.stars > 0) {
    butlerSettled_ = true;
    if (save_.Find_Now_MapIndex() > kButlerGate) save_.fnButlerStepUpdate(false);
    changed = true;
  }
  // The record goes out in the same write as the payments.
  if (changed) writeRecord();
}

void WinSettlement::payStars(int more) {
  const bool fills = addedCount(save_.GetStarCount, more) >= UserSaveData::kStarGaugeSize;
  save_.SaveUserData_GetStarCount(more);
  // A filled gauge opens the star reward box later, over the result; its card is paid now.
  if (fills && UserSaveData::hooks().payStarBox) UserSaveData::hooks().payStarBox();
}

void WinSettlement::finish() {
  if (!open_) return;
  open_ = false;
  eraseRecord();
}

void WinSettlement::dropStale() {
  const engine::Settings& s = engine::Settings::get();
  if (std::none_of(std::begin(kRecordKeys), std::end(kRecordKeys), [&](const char* k) { return s.has(k); })) return;
  engine::log("the win of stage {} ended before its result: what it paid stays, nothing more is paid",
              s.getInt(SaveKeys::kWinSettleStage));
  eraseRecord();
}

void WinSettlement::writeRecord() const {
  engine::Settings& s = engine::Settings::get();
  s.setInt(SaveKeys::kWinSettleStage, stage_);
  s.setInt(SaveKeys::kWinSettleStars, paid_.stars);
  s.setInt(SaveKeys::kWinSettleCoins, paid_.coins);
  s.setInt(SaveKeys::kWinSettlePiggy, paid_.piggy);
  s.setBool(SaveKeys::kWinSettleButler, butlerSettled_);
  s.flush();
}

}  // namespace dorvy
