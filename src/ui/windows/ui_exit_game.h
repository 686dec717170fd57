// UIExitGame: asks whether the player wants to leave the game. The back key opens it when nothing else takes the
// key; its quit button ends the application, its other button (or the back key again) closes it. The widgets are
// built on the first showing and kept for the run.
#pragma once

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/ui_base.h"

namespace dorvy {

class UIExitGame : public UIBase {
 public:
  UIExitGame() : UIBase("UIExitGame") {}

  // Never claims a touch through the window manager: the buttons listen for themselves.
  bool UITouchBegan(const engine::Touch&) override { return false; }
  void UITouchEnded(const engine::Touch&) override {}
  void setShow(bool show) override { setShow_ExitGameUI(show); }
  // However the window hides, the lobby otter is back in full view.
  void setVisible(bool show) override;
  BackKeyPlace backKeyPlace() const override { return BackKeyPlace::kExitGame; }

  // Opens (pop-in over a darkening backdrop) or closes (shrink, then hidden) the window.
  void setShow_ExitGameUI(bool show);
  // Both buttons: a release while no opening runs plays the tap sound, then quits or closes.
  void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  // End of the opening animation.
  void UIAction_End();
  // End of the closing animation: the window hides.
  void UIMissionAction_End();
  // Nothing to fill: the question never changes.
  void setting_Mission() {}

  bool isActionPlaying() const { return actionPlay_; }
  bool isBuilt() const { return built_; }
  float baseScale() const { return baseScale_; }
  engine::Sprite* panel() const { return panel_.get(); }
  engine::Sprite* dim() const { return dim_.get(); }
  engine::ui::Button* quitButton() const { return quitButton_.get(); }
  engine::ui::Button* closeButton() const { return closeButton_.get(); }
  engine::Label* question() const { return titleLabel_.get(); }
  engine::Sprite* ribbon() const { return ribbon_.get(); }

 private:
  void initUI();
  void open();
  void close();
  // The lobby otter wanders behind the question and would peek out around the panel and between the answers: it
  // fades to `opacity` over the dim's fade time, after `delay` seconds.
  void fadeLobbyCharacter(std::uint8_t opacity, float delay);

  bool actionPlay_ = false;
  bool built_ = false;
  float baseScale_ = 1;
  engine::Handle<engine::Sprite> dim_;
  engine::Handle<engine::Sprite> panel_;
  engine::Handle<engine::Sprite> ribbon_;
  engine::Handle<engine::ui::Button> quitButton_, closeButton_;
  engine::Handle<engine::Label> titleLabel_, quitLabel_, closeLabel_;
};

}  // namespace dorvy
