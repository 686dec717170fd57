// UIPlayMissionWnd: a mission window for the player's next stage: a panel slides in from the left with the stage
// number, up to three mission icons with their counts, a description and a Play button that starts the stage at
// once. Nothing in the game creates it; the mission intro shown before each stage is another window.
#pragma once

#include <array>
#include <string>

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/ui_base.h"

namespace dorvy {

class UIPlayMissionWnd : public UIBase {
 public:
  UIPlayMissionWnd() : UIBase("UIPlayMissionWnd") {}

  bool UITouchBegan(const engine::Touch&) override { return false; }
  void UITouchEnded(const engine::Touch&) override {}
  void setShow(bool show) override { setShow_MissionPlayUI(show); }
  BackKeyPlace backKeyPlace() const override { return BackKeyPlace::kMissionFull; }

  void setShow_MissionPlayUI(bool show);
  // Reads the next stage's level files and fills the panel.
  void setting_Mission();
  void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  // The horizontal shift of mission `index` among `count`.
  static float setting_Position(int count, int index);
  // A mission code's icon and description text; an empty icon for a code this window does not show.
  struct Kind {
    std::string icon;
    int text;
    float scale;
  };
  static Kind missionKind(int code);

  bool isBusy() const { return busy_; }
  engine::ui::Button* playButton() const { return playButton_.get(); }
  engine::ui::Button* closeButton() const { return closeButton_.get(); }
  engine::Label* stageLabel() const { return stageLabel_.get(); }
  engine::Label* countLabel(int i) const { return counts_[i].get(); }
  engine::Sprite* icon(int i) const { return icons_[i].get(); }
  engine::Sprite* panel() const { return panel_.get(); }

 private:
  void initUI();

  bool busy_ = true;
  bool built_ = false;
  engine::Handle<engine::Sprite> dim_, panel_;
  engine::Handle<engine::Label> description_, stageLabel_, stageWord_;
  std::array<engine::Handle<engine::Label>, 3> counts_;
  std::array<engine::Handle<engine::Sprite>, 3> icons_;
  engine::Handle<engine::ui::Button> playButton_, closeButton_;
};

}  // namespace dorvy
