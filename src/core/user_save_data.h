// UserSaveData: the player's persistent state (coins, items, boosters and their unlimited periods, the stars of
// every stage, the star gauge, event progress, sound switches, butler streak, endless mode). It lives over the
// settings store: the constructor reads every key it owns, and each operation named fn..., SaveUserData_... or
// setting_... writes its key and flushes at once. The plain get/set properties change memory only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/win_settlement.h"

namespace dorvy {

// What the saved state asks of the rest of the game, connected at start-up by GameManager and the host bridge.
// An unset hook does nothing.
struct UserSaveHooks {
  // An analytics event with the parameter pairs (event, "1"), ("Empty", "Empty"), ("Empty", "Empty").
  std::function<void(const std::string& event)> sendAnalytics;
  // Hands the merged stars string to the host's saved game. Unset: nothing is sent.
  std::function<void(const std::string& stars)> saveGame;
  // The HUD rebuilds its butler button, when the window manager and its HUD exist.
  std::function<void()> rebuildButlerButton;
  // Schedules the hearts refill reminder after that many seconds.
  std::function<void(int seconds)> setNotification;
  // The star gauge filled during a win: the star reward box pays its card now, and opens later over the result.
  std::function<void()> payStarBox;
};

class UserSaveData {
 public:
  static constexpr int kStageCount = 2300;
  static constexpr int kPaddedLength = 2302;  // a short stars string is padded to this many characters
  static constexpr int kPiggyBankMax = 7000;
  static constexpr int kStarGaugeSize = 20;
  static constexpr int kDailyVideoEventMax = 3;  // rewarded videos a day that the daily video event counts
  static constexpr int kHeartSeconds = 1800;     // one heart per half hour
  static constexpr int kHeartFull = 9000;        // five hearts
  static constexpr int kUsedStageMemory = 20;
  static constexpr int kEndlessFirstStage = 601;

  static UserSaveData* getInstance();
  // Drops the instance so that the next getInstance() reads the store again.
  static void resetForTests();
  static UserSaveHooks& hooks();

  UserSaveData();
  virtual ~UserSaveData();
  UserSaveData(const UserSaveData&) = delete;
  UserSaveData& operator=(const UserSaveData&) = delete;

