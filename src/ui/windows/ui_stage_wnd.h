// UIStageWnd: the stage list of the lobby.
#pragma once

#include "ui/ui_base.h"
#include "ui/windows/ui_stage_new_wnd.h"

namespace dorvy {

class UIStageWnd : public UIBase {
 public:
  UIStageWnd() : UIBase("UIStageWnd") {}
  void setShow_StageUI(bool show) { setVisible(show); }
};

}  // namespace dorvy
