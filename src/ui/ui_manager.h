// UIManager: creates every window once at its fixed z-order and owns them for the run, routes touches to the open
// windows and the back key to the first one that takes it, answers whether a window is open, and forwards the
// HUD's shows and flights for the rest of the game. It sits 70 units above its parent's origin.
#pragma once

#include <functional>
#include <string>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/types.h"

namespace dorvy {

class GameCalls;
class UIBase;
class UIMainHud;
class UIResultWnd;
class UIPlayMissionShortWnd;
class UIStageWnd;
class UIStartInfo;
class UIStageNewWnd;
class UIDailyReward;
class UIOptions;
class UIExitGame;
class UIDailyGift;
class UIRewardBox;
class UIBuyGameItem;
class UIShop;
class UIPopup;
class UIAskReview;
class UITutorial;
class UITutorialGuide;
class UIPlayMissionWnd;
class UIAskLeaveGame;
class UINeedHeart;

class UIManager : public engine::Layer {
 public:
  // The shared window manager; null until one is built.
  static UIManager* _sm_SharedUIManager;
  // Reward pictures that calendar windows fly over everything are added at this z; they count as open.
  static constexpr int kFlyingRewardZ = 100500;

  UIManager();
  ~UIManager() override;
  // Registers the touch listener, moves 70 units up and creates every window (all hidden but the HUD and the
  // stage list).
  void initUIManager();

  // ---- Windows ----------------------------------------------------------------------------------------------------
  virtual UIMainHud* getUIMainHudWnd() const;
  // Replaces the HUD reference only; the window stays where it is in the scene.
  virtual void setUIMainHudWnd(UIMainHud* hud);
  virtual UIStageWnd* getUIStageWnd() const;
  virtual UIStartInfo* getUIStartInfo() const;
  virtual UIStageNewWnd* getUIStageNewWnd() const { return nullptr; }  // never created
  virtual UIResultWnd* getUIResult() const;
  virtual UIPlayMissionShortWnd* getUIPlayMissionShortWnd() const;
  virtual UIOptions* getUIOptions() const;
  virtual UIExitGame* getUIExitGame() const;
  virtual UIDailyReward* getUIDailyReward() const;
  virtual UIDailyGift* getUIDailyGift() const;
  virtual UIRewardBox* getUIRewardBox() const;
  virtual UIBuyGameItem* getUIBuyGameItem() const;
  virtual UIShop* getUIShop() const;
  virtual UIPopup* getUIPopup() const;
  virtual UIAskReview* getUIAskReview() const;
  virtual UITutorial* getUITutorial() const;
  virtual UITutorialGuide* getUITutorialGuide() const;
  // Windows that nothing creates.
  virtual UIPlayMissionWnd* getUIPlayMissionWnd() const { return nullptr; }
  virtual UIAskLeaveGame* getUIAskLeaveGame() const { return nullptr; }
  virtual UINeedHeart* getUINeedHeart() const { return nullptr; }
  // Windows by their class name as created here; null for one this build does not make.
  UIBase* windowByClass(const std::string& windowClass) const;
  virtual GameCalls* getParentGameManager() const { return gameManager_; }

  // ---- Touches (touch routing) -----------------------------------------------------------------------------------
  virtual bool onTouchBegan(const engine::Touch& touch);
  virtual void onTouchMoved(const engine::Touch&) {}
  virtual void onTouchEnded(const engine::Touch& touch);
  virtual void onTouchCancelled(const engine::Touch&) {}
  // True when a window other than the HUD and the stage list is visible.
  bool getPossible_ChildUIOpen() const;
  // True when anything besides the HUD and the stage lists is visible over the HUD, or a popup is open.
  bool IsPopupVisible() const;
  // The back key: true when something took it.
  bool getPossible_ChildUIOpen_forBackButton();
  // Closes the first open window of the close order; true when it acted.
  bool IsPopupTouched();
  // Hides every visible window of the hide order except keep.
  void AllVisibleControll_PopupUIs(engine::Node* keep);
  bool getUITouch_Lock() const { return UITouch_Lock; }
  void setUITouch_Lock(bool on) { UITouch_Lock = on; }
  void Setting_UI_Touch_Lock(bool on) { UITouch_Lock = on; }
  // Older names of the lock accessors.
  bool getTouchLock() const { return UITouch_Lock; }
  void setTouchLock(bool on) { UITouch_Lock = on; }