  // ---- Properties (memory only) -----------------------------------------------------------------------------------
  virtual bool getisUpdateChecked() const { return isUpdateChecked; }
  virtual void setisUpdateChecked(bool v) { isUpdateChecked = v; }
  virtual int getBeforeCoinCount() const { return BeforeCoinCount; }
  virtual void setBeforeCoinCount(int v) { BeforeCoinCount = v; }
  virtual int getItemCount_1() const { return ItemCount_1; }
  virtual void setItemCount_1(int v) { ItemCount_1 = v; }
  virtual int getItemCount_2() const { return ItemCount_2; }
  virtual void setItemCount_2(int v) { ItemCount_2 = v; }
  virtual int getItemCount_3() const { return ItemCount_3; }
  virtual void setItemCount_3(int v) { ItemCount_3 = v; }
  virtual int getStartItemCount_1() const { return StartItemCount_1; }
  virtual void setStartItemCount_1(int v) { StartItemCount_1 = v; }
  virtual int getStartItemCount_2() const { return StartItemCount_2; }
  virtual void setStartItemCount_2(int v) { StartItemCount_2 = v; }
  virtual int getStartItemCount_3() const { return StartItemCount_3; }
  virtual void setStartItemCount_3(int v) { StartItemCount_3 = v; }
  virtual bool getIsUsedStartItem_1() const { return IsUsedStartItem_1; }
  virtual void setIsUsedStartItem_1(bool v) { IsUsedStartItem_1 = v; }
  virtual bool getIsUsedStartItem_2() const { return IsUsedStartItem_2; }
  virtual void setIsUsedStartItem_2(bool v) { IsUsedStartItem_2 = v; }
  virtual bool getIsUsedStartItem_3() const { return IsUsedStartItem_3; }
  virtual void setIsUsedStartItem_3(bool v) { IsUsedStartItem_3 = v; }
  virtual int getUsedStartItem_ADS() const { return UsedStartItem_ADS; }
  virtual void setUsedStartItem_ADS(int v) { UsedStartItem_ADS = v; }
  virtual bool getIsSoundOff() const { return IsSoundOff; }
  virtual void setIsSoundOff(bool v) { IsSoundOff = v; }
  virtual bool getIsNotiOff() const { return IsNotiOff; }
  virtual void setIsNotiOff(bool v) { IsNotiOff = v; }
  virtual int getRetryCount() const { return RetryCount; }
  virtual void setRetryCount(int v) { RetryCount = v; }
  virtual bool getRewardADSReady() const { return RewardADSReady; }
  virtual void setRewardADSReady(bool v) { RewardADSReady = v; }
  virtual unsigned short getMagicPassFewTimes() const { return MagicPassFewTimes; }
  virtual void setMagicPassFewTimes(unsigned short v) { MagicPassFewTimes = v; }
  virtual bool getMagicPassTouchLock() const { return MagicPassTouchLock; }
  virtual void setMagicPassTouchLock(bool v) { MagicPassTouchLock = v; }
  virtual unsigned int getPropellerEventIndex() const { return PropellerEventIndex; }
  virtual void setPropellerEventIndex(unsigned int v) { PropellerEventIndex = v; }
  virtual bool getPropellerOpenPopup() const { return PropellerOpenPopup; }
  virtual void setPropellerOpenPopup(bool v) { PropellerOpenPopup = v; }
  virtual unsigned int getStartBoosterUnLimitTime1() const { return StartBoosterUnLimitTime1; }
  virtual void setStartBoosterUnLimitTime1(unsigned int v) { StartBoosterUnLimitTime1 = v; }
  virtual unsigned int getStartBoosterUnLimitTime2() const { return StartBoosterUnLimitTime2; }
  virtual void setStartBoosterUnLimitTime2(unsigned int v) { StartBoosterUnLimitTime2 = v; }
  virtual unsigned int getStartBoosterUnLimitTime3() const { return StartBoosterUnLimitTime3; }
  virtual void setStartBoosterUnLimitTime3(unsigned int v) { StartBoosterUnLimitTime3 = v; }
  virtual bool getPiggyBankOpen() const { return PiggyBankOpen; }
  virtual void setPiggyBankOpen(bool v) { PiggyBankOpen = v; }
  virtual int getPiggyBankCoin() const { return PiggyBankCoin; }
  virtual void setPiggyBankCoin(int v) { PiggyBankCoin = v; }
  virtual int getPrePiggyBankCoin() const { return PrePiggyBankCoin; }
  virtual void setPrePiggyBankCoin(int v) { PrePiggyBankCoin = v; }
  virtual int getDailyADSEventTimer() const { return DailyADSEventTimer; }
  virtual void setDailyADSEventTimer(int v) { DailyADSEventTimer = v; }
  virtual int getFirebaseRemoteConfigGiftVersion() const { return FirebaseRemoteConfigGiftVersion; }
  virtual void setFirebaseRemoteConfigGiftVersion(int v) { FirebaseRemoteConfigGiftVersion = v; }
  virtual int getDailyADSEventWatchCount() const { return DailyADSEventWatchCount; }
  virtual void setDailyADSEventWatchCount(int v) { DailyADSEventWatchCount = v; }
  virtual bool getADSEventWatchOpen() const { return ADSEventWatchOpen; }
  virtual void setADSEventWatchOpen(bool v) { ADSEventWatchOpen = v; }
  virtual bool getADSEventWatchDailyOpen() const { return ADSEventWatchDailyOpen; }
  virtual void setADSEventWatchDailyOpen(bool v) { ADSEventWatchDailyOpen = v; }
  virtual bool getPlayGameDaily() const { return PlayGameDaily; }
  virtual void setPlayGameDaily(bool v) { PlayGameDaily = v; }
  virtual int getButlerStep() const { return ButlerStep; }
  virtual void setButlerStep(int v) { ButlerStep = v; }
  virtual bool getButlerTutorial() const { return ButlerTutorial; }
  virtual void setButlerTutorial(bool v) { ButlerTutorial = v; }

  // ---- Goods ----------------------------------------------------------------------------------------------------
  void SaveUserData_UserCoinCount(int delta);
  void SaveUserData_UserItemCount(int kind, int delta);
  void SaveUserData_UserStartItemCount(int kind, int delta);
  void SaveUserData_IsUsedStartItem(int kind, bool chosen);
  // Adds unlimited use of start booster `kind`; a period that already ran out restarts from now.
  void fnStartBoosterItemUnLimitTimeSetting(int kind, int seconds);
  void fnStartBoosterItemUnLimitTimeInit(int kind);
  void SaveUserData_GetStarCount(int delta);

  // ---- Stars (user_stars.cpp) -------------------------------------------------------------------------------------
  void setting_Userdata(const char* text);
  int getMapClearData_at_MapIndex(int stage) const;
  void setMapClearData_at_MapIndex(int stage, int stars);
  int Find_Now_MapIndex() const;
  bool fnMaxMapIndex() const;
  int getStarCount() const;
  // Merges the saved game's stars into the local ones, stores them and hands the result back to the saved game.
  void Get_ServerData_and_SumData(std::string server);
  const std::string& stars() const { return UserData; }
  void fnCheat(int n);

  // ---- Season pass and propeller --------------------------------------------------------------------------------
  void fnMagicPassFewTimesUpdate(int term);
  void fnPropellerEventShowPopup();
  void fnPropellerEventIndexUpdate(int index);

