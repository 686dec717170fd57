// GamePopupMagicPassGuide: the season pass guide (popup 2), opened from the season pass window's guide button and
// laid over it. It explains the ladder in two lines with a picture each; its close and OK buttons and the back key
// close it and leave the window below as it was. It changes no season pass data.
#pragma once

#include "engine/ui/widget.h"
#include "popups/board_popup.h"

namespace dorvy {

class GamePopupMagicPassGuide : public BoardPopup {
 public:
  void fnInit() override;
  void setVisible(bool show) override;
  void CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  engine::Node* okButton() const { return buttons_[3].get(); }
};

}  // namespace dorvy
