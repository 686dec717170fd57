// UIResultWnd: the stage result with stars and coins; Next returns to the lobby.
#pragma once

#include "ui/ui_base.h"

namespace dorvy {

class UIResultWnd : public UIBase {
 public:
  UIResultWnd() : UIBase("UIResultWnd") {}
  bool getUITouchAble() const { return touchAble_; }
  void setUITouchAble(bool on) { touchAble_ = on; }
  bool getActionPlay() const { return runningActionCount() > 0; }
  // True when coins still count, so Next waits for get_Coin_Action_For_RewardBox.
  bool DelayActionGetCoin(float) const { return coinBreakCount_ > 0; }
  void setCoinBreakCount(int n) { coinBreakCount_ = n; }
  // Flies n coins to the counter; the seconds Next waits (0 for n below 1).
  float get_Coin_Action_For_RewardBox(int n);
  void fnNextBtn();
  int nextCount() const { return nextCount_; }
  // A lost stage: records the failure, shows a full-screen ad when one is due, clears the board and hands the
  // player back to the lobby's stage start; the window itself is hidden again at once. False closes it.
  void setShow_ResultUI_Fail(bool show);
  // How many failures were recorded in this run.
  int failCount() const { return failCount_; }

 private:
  bool touchAble_ = false;
  int coinBreakCount_ = 0;
  int nextCount_ = 0;
  int failCount_ = 0;
};

}  // namespace dorvy
