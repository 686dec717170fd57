// Every key of the settings store, with its type and owner. Keys keep their stored spelling (misspellings
// included): renaming one would lose the players' saved state. Absent keys read as 0, false or "".
#pragma once

namespace dorvy::SaveKeys {

// ---- UserSaveData ---------------------------------------------------------------------------------------------
inline constexpr const char* kUserData = "UserData";          // text: stars, one digit per stage
inline constexpr const char* kUserCoinData = "UserCoinData";  // int: coins, never below 0
inline constexpr const char* kGetStarCount = "GetStarCount";  // int: star gauge 0..19
inline constexpr const char* kHeartTime = "HeartTime";        // int: hearts time stamp (dormant)
inline constexpr const char* kItemCount[3] = {"ItemCount1", "ItemCount2", "ItemCount3"};
inline constexpr const char* kStartItemCount[3] = {"StartItemCount1", "StartItemCount2", "StartItemCount3"};
inline constexpr const char* kIsUsedStartItem[3] = {"IsUsedStartItem1", "IsUsedStartItem2", "IsUsedStartItem3"};
// int: epoch second at which unlimited use of start booster n ends; 0 = none
inline constexpr const char* kStartBoosterUnLimitTime[3] = {"StartBoosterUnLimitTime1", "StartBoosterUnLimitTime2",
                                                            "StartBoosterUnLimitTime3"};
inline constexpr const char* kIsSoundOff = "IsSoundOff";  // bool: music off (written by the options window)
inline constexpr const char* kIsNotiOff = "IsNotiOff";    // bool: effect sounds and the extra reminder off
inline constexpr const char* kStageRetryCount = "StageRetryCount";
inline constexpr const char* kMagicPassFewTimes = "MagicPassFewTimes";      // int (16-bit): season pass term
inline constexpr const char* kPropellerEventIndex = "PropellerEventIndex";  // int: unused by the game
inline constexpr const char* kPropellerOpenPopup = "PropellerOpenPopup";    // bool
inline constexpr const char* kPiggyBankOpen = "PiggyBankOpen";              // bool
inline constexpr const char* kPiggyBankCoin = "PiggyBankCoin";              // int: at most 7000
inline constexpr const char* kDailyADSEventYear = "DailyADSEventYear";      // int: years since 1900
inline constexpr const char* kDailyADSEventMonth = "DailyADSEventMonth";    // int: 0..11
inline constexpr const char* kDailyADSEventDay = "DailyADSEventDay";        // int: day of month
inline constexpr const char* kDailyADSEventWatchCount = "DailyADSEventWatchCount";
inline constexpr const char* kAdsEventOpen = "AdsEventOpen";
inline constexpr const char* kAdsEventDailyOpen = "AdsEventDailyOpen";
inline constexpr const char* kGamePlayDaily = "GamePlayDaily";
inline constexpr const char* kFirebaseRemoteConfigGiftVersion = "FirebaseRemoteConfigGiftVersion";
inline constexpr const char* kLastLoginTimestamp = "LastLoginTimestamp";  // int: epoch second the app last looked
inline constexpr const char* kLastLoginDay = "LastLoginDay";              // int: day of month of the last daily reward
inline constexpr const char* kDayLog = "DayLog";          // int: day of month last counted in PlayingDay
inline constexpr const char* kPlayingDay = "PlayingDay";  // int: distinct login days counted
inline constexpr const char* kButlerStep = "m_nButlerStep";
inline constexpr const char* kButlerTutorial = "m_isButlerTutorial";
inline constexpr const char* kButlerAppStartInit = "ButlerAppStartInit";  // bool: a stage is under way

// ---- A win whose result has not settled yet (WinSettlement): what it has paid. All absent when none ---------------
inline constexpr const char* kWinSettleStage = "WinSettleStage";    // int: the stage won
inline constexpr const char* kWinSettleStars = "WinSettleStars";    // int: stars added to the star gauge
inline constexpr const char* kWinSettleCoins = "WinSettleCoins";    // int: coin-block coins paid
inline constexpr const char* kWinSettlePiggy = "WinSettlePiggy";    // int: coins put into the piggy bank
inline constexpr const char* kWinSettleButler = "WinSettleButler";  // bool: the butler's step is settled

// ---- Endless mode (UserSaveData) ------------------------------------------------------------------------------
inline constexpr const char* kCeilingVersion = "CeilingVersion";
inline constexpr const char* kCeilingNumberOfRewards = "CeilingNumberOfRewards";
inline constexpr const char* kCeilingLastNumberOfRewards = "CeilingLastNumberOfRewards";
inline constexpr const char* kCeilingNumberOfClearStage = "CeilingNumberOfClearStage";
inline constexpr const char* kCeilingnNextStageNumber = "CeilingnNextStageNumber";
inline constexpr const char* kConditionHaveClearCount = "nConditionHaveClearCount";
inline constexpr const char* kCeilingSystemTutorial = "ceilingsystemTutorial";  // bool
inline constexpr const char* kCeilingSystemUseStage = "ceilingSystemUseStage";  // text: stages joined by "_"

// ---- GameData -------------------------------------------------------------------------------------------------
inline constexpr const char* kMagicPassInfo = "MagicPassInfo";  // text: season pass progress
inline constexpr const char* kPropellerWDay = "PropellerWDay";
inline constexpr const char* kPropellerYDay = "PropellerYDay";
inline constexpr const char* kPropellerUserHaveCount = "PropellerUserHaveCount";
inline constexpr const char* kPropellerHigher = "PropellerHigher";  // bool
inline constexpr const char* kPropellerReward = "PropellerReward";  // bool

// ---- Other owners ---------------------------------------------------------------------------------------------
inline constexpr const char* kIsFirstOpened = "IsFirstOpened";  // bool: the app has been opened before
inline constexpr const char* kRewardVideoShowTime = "RewardVideoShowTime";
// A rewarded video the host was asked to show whose report has not come; absent when none
inline constexpr const char* kRewardVideoPending = "RewardVideoPending";          // bool
inline constexpr const char* kRewardVideoPendingType = "RewardVideoPendingType";  // int: its RewardAD_Type
// What the star box's doubling video pays, kept with it until its report
inline constexpr const char* kRewardBoxVideoCoins = "RewardBoxVideoCoins";  // int: coins
inline constexpr const char* kRewardBoxVideoCard = "RewardBoxVideoCard";    // int: 0 none, 1..3 item, 4..6 booster
inline constexpr const char* kADsJewelGetTime = "ADsJewelGetTime";
inline constexpr const char* kIsGoogleLogin = "IsGoogleLogin";
inline constexpr const char* kIsGoogleLoginSuccese = "IsGoogleLogin_Succese";  // int: 2 connected, 1 not
inline constexpr const char* kDailyRewardIndex = "DailyRewardIndex";           // int: 0..6
inline constexpr const char* kIsShowReview = "IsShowReview";
inline constexpr const char* kStartItemFirstOpenedFormat = "StartItem_FirstOpened_%d";  // bool, n = 1..3
inline constexpr const char* kNotic = "Notic";
inline constexpr const char* kBoolItemGive[3] = {"boolItemGive1", "boolItemGive2", "boolItemGive3"};
inline constexpr const char* kMapToolNewMapIndex = "MapTool_NewMapIndex";

}  // namespace dorvy::SaveKeys