  // ---- Shows and forwarding ----------------------------------------------------------------------------------------
  void setShow_StartInfoUI(bool show, int stage, int flag);
  void fnShowStartinfoByForce();
  void setShow_UIPopup(bool show, int context);
  // The block tutorial window for the stage (show), or its close.
  void setShow_TutorialUI(bool show, int stage);
  // The tutorial guide's window mode (positions in world space), or its close.
  void setShow_Tutorial_Guide_UI(bool show, int textIndex, engine::Vec2 textAt, engine::Vec2 holeCentre,
                                 engine::Vec2 holeSize, std::function<void()> callback, bool focus);
  // Hands the board the way to start a stage's lesson when play begins: the in-game guide when the stage has a
  // row in its table, else the focus tutorial. The title connects it once the windows are made.
  void connectStageLessons();
  void setShow_ExitBox(bool show);
  void setShow_UIDailyGift(bool) {}
  // The season pass's start popup, through the popup manager.
  void fnGamePopupMagicPassStart(bool show);
  // The piggy bank and its guide (popups 8 and 9).
  void fnGamePopupPiggyBank(bool show);
  void fnGamePopupPiggyBankGuide(bool show);
  // The season pass guide, over the season pass window.
  void fnGamePopupMagicPassGuide(bool show);
  void setShowMainWnd(bool show);
  // Opens the first screen after the title: 0 blank HUD, 1 daily reward, 2 lobby. The notice opens once in its
  // place while "Notic" is unset.
  void First_View_Setting(int view);
  // The HUD character's face: 0 origin, 1 happy, 2 boom, 3 game ending, 4 second game ending.
  void Play_Char_FaceAction(int face);
  void Play_Char_GunRotation(float, float) {}
  void Five_Move_Action(bool on);
  void Init_Gage_Info_setting();
  // A collect flight into the HUD; the seconds until it arrives (0 without HUD).
  float Make_Get_Action(const std::string& frame, engine::Vec2 from, int kind, int slot);
  float Make_Get_Action(const std::string& frame, engine::Color3B color, engine::Vec2 from, int kind, int slot,
                        float scale);
  void Make_GetAction_Icon(const std::string& frame, engine::Vec2 from, int slot);
  float Make_Get_Statue_Action(const std::string& frame, engine::Vec2 from, int slot, float scale);
  void Make_Get_Butterfly_Action(engine::Vec2 from, int slot);
  void Play_BubbleGun_Toss_Effect();
  engine::Vec2 getTopPosion() const;
  // After delay shows or hides the node; a null node does nothing.
  void Timing_Visible_Control(engine::Node* node, bool show, float delay);
  void reset_Timer() {}
  void setProgress_buldImage(float) {}
  // The lobby gauges the star production hands over to: the season pass's returns its animation's length; the
  // propeller's always starts the stars again when it is done.
  float fnHomeUIMagicPassGageUpdate();
  void fnHomeUIPropellerGageUpdate();
  void fnGamePopupMagicPass(bool show);
  // The endless-mode gauge of the lobby; retried every second until the HUD is visible.
  void fnHomeUICeilingGageSetting(bool flag);
  // The seconds the stage change waits for the lobby character's dive.
  float getMapChangeDelay() const { return mapChangeDelay_; }
  void setMapChangeDelay(float seconds) { mapChangeDelay_ = seconds; }
  // A new login since the last check opens the daily reward (or starts the first stage for a new player).
  void Check_WeekRewardInfo();
  // A back-cut show over everything: a black iris closes to a star at the centre and opens again; the manager
  // takes no touches until it ends. Nothing in the game plays it.
  void PlayBackCutAction();
  void PlayBackCutActionEnd();
  bool backCutRunning() const { return !touchEnabled_; }

  // The back key on the result window: Next, after the broken coins have flown when there are any.
  void resultNext();

 private:
  template <class T>
  T* window(const engine::Handle<UIBase>& h) const;
  // During play: the board shows a stage and the HUD is in a playing layout, with no result over it.
  bool isPlaying() const;
  void openInGameOptions();
  // The in-game guide and the board's way to start a stage's lesson (ui_manager_tutorials.cpp).
  void initTutorials();
  // The result window when it is visible and takes input.
  UIResultWnd* touchableResult() const;

  GameCalls* gameManager_ = nullptr;
  float mapChangeDelay_ = 0;
  // While set the manager takes no touch.
  bool UITouch_Lock = false;
  // Off while the back-cut show runs.
  bool touchEnabled_ = true;
  // The back-cut show's two covers, made on its first play.
  engine::Handle<engine::Node> backCutIris_, backCutMark_;
  // Windows, in creation order.
  engine::Handle<UIBase> hud_, stage_, missionShort_, result_, rewardBox_, buyGameItem_, options_, exitGame_,
      dailyGift_, dailyReward_, shop_, askAds_, askReview_, tutorial_, tutorialGuide_;
};

}  // namespace dorvy
