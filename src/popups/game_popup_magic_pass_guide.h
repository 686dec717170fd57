// GamePopupMagicPassGuide: the season pass guide (popup 2), opened from the season pass window's guide button and
// laid over it. It explains the ladder in two lines with a picture each; its close and OK buttons and the back key
// close it and leave the window below as it was. It changes no season pass data.
#pragma once

#include "engine/ui/widget.h"
#include "popups/game_popup_base.h"

namespace dorvy {

class GamePopupMagicPassGuide : public GamePopupBase {
 public:
  void fnInit() override;
  void setVisible(bool show) override;
  void CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  float fnOpenAction() { return 0; }
  float fnCloseAction() { return 0; }
  engine::Node* okButton() const { return buttons_[3].get(); }

 private:
  engine::Handle<engine::Node> board_;
};

}  // namespace dorvy
