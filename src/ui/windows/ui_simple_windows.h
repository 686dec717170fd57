// The daily reward calendar, the options window and the quit confirmation.
#pragma once

#include "ui/ui_base.h"

namespace dorvy {

class UIDailyReward : public UIBase {
 public:
  UIDailyReward() : UIBase("UIDailyReward") {}
};

class UIOptions : public UIBase {
 public:
  UIOptions() : UIBase("UIOptions") {}
};

class UIExitGame : public UIBase {
 public:
  UIExitGame() : UIBase("UIExitGame") {}
};

}  // namespace dorvy
