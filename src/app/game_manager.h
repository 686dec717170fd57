// GameManager: the root layer of the one scene. It owns the permanent children (lobby background, ambient fish and
// particles, the board, the effect layer, the window manager, the title pictures) and the game's services (sounds,
// texts and fonts, advertisements and video rewards, analytics and achievements, reminders), receives every touch,
// key and frame, and runs the title and the stage-change transition. Its named service operations forward to the
// services. Windows, popups and effects see it through GameCalls and the services' own headers; the host and the
// bridge reach it through GameManager::_sm_SharedGameManager, set by the first one constructed.
//
// Members are grouped by subject; each group's bodies live in the file named beside it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_calls.h"
#include "engine/action.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/types.h"

namespace engine {
class Sprite;
}

namespace dorvy {

class PuzzlePlay;
class BackGroundPlay;
class UIManager;
class EffectLayer;
class CMapParser;
class GameSounds;
class GameTexts;
class GameAds;
class GameAnalytics;
class GameNotifications;

class GameManager : public engine::Layer, public GameCalls {
 public:
  // The first GameManager constructed; later ones leave it alone.
  static GameManager* _sm_SharedGameManager;

  // ---- Life (game_manager.cpp) ------------------------------------------------------------------------------------
  GameManager();
  ~GameManager() override;
  // Builds the permanent children, listeners and the title; run once after construction.
  void initGameManager();

  // ---- Frame, touches and keys (game_manager_input.cpp) -----------------------------------------------------------
  void update(engine::Seconds dt) override;
  virtual bool onTouchBegan(const engine::Touch& touch);
  virtual void onTouchMoved(const engine::Touch& touch);
  virtual void onTouchEnded(const engine::Touch& touch);
  virtual void onTouchCancelled(const engine::Touch& touch);
  virtual void onKeyPressed(engine::Key key);
  virtual void onKeyReleased(engine::Key key);
  virtual void onMouseMove(const engine::MouseEvent& event);

  // True while the board builds, resolves a turn or plays its ending.
  bool getIsGame_PlayAction() const override;
  // The HUD was touched: the lobby is no longer idle.
  void MakeMoveControllerAction() override;
  // The stage-change transition: after the window manager's map-change delay plus `delay`, runs `action`. A delay
  // above 1.5 s is a stage start: the level is read at once and the mission intro opens. Colours are unused.
  void MoveScreen_Action(engine::Color3B from, engine::Color3B to, engine::Action action, float delay) override;
  // Cuts a pending stage start short and builds the board now.
  void MoveScreen_Action_Now() override;
  // A stage whose level files cannot be read does not start: the pending transition is dropped, the play flags
  // cleared and the lobby shown again.
  void cancelStageStart();
  // Butler bonus and start boosters once the board has dropped in.
  void StartItem_Maker() override;
  void setBackground_Blur_set(bool blur) override;
  void BackgroundControl_atIndex(int index, float time) override;
  void setBackgroundControl(engine::Color3B color, float time);
  void setMake_BackgroundControl(int index);
  int fnNotchCheck() const override;
  // A point of the 614 x 1024 reference area mapped onto the visible area.
  engine::Vec2 Change_Position(engine::Vec2 p) const;
  void Upcount_PuzzlePlay_MapIndex();
  void Reset_Game();

  // ---- Title (game_manager_title.cpp) -----------------------------------------------------------------------------
  void Delay_UpdateCheck();
  void Start_Ad_Loading();
  void Title_Loading_end();
  void Title_Loading_PlayPush() override;
  void fnAppUpdateGoMarket() override;
  // One swim of an ambient fish across the screen; chains itself for ever.
  void Fish_Move_Bottom_at_Node(engine::Node* fish);
  void GameStart() override;
  void GameStart_Delay();

  // ---- Services (game_sounds.cpp, game_texts.cpp, game_ads.cpp, game_analytics.cpp, game_notifications.cpp) -------
  GameSounds& sounds() const override { return *sounds_; }
  GameTexts& texts() const override { return *texts_; }
  GameAds& ads() const override { return *ads_; }
  GameAnalytics& analytics() const override { return *analytics_; }
  GameNotifications& notifications() const { return *notifications_; }

  // ---- Texts, fonts, language, stage summary (forwarded to GameTexts) ----------------------------------------------
  bool CSV_ReadScriptInfo(const std::string& fileName);
  bool CSV_ReadScriptInfo_Map(const std::string& fileName);
  // Rows past the end of the player's table (added in English and not yet translated) read from the English table.
  void fillUntranslatedTexts();
  // Text n of the language table, from 1; empty when out of range.
  std::string getText_at_Index(int n) const;
  // Whether n is a row of the language table, for indexes that come from outside.
  bool hasText_at_Index(int n) const;
  int getMapClear_Index(int stage) const;
  bool getMapIndex_Hard(int stage) const;
  std::string getBold_Font() const;
  std::string getMid_Font() const;
  bool IsSystemFont() const;
  const std::string& getLanguageCode() const;
  // The host's locale answer: language and country to a language code (before normalisation).
  void fnCurrentCountry(std::string_view language, std::string_view country);

