// UIStageWnd: the stage list of the lobby. UIStageNewWnd: a second stage list that the game never creates.
#pragma once

#include "ui/ui_base.h"

namespace dorvy {

class UIStageWnd : public UIBase {
 public:
  UIStageWnd() : UIBase("UIStageWnd") {}
  void setShow_StageUI(bool show) { setVisible(show); }
};

class UIStageNewWnd : public UIBase {
 public:
  UIStageNewWnd() : UIBase("UIStageNewWnd") {}
  void setShow_NewStageUI(bool show) { setVisible(show); }
};

}  // namespace dorvy
