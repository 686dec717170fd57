// The popups the start-up road opens: the season pass start, the app update prompt and the notice (the remote-config
// gift has its own file).
#pragma once

#include "engine/ui/widget.h"
#include "popups/board_popup.h"

namespace dorvy {

// The announcement of a new season pass term, opened by the lobby. Showing it clears the game's ask for it; however
// it closes, the lobby's season pass button grows in afterwards.
class GamePopupMagicPassStart : public BoardPopup {
 public:
  void fnInit() override;
  void setVisible(bool show) override;
  void CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  engine::Node* okButton() const { return buttons_[3].get(); }
};

// The update prompt: the update button opens the store page, the close button and the back key only close it.
// However it closes, the start-up goes on past it.
class GamePopupAppUpdate : public BoardPopup {
 public:
  void fnInit() override;
  void setVisible(bool show) override;
  void CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  engine::Node* updateButton() const { return buttons_[3].get(); }
};

// The one-time notice shown in place of the first screen; when it has slid out the screen it stood for opens.
class GamePopupNotic : public BoardPopup {
 public:
  static constexpr float kSlideTime = 0.4f;

  void fnInit() override;
  using GamePopupBase::setVisible;
  void setVisible(bool show, int viewType);
  void CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  float fnOpenAction();
  float fnCloseAction();
  void fnBackKeyPress();
  int viewType() const { return viewType_; }
  engine::Node* okButton() const { return buttons_[3].get(); }

 private:
  int viewType_ = 0;
};

}  // namespace dorvy
