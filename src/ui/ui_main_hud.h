// UIMainHud: the one window that is both the lobby screen and the in-game HUD; setting_Mode switches its layout.
#pragma once

#include <string>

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
  // The collect effect of a picture flying to its counter.
  void Make_Get_Action(const std::string& picture, engine::Vec2 start, int kind, int count);
  // The video reward's animation from the centre, then the HUD's own reward step.
  void getJewelsAction_for_GardenAdsShow();
  // The endless-mode button: shown with its count when every stage is cleared, hidden otherwise.
  void fnCeilingSystemBtnControll();
  // The layout does not move with the banner.
  void NoBanner_Reposition(bool) {}
  engine::Node* getBtn_GameStart() const { return startButton_.get(); }

 private:
  int mode_ = 0;
  engine::Handle<engine::Node> startButton_;
};

}  // namespace dorvy
