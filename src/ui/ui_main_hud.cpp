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

// The HUD has no counters to fly to yet: the reward is already counted, so there is nothing to show.
void UIMainHud::Make_Get_Action(const std::string&, engine::Vec2, int, int) {}
void UIMainHud::getJewelsAction_for_GardenAdsShow() {}
void UIMainHud::fnCeilingSystemBtnControll() {}

}  // namespace dorvy
