// UIPlayMissionShortWnd: the short mission intro shown while a stage's board is prepared behind the transition
// cover. It dims the screen, brings in a panel with up to three mission icons and their counts, marks a hard stage
// with a banner, caption and blinking glow, lets the mission character fly in, and slides out by itself about three
// seconds after it opened; then the play music starts. The player cannot tap it; from 1.9 s the back key closes it
// early, which builds the board at once.
#pragma once

#include <array>
#include <string>

#include "engine/input.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "ui/ui_base.h"

namespace dorvy {

class UIPlayMissionShortWnd : public UIBase {
 public:
  // Timeline of an opening, seconds from the call.
  static constexpr float kPanelIn = 1.2f;
  static constexpr float kClosableAt = 1.9f;
  static constexpr float kSlideOutAt = 3.0f;
  static constexpr float kEndAt = 4.2f;

  UIPlayMissionShortWnd() : UIBase("UIPlayMissionShortWnd") {}
  bool UITouchBegan(const engine::Touch&) override { return false; }
  void UITouchEnded(const engine::Touch&) override {}
  void setShow(bool show) override { setShow_MissionPlayShortUI(show); }
  BackKeyPlace backKeyPlace() const override { return BackKeyPlace::kMissionIntro; }

  void setShow_MissionPlayShortUI(bool show);
  void initUI();
  void Make_Charicter();
  void setting_Mission();
  void setting_touch_Able() { touchedExit_ = true; }
  void UIAction_End();
  void UIMissionAction_End();
  void PlaySound_Character();
  bool getIsTouchedExit() const { return touchedExit_; }
  void setIsTouchedExit(bool on) { touchedExit_ = on; }
  // Position of slot `slot` inside the panel for `count` missions.
  engine::Vec2 setting_Position(int count, int slot) const;

  // The icon frame of a mission code, empty for codes that have none; pinwheels depend on the block kinds.
  static std::string missionIcon(int code, int blockKinds);

  engine::Node* panel() const { return panel_.get(); }
  engine::Sprite* icon(int slot) const { return icons_[slot].get(); }
  engine::Label* countLabel(int slot) const { return counts_[slot].get(); }
  bool isHard() const { return hard_; }
  engine::Node* hardBanner() const { return banner_.get(); }
  engine::Node* character() const { return character_.get(); }

 private:
  void runEndSteps();
  engine::Vec2 screenCentre() const;

  engine::Handle<engine::Sprite> backdrop_;
  engine::Handle<engine::Node> panel_;
  engine::Handle<engine::Sprite> banner_, glow_;
  engine::Handle<engine::Label> caption_;
  std::array<engine::Handle<engine::Label>, 3> counts_;
  std::array<engine::Handle<engine::Sprite>, 3> icons_;
  bool built_ = false;
  bool hard_ = false;
  bool touchedExit_ = false;
  engine::Handle<engine::SkeletonAnimation> character_;
};

}  // namespace dorvy
