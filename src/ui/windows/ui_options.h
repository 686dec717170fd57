// UIOptions: the options window, a fan of round buttons that springs out of a screen corner over a dimmed
// backdrop. One button set has three layouts: the lobby fan from the top-right corner (music, effects, game
// service, mail), the in-game fan from the bottom-right corner (quit the stage, music, effects) and the game-service
// panel (sign in or out, achievements, leaderboard). An invisible shop button in both fans opens the coin window. A
// tap on the backdrop folds the fan back.
#pragma once

#include <vector>

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "ui/ui_base.h"

namespace dorvy {

class UIOptions : public UIBase {
 public:
  UIOptions() : UIBase("UIOptions") {}

  void update(engine::Seconds) override {}
  bool UITouchBegan(const engine::Touch&) override { return false; }
  void UITouchEnded(const engine::Touch&) override {}
  // Opening follows the HUD: the in-game fan during play, else the lobby fan. Closing hides at once.
  void setShow(bool show) override;
  BackKeyPlace backKeyPlace() const override { return BackKeyPlace::kOptions; }

  void setShow_StageOptionUI(bool show);
  void setShow_InGameOptionUI(bool show);
  void setShow_GoogleOptionUI(bool show);
  // Lays the game-service panel out for the stored sign-in state; nothing before the window is built.
  void setting_GoogleOption();
  // The back key: hidden at once, flags untouched.
  void setShow_BackButtonClose();
  // A layout with only the game-service button; nothing opens it.
  void setShow_AcceptOptionUI(bool show);
  void setting_AcceptOption();
  // The point `distance` units from `centre` in the direction opposite to `degrees` (0 to the right).
  static engine::Vec2 getPosition_To_TargetPos_Angle(engine::Vec2 centre, float degrees, float distance);
  void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  void UIAction_End();
  void UIMissionAction_End();

  bool isBusy() const { return busy_; }
  bool isBuilt() const { return built_; }
  bool isLobbyMode() const { return lobbyMode_; }
  // The lobby fan's corner and the in-game fan's corner.
  static engine::Vec2 topAnchor();
  static engine::Vec2 bottomAnchor();

  // The buttons, for the tests and the screen readers.
  enum class Btn {
    Backdrop,
    MusicA,
    EffectsA,
    MusicB,
    EffectsB,
    Service,
    Mail,
    Quit,
    SignIn,
    SignOut,
    Achievements,
    Leaderboard,
    Shop
  };
  engine::ui::Button* button(Btn b) const;
  // The on icon (music, effects) or active icon (achievements, leaderboard) of a button.
  engine::Sprite* onIcon(Btn b) const;
  engine::Sprite* offIcon(Btn b) const;

 private:
  struct Slot {
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::Sprite> on, off;
  };
  void initUI();
  void setting_StageOption();
  void setting_InGameOption();
  void updateToggleIcons();
  void openLayout(int layout);
  void foldBack(bool lobbyToTop);
  void fanOut(Btn b, engine::Vec2 from, engine::Vec2 offset, float delay, float scale = 1);
  void hideAllBut(std::initializer_list<Btn> shown);
  void quitStage();
  Slot& slot(Btn b) { return slots_[static_cast<int>(b)]; }
  const Slot& slot(Btn b) const { return slots_[static_cast<int>(b)]; }

  Slot slots_[13];
  bool busy_ = true;
  bool built_ = false;
  bool lobbyMode_ = false;
};

}  // namespace dorvy
