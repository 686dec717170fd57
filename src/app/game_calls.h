// GameCalls: the few operations of the central game object that windows, popups and effects call: the board and
// the lobby background, the stage-change transition, the play-action state and a handful of flags kept across
// windows. GameManager implements it; a caller includes this header and the header of each service it uses
// (game_sounds.h, game_texts.h, game_ads.h, game_analytics.h), so that a change to the central class or to one
// service rebuilds only what uses it.
#pragma once

#include <cstdint>

#include "engine/action.h"
#include "engine/types.h"

namespace engine {
class Node;
}

namespace dorvy {

class PuzzlePlay;
class BackGroundPlay;
class UIManager;
class GameSounds;
class GameTexts;
class GameAds;
class GameAnalytics;

class GameCalls {
 public:
  // The services, each declared in a header of its own.
  virtual GameSounds& sounds() const = 0;
  virtual GameTexts& texts() const = 0;
  virtual GameAds& ads() const = 0;
  virtual GameAnalytics& analytics() const = 0;

  virtual PuzzlePlay* getPuzzlePlay() const = 0;
  virtual BackGroundPlay* getSpriteBackReal() const = 0;
  virtual UIManager* getUIManager() const = 0;
  // The game's root layer, which windows and effect layers are children of.
  virtual engine::Node* rootNode() = 0;

  // The stage-change transition: after the window manager's map-change delay plus `delay`, runs `action`.
  virtual void MoveScreen_Action(engine::Color3B from, engine::Color3B to, engine::Action action, float delay) = 0;
  // Cuts a pending stage start short and builds the board now.
  virtual void MoveScreen_Action_Now() = 0;
  // True while the board builds, resolves a turn or plays its ending.
  virtual bool getIsGame_PlayAction() const = 0;
  // True while the board resolves a turn.
  virtual bool isTurnActionBusy() const = 0;
  virtual void setTurnActionBusy(bool busy) = 0;
  // The HUD was touched: the lobby is no longer idle.
  virtual void MakeMoveControllerAction() = 0;
  // Butler bonus and start boosters once the board has dropped in.
  virtual void StartItem_Maker() = 0;
  virtual void setBackground_Blur_set(bool blur) = 0;
  virtual void BackgroundControl_atIndex(int index, float time) = 0;
  virtual int fnNotchCheck() const = 0;
  virtual void Title_Loading_PlayPush() = 0;
  virtual void GameStart() = 0;
  virtual void fnAppUpdateGoMarket() = 0;
  virtual void fnCeilingNextStep() = 0;

  // Flags and values kept across windows.
  virtual std::int64_t getADsJewelGetTime() const = 0;
  virtual void setADsJewelGetTime(std::int64_t v) = 0;
  virtual void setIsNoShowAdResume(bool v) = 0;
  virtual bool getIsBubbleGunAction() const = 0;
  virtual void setIsBubbleGunAction(bool v) = 0;
  virtual void setTutorialSkip(bool v) = 0;
  // A continue video has paid in this try: the continue offer sells moves for coins only.
  virtual bool getFailPuzzleADS() const = 0;
  virtual void setFailPuzzleADS(bool v) = 0;
  virtual bool getMagicPassInitPopup() const = 0;
  virtual void setMagicPassInitPopup(bool v) = 0;
  virtual bool getMagicPassFirstOpen() const = 0;
  virtual void setMagicPassFirstOpen(bool v) = 0;
  virtual int getTempStarCount() const = 0;
  virtual void setTempStarCount(int v) = 0;
  virtual bool getNotTouch() const = 0;
  virtual bool getGetMagicPassShowStartInfo() const = 0;
  virtual void setGetMagicPassShowStartInfo(bool v) = 0;

 protected:
  GameCalls() = default;
  GameCalls(const GameCalls&) = delete;
  GameCalls& operator=(const GameCalls&) = delete;
  ~GameCalls() = default;
};

// The running game; null before it is built and after it is gone.
GameCalls* game();

}  // namespace dorvy