  // ---- Piggy bank -----------------------------------------------------------------------------------------------
  void fnSavePiggyBankOpen(bool open);
  void fnSavePiggyBankCoin(int add);
  bool fnIsPiggyBankFull() const;

  // ---- Daily video event ------------------------------------------------------------------------------------------
  void fnDailyADSEventInit();
  void fnDailyADSEventUpdate();
  void fnSaveAdsEventOpen(bool open);
  void fnSaveAdsEventDailyOpen(bool open);
  void fnSavePlayDailyGame(bool played);
  // The local date changed while the game runs: the daily event's reset time moves to the next midnight and a new
  // event day starts. GameManager calls it when it sees the date change.
  void onDayChanged();

  // ---- Butler streak ----------------------------------------------------------------------------------------------
  void fnButlerStepUpdate(bool reset);
  void fnButlerAppStartInit(bool underWay);
  void fnButlerTutorialUpdate();

  // ---- The win being settled --------------------------------------------------------------------------------------
  WinSettlement& winSettlement() { return winSettlement_; }

  // ---- Other ------------------------------------------------------------------------------------------------------
  void setting_RetryCount(bool reset);
  void fnFirebaseRemoteConfigGiftVerSave(int version);
  void setting_UserHeart(int mode);
  int getHeartCount() const;
  bool isNewLoginDay() const { return NewLoginDay; }

  // ---- Endless mode (user_endless.cpp) ----------------------------------------------------------------------------
  void fnCeilingUserDataVersionUpdate();
  bool fnCeilingSystemUseStageCheck(int stage);
  void fnCeilingUserDataClearStageUpdate();
  void fnCeilingUserDataConditionUpdate();
  void fnCeilingUserDataRewardUpdate();
  void fnCeilingUserDataLastRewardUpdate();
  void fnCeiingSystemTutorialUpdate();
  void fnCeilingSystemUsestageSave();
  void fnCeilingSystemUseStageLoad();
  int fnCeilingSystemRewardNumber();

  // Read directly by the HUD, the result window and the offers.
  int UserCoinData = 0;
  int GetStarCount = 0;
  std::int32_t HeartTime = 0;

  // Endless mode, read directly by the stage start window and the HUD.
  std::vector<int> CeilingUseStage;    // the last endless stages drawn, oldest first
  int CeilingVersion = 0;              // 1 once set up
  int CeilingNumberOfRewards = 0;      // rewards paid out
  int CeilingLastNumberOfRewards = 0;  // gauges filled
  int CeilingNumberOfClearStage = 0;
  int CeilingnNextStageNumber = 0;
  int nConditionHaveClearCount = 0;
  int CeilingPendingClear = 0;  // memory only: a cleared endless stage not yet in the gauge
  bool ceilingsystemTutorial = false;

 private:
  void readStore();
  void readLoginDays(std::int64_t now);
  void drawNextEndlessStage();
  unsigned int* boosterEnd(int kind);
  static std::string padStars(std::string text);
  void sendAnalytics(const std::string& event) const;
  void rebuildButlerButton() const;

  bool isUpdateChecked = false;
  int BeforeCoinCount = 0;
  int ItemCount_1 = 0, ItemCount_2 = 0, ItemCount_3 = 0;
  int StartItemCount_1 = 0, StartItemCount_2 = 0, StartItemCount_3 = 0;
  bool IsUsedStartItem_1 = false, IsUsedStartItem_2 = false, IsUsedStartItem_3 = false;
  int UsedStartItem_ADS = 0;
  bool IsSoundOff = false;
  bool IsNotiOff = false;
  int RetryCount = 0;
  std::string UserData;  // the stars string
  bool RewardADSReady = false;
  unsigned short MagicPassFewTimes = 0;
  bool MagicPassTouchLock = false;
  unsigned int PropellerEventIndex = 0;
  bool PropellerOpenPopup = false;
  unsigned int StartBoosterUnLimitTime1 = 0, StartBoosterUnLimitTime2 = 0, StartBoosterUnLimitTime3 = 0;
  bool PiggyBankOpen = false;
  int PiggyBankCoin = 0;
  int PrePiggyBankCoin = 0;
  int DailyADSEventTimer = 0;  // epoch second of the next local midnight
  int FirebaseRemoteConfigGiftVersion = 0;
  int DailyADSEventWatchCount = 0;
  bool ADSEventWatchOpen = false;
  bool ADSEventWatchDailyOpen = false;
  bool PlayGameDaily = false;
  int DailyADSEventYear = 0, DailyADSEventMonth = 0, DailyADSEventDay = 0;
  bool NewLoginDay = false;
  int ButlerStep = 0;
  bool ButlerTutorial = false;
  WinSettlement winSettlement_{*this};
};

// Merges a server stars string into a local one by the saved-game rules, in place. Exposed for the fuzz target.
void mergeServerStars(std::string& local, std::string_view server);

}  // namespace dorvy
