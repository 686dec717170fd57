// The daily reward calendar, the options window and the quit confirmation.
#pragma once

#include "ui/ui_base.h"
#include "ui/windows/ui_buy_game_item.h"
#include "ui/windows/ui_daily_reward.h"
#include "ui/windows/ui_exit_game.h"
#include "ui/windows/ui_options.h"

namespace dorvy {

// The daily gift roulette (never opened in this build).
class UIDailyGift : public UIBase {
 public:
  UIDailyGift() : UIBase("UIDailyGift") {}
  // The roulette's reward is doubled by a video; the window closes.
  void End_Show_ADs();
};

// The star reward box.
class UIRewardBox : public UIBase {
 public:
  UIRewardBox() : UIBase("UIRewardBox") {}
  // The box's card rewards are doubled by a video.
  void fnADSReward();
  // Opens over the result when its star gauge fills; the origin flag says who opened it.
  void setShow_RewardBoxUI(bool) {}
  void setOriginFlag(int flag) { origin_ = flag; }
  int originFlag() const { return origin_; }

 private:
  int origin_ = 0;
};

}  // namespace dorvy
