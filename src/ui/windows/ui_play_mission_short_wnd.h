// UIPlayMissionShortWnd: the mission intro that slides in while a stage's board is being prepared. Closing it early
// builds the board at once.
#pragma once

#include "ui/ui_base.h"

namespace dorvy {

class UIPlayMissionShortWnd : public UIBase {
 public:
  UIPlayMissionShortWnd() : UIBase("UIPlayMissionShortWnd") {}
  void setShow_MissionPlayShortUI(bool show);
  bool getIsTouchedExit() const { return touchedExit_; }
  void setIsTouchedExit(bool on) { touchedExit_ = on; }

 private:
  bool touchedExit_ = false;
};

}  // namespace dorvy
