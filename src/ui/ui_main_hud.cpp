#include "ui/ui_main_hud.h"

namespace dorvy {

UIMainHud::UIMainHud() : UIBase("UIMainHud") {
  auto button = engine::Node::create();
  button->setVisible(false);
  startButton_ = addChild(std::move(button));
}

void UIMainHud::setting_Mode(int mode) {
  mode_ = mode;
  startButton_->setVisible(mode == kModeLobby || mode == kModeLobbyFirst);
}

void UIMainHud::tick_for_MainHud(float) {}

}  // namespace dorvy
