// UIManager: creates and owns every window at its fixed z-order, routes touches to the open windows and the back key
// to the first one that takes it, and answers whether a window is open.
#pragma once

#include <string>

#include "engine/node.h"

namespace dorvy {

class GameManager;
class UIBase;
class UIMainHud;
class UIResultWnd;
class UIPlayMissionShortWnd;
class UIStageWnd;
class UIStageNewWnd;
class UIDailyReward;
class UIOptions;
class UIExitGame;
class UIDailyGift;
class UIRewardBox;
class UIBuyGameItem;

class UIManager : public engine::Layer {
 public:
  // The shared window manager; null until one is built.
  static UIManager* _sm_SharedUIManager;

  UIManager();
  ~UIManager() override;
  // Registers the touch listener, moves 70 units up and creates every window (all hidden but the HUD).
  void initUIManager();

  virtual UIMainHud* getUIMainHudWnd() const;
  virtual UIResultWnd* getUIResult() const;
  virtual UIPlayMissionShortWnd* getUIPlayMissionShortWnd() const;
  virtual UIStageWnd* getUIStageWnd() const;
  virtual UIStageNewWnd* getUIStageNewWnd() const { return nullptr; }
  virtual UIDailyReward* getUIDailyReward() const;
  virtual UIOptions* getUIOptions() const;
  virtual UIExitGame* getUIExitGame() const;
  // Windows not built yet: the roulette and the star reward box.
  virtual UIDailyGift* getUIDailyGift() const { return nullptr; }
  virtual UIRewardBox* getUIRewardBox() const { return nullptr; }
  virtual UIBuyGameItem* getUIBuyGameItem() const;
  // A picture flies from `start` to its HUD counter, when the HUD exists.
  void Make_Get_Action(const std::string& picture, engine::Vec2 start, int kind, int count);

  // True when a window other than the HUD and the stage list is visible.
  bool getPossible_ChildUIOpen() const;
  // The back key: true when a window took it.
  bool getPossible_ChildUIOpen_forBackButton();
  void setShow_ExitBox(bool show);
  // Opens the first screen after the title: 0 lobby (first launch layout), 1 daily reward, 2 lobby. The notice
  // opens once in its place while "Notic" is unset.
  void First_View_Setting(int kind);
  float getMapChangeDelay() const { return mapChangeDelay_; }
  // True while touches are locked.
  bool getTouchLock() const { return touchLock_; }
  void setTouchLock(bool on) { touchLock_ = on; }

 private:
  template <class T>
  T* window(const engine::Handle<engine::Node>& h) const;

  GameManager* gameManager_ = nullptr;
  float mapChangeDelay_ = 0;
  bool touchLock_ = false;
  engine::Handle<engine::Node> hud_, result_, missionShort_, stage_, dailyReward_, options_, exitGame_, buyGameItem_;
};

}  // namespace dorvy
