// UIBase: a window of the window manager. Windows are full-screen layers created once and then only shown and
// hidden; the manager offers them the touches that begin while they are visible and the ends of those touches,
// and the back key to the open window that stands first in the close order. windowClass() names the window for
// logs and the screen readers.
#pragma once

#include <string>

#include "engine/input.h"
#include "engine/node.h"

namespace dorvy {

class UIManager;

// The back key's close order: of the open windows, the one with the lowest place takes the key. The in-game
// options are not a window's place: during play, with no window before them open, the key opens them.
enum class BackKeyPlace {
  kResult,
  kGuideOverLobby,
  kShop,
  kMissionIntro,
  kOptions,
  kExitGame,
  kDailyReward,
  kOffer,
  kStartInfo,
  kRoulette,
  kMissionFull,
  kLives,
  kLeaveStage,
  kRateRequest,
  kAskVideo,
  kInGameOptions,
  kBlockTutorial,
  kGuideInGame,
  kRewardBox,
  // Outside the order: the HUD, the stage lists.
  kNone,
};

class UIBase : public engine::Layer {
 public:
  explicit UIBase(std::string windowClass) : windowClass_(std::move(windowClass)) {}
  const std::string& windowClass() const { return windowClass_; }

  // A touch begins while the window is visible: true claims it, which ends the manager's offer round.
  virtual bool UITouchBegan(const engine::Touch&) { return true; }
  // A touch ends while the window is visible; every visible window hears it.
  virtual void UITouchEnded(const engine::Touch&) {}
  virtual void UIShow() { setVisible(true); }
  virtual void initPosition() {}

  // Opens or closes the window.
  virtual void setShow(bool show) { setVisible(show); }

  // Where the window stands in the back key's close order while it is open.
  virtual BackKeyPlace backKeyPlace() const { return BackKeyPlace::kNone; }
  // The back key reached this open window before any other: true when it took the key. By default it closes.
  virtual bool takeBackKey(UIManager& windows) {
    setShow(false);
    return true;
  }

 private:
  std::string windowClass_;
};

}  // namespace dorvy