  // ---- Sound (forwarded to GameSounds) -----------------------------------------------------------------------------
  void Sound_Controll(bool on);
  void init_Sound();
  void PlaySound_Background_Music(const std::string& name);
  void StopSound_Background_Music();
  void PlaySound_Effect_Sound(const std::string& name);
  void PlaySound_Effect_Sound_ForLineCrash();
  void PlaySound_Effect_Sound_For_GoldCharge();
  void PlaySound_Effect_Sound_For_GethiddenObj();
  void PlaySound_Effect_Sound_ForMakeBubble();
  void PlaySound_Effect_Sound_ForLoopCoin();
  void StopSound_Effect_Sound_ForLoopCoin();
  void StopSound_EffectSound();

  // ---- Advertisements and video rewards (forwarded to GameAds) ----------------------------------------------------
  bool ShowAd_TimeCheck(int caller);
  void ShowAd_RewardVideo();
  void get_AD_Reward_Type(int code);
  // True from a rewarded video the host agreed to show until its report has been handled: a window that closed
  // before the report still pays it once, and a report with no video behind it pays nothing there.
  bool isRewardVideoOutstanding() const;
  void AD_Banner_Control(bool show);
  void Start_Ad_Loading2();
  void fnCeilingNextStep() override;

  // ---- Analytics, achievements, leaderboards, sign-in (forwarded to GameAnalytics) --------------------------------
  void FirebaseAnalytics_SendLog(const std::string& event, const std::string& key1, const std::string& value1,
                                 const std::string& key2, const std::string& value2, const std::string& key3,
                                 const std::string& value3);
  void Init_Achievement();
  void CheckAchievement_for_StageClear();
  void CheckLeaderboard();
  void setAchievement_at_AchieveID(const std::string& id);
  void setLeaderboard_at_LeaderID(const std::string& id, int score);
  void CheckAchievement_for_DailyGift();
  void App_Resume_Login();

  // ---- Local reminders (forwarded to GameNotifications) -----------------------------------------------------------
  void fnNotificationSetting();
  void set_Notification(int seconds);
  void fnLocalNotificationSettingJNI2(const std::string& title, const std::string& body, const std::string& id,
                                      const std::string& time);
  void fnLocalNotificationSettingJNI(const std::string& title, const std::string& body, const std::string& id,
                                     const std::string& time);
  void fnLocalNotificationCancelJNI(const std::string& id);

  // ---- Host requests made by the start-up and the title (bodies with the host bridge) ---------------------------
  // Asks the host for the device locale; the host answers through fnCurrentCountry before this returns.
  void requestLocaleInfo();
  // Asks the host to start loading advertisements. False when the host offers no such call.
  bool requestAdLoading();
  // Asks the host for an app-resume advertisement. False when the host offers no such call.
  bool requestResumeAd();

  // ---- Properties ---------------------------------------------------------------------------------------------------
  bool getisTablet() const { return isTablet; }
  void setisTablet(bool v) { isTablet = v; }
  bool getisWidePhone() const { return isWidePhone; }
  void setisWidePhone(bool v) { isWidePhone = v; }
  float getTabletScale() const { return TabletScale; }
  void setTabletScale(float v) { TabletScale = v; }
  PuzzlePlay* getPuzzlePlay() const override;
  void setPuzzlePlay(PuzzlePlay* board);
  int getGameMode() const { return GameMode; }
  void setGameMode(int v) { GameMode = v; }
  BackGroundPlay* getSpriteBackReal() const override;
  void setSpriteBackReal(BackGroundPlay* background);
  int getPlayGameCombo() const { return PlayGameCombo; }
  void setPlayGameCombo(int v) { PlayGameCombo = v; }
  float getAdShowTime() const { return AdShowTime; }
  void setAdShowTime(float v) { AdShowTime = v; }
  float getAdShowTime_Resume() const { return AdShowTime_Resume; }
  void setAdShowTime_Resume(float v) { AdShowTime_Resume = v; }
  std::int64_t getADsJewelGetTime() const override { return ADsJewelGetTime; }
  void setADsJewelGetTime(std::int64_t v) override { ADsJewelGetTime = v; }
  bool getIsNoShowAdResume() const { return IsNoShowAdResume; }
  void setIsNoShowAdResume(bool v) override { IsNoShowAdResume = v; }
  bool getIsBubbleGunAction() const override { return IsBubbleGunAction; }
  void setIsBubbleGunAction(bool v) override { IsBubbleGunAction = v; }
  engine::Node* rootNode() override { return this; }
  bool isTurnActionBusy() const override { return IsTurnActionBusy; }
  void setTurnActionBusy(bool busy) override { IsTurnActionBusy = busy; }
  engine::Node* getgridNodeTarget() const { return gridNodeTarget.get(); }
  void setgridNodeTarget(engine::Node* v) { gridNodeTarget = v; }
  int getRewardAD_Type() const;
  void setRewardAD_Type(int v);
  bool getIsFirstOpened() const { return IsFirstOpened; }
  void setIsFirstOpened(bool v) { IsFirstOpened = v; }
  bool getTutorialSkip() const { return TutorialSkip; }
  void setTutorialSkip(bool v) override { TutorialSkip = v; }
  bool getFailPuzzleADS() const override { return FailPuzzleADS; }
  void setFailPuzzleADS(bool v) override { FailPuzzleADS = v; }
  bool getMagicPassInitPopup() const override { return MagicPassInitPopup; }
  void setMagicPassInitPopup(bool v) override { MagicPassInitPopup = v; }
  bool getMagicPassFirstOpen() const override { return MagicPassFirstOpen; }
  void setMagicPassFirstOpen(bool v) override { MagicPassFirstOpen = v; }
  int getTempStarCount() const override { return TempStarCount; }
  void setTempStarCount(int v) override { TempStarCount = v; }
  const std::string& getFirebaseRemoteConfigGift() const { return FirebaseRemoteConfigGift; }
  void setFirebaseRemoteConfigGift(std::string v) { FirebaseRemoteConfigGift = std::move(v); }
  int getFireBaseRemoteConfigVersion() const { return FireBaseRemoteConfigVersion; }
  void setFireBaseRemoteConfigVersion(int v) { FireBaseRemoteConfigVersion = v; }
  int getAppVersion() const { return AppVersion; }
  void setAppVersion(int v) { AppVersion = v; }
  bool getMarketUpdateCheck() const { return MarketUpdateCheck; }
  void setMarketUpdateCheck(bool v) { MarketUpdateCheck = v; }
  bool getNotTouch() const override { return NotTouch; }
  void setNotTouch(bool v) { NotTouch = v; }
  bool getGetMagicPassShowStartInfo() const override { return GetMagicPassShowStartInfo; }
  void setGetMagicPassShowStartInfo(bool v) override { GetMagicPassShowStartInfo = v; }

