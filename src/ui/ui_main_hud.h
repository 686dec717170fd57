// UIMainHud: the one window that is both the lobby screen and the in-game HUD; setting_Mode switches its layout.
#pragma once

#include "ui/ui_base.h"

namespace dorvy {

class UIMainHud : public UIBase {
 public:
  // Layout modes of the HUD (eHUD_MODE).
  static constexpr int kModeLobby = 6;
  static constexpr int kModeLobbyFirst = 7;
  // The start button's idle hint animation.
  static constexpr int kStartHintTag = 3000;

  UIMainHud();
  void setting_Mode(int mode);
  int mode() const { return mode_; }
  void tick_for_MainHud(float dt);
  engine::Node* getBtn_GameStart() const { return startButton_.get(); }

 private:
  int mode_ = 0;
  engine::Handle<engine::Node> startButton_;
};

}  // namespace dorvy