  // ---- Children and title state -------------------------------------------------------------------------------------
  UIManager* getUIManager() const override;
  EffectLayer* getEffectLayer() const;
  engine::Sprite* getTitleBack() const;
  engine::Sprite* getTitleLogo() const;
  engine::Sprite* getTitlePlay() const;
  engine::Sprite* getMoveScreenCover() const;
  // The board cell under the desktop mouse pointer (column, row), used by the developer keys.
  int mouseColumn() const { return mouseColumn_; }
  int mouseRow() const { return mouseRow_; }

  // Play-action flags, set and cleared by the transition and the board; read only by getIsGame_PlayAction.
  bool IsBoardActionBusy = false;
  bool IsTurnActionBusy = false;

  // The action tag of the stage-change sequence on the cover.
  static constexpr int kMoveScreenTag = 12333;

 protected:
  // Screen classification from the window (design) size and the visible size, both in design units.
  void classifyScreen(engine::Size window, engine::Size visible);
  // Renews the daily events when the local date has changed since the last frame.
  void checkDayChange();

  // Properties.
  bool isTablet = false;
  bool isWidePhone = false;
  float TabletScale = 1.0f;
  engine::Handle<engine::Node> puzzlePlay_;
  int GameMode = 0;
  engine::Handle<engine::Node> spriteBackReal_;
  int PlayGameCombo = 0;
  float AdShowTime = 0;
  float AdShowTime_Resume = 0;
  std::int64_t ADsJewelGetTime = 0;
  bool IsNoShowAdResume = false;
  bool IsBubbleGunAction = false;
  engine::Handle<engine::Node> gridNodeTarget;
  bool IsFirstOpened = false;
  bool TutorialSkip = false;
  bool FailPuzzleADS = false;
  bool MagicPassInitPopup = false;
  bool MagicPassFirstOpen = false;
  int TempStarCount = 0;
  std::string FirebaseRemoteConfigGift;
  int FireBaseRemoteConfigVersion = 0;
  int AppVersion = 0;
  bool MarketUpdateCheck = false;
  bool NotTouch = false;
  bool GetMagicPassShowStartInfo = false;

  // Owned children (the scene graph owns them; these turn null once removed).
  engine::Handle<engine::Node> uiManager_;
  engine::Handle<engine::Node> effectLayer_;
  engine::Handle<engine::Node> titleBack_;
  engine::Handle<engine::Node> titleLogo_;
  engine::Handle<engine::Node> titlePlay_;
  engine::Handle<engine::Node> moveScreenCover_;
  std::unique_ptr<CMapParser> mapParser_;

  std::unique_ptr<GameSounds> sounds_;
  std::unique_ptr<GameTexts> texts_;
  std::unique_ptr<GameAds> ads_;
  std::unique_ptr<GameAnalytics> analytics_;
  std::unique_ptr<GameNotifications> notifications_;

  // Lobby idle timer (s), the cell under the mouse, unanswered update-check polls.
  float idleTime_ = 0;
  int mouseColumn_ = 0;
  int mouseRow_ = 0;
  int updateCheckPolls_ = 0;
  // Local date (year * 10000 + month * 100 + day) seen at the last frame, for the day-change hooks.
  int lastLocalDate_ = 0;
};

}  // namespace dorvy
