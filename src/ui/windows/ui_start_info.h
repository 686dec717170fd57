// UIStartInfo: stands between the lobby and a stage. It shows the stage number and the stage's missions, and its
// Play button starts the stage: stages 1 to 10 at once, later stages and endless mode through the booster-for-video
// popup. Builds with the developer cheats also carry a stage-jump field.
#pragma once

#include <array>
#include <string>

#include "engine/input.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/text_field.h"
#include "ui/ui_base.h"

namespace dorvy {

struct MapDataLight;

class UIStartInfo : public UIBase {
 public:
  // Play goes through the booster-for-video popup above this stage.
  static constexpr int kDirectStages = 10;
  static constexpr int kLastStage = 2300;

  UIStartInfo() : UIBase("UIStartInfo") {}
  bool UITouchBegan(const engine::Touch&) override { return false; }
  void UITouchEnded(const engine::Touch&) override {}
  void setShow(bool show) override { setShow_StartInfoUI(show, 0, 1); }
  BackKeyPlace backKeyPlace() const override { return BackKeyPlace::kStartInfo; }
  bool takeBackKey(UIManager& windows) override;
  bool getActionPlay() const { return actionPlay_; }
  void setActionPlay(bool on) { actionPlay_ = on; }
  // True from the start of the closing motion until the window hides.
  bool isClosing() const { return closing_; }

  // Opens for `stage` (0 keeps the last one; before any, the first uncleared stage) or closes.
  void setShow_StartInfoUI(bool show, int stage, int flag);
  void initUI();
  // Reads the stage's level files and shows its missions.
  void setting_MissionInfo();
  // Fills the mission board from a mission record; every slot's count is written.
  void fillMissions(const MapDataLight& mission);
  void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  // The stage-jump field: a stage in 1..2300 becomes the window's stage; anything else is ignored.
  void textFieldEvent(engine::ui::TextField* field, engine::ui::TextFieldEvent event);
  // A typed stage-jump value, or 0 when it is not a stage.
  static int parseStage(const std::string& text);

  int stage() const { return stage_; }
  engine::ui::Button* playButton() const { return play_.get(); }
  engine::ui::Button* closeButton() const { return close_.get(); }
  engine::Label* missionCount(int slot) const { return counts_[slot].get(); }
  engine::Sprite* missionIcon(int slot) const { return icons_[slot].get(); }
  engine::ui::TextField* stageField() const { return field_.get(); }
  engine::SkeletonAnimation* otter() const { return otter_.get(); }

  // ---- Start booster slots (ui_start_boosters.cpp) ----------------------------------------------------------------
  static constexpr int kBoosterFromStage = 6;
  static constexpr int kGiftTag = 555;
  struct BoosterSlot {
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::Sprite> icon, lock, check, countBadge, unlimitedBadge, banner;
    engine::Handle<engine::Label> count, countdown;
    bool selected = false;
    bool freeFirst = false;
  };
  // The world rectangle of the three slots, their count badges included; empty before they are built.
  engine::Rect slotsBounds() const;
  // Brings the three slots in line with the stored stock, choice and unlimited periods.
  void setting_ItemUseInfo();
  void fnTick(float dt);
  bool First_Item_Check();
  void First_Item_Get_Action(int n);
  void Delay_Sound_GetItem();
  // The gift of booster n has landed: the slots are drawn again.
  void Delay_Checked_ItemUseInfo_1();
  void Delay_Checked_ItemUseInfo_2();
  void Delay_Checked_ItemUseInfo_3();
  // Three bought boosters n fly into their slot.
  void buy_Item_Action(int n);
  void UIAction_End();
  // False shrinks the panel out of the way of a booster offer; true, when the offer closes, grows it back.
  void Change_Scale_UI(bool grow);
  // Play settles the choice: a stock unit is spent only for a booster that is given and not free.
  void settleBoosters();
  // True while booster n (1..3) is in a period of unlimited use.
  static bool unlimited(int n);
  static int stock(int n);
  static bool storedChoice(int n);
  // "mm:ss" of seconds left.
  static std::string countdownText(long long seconds);
  const BoosterSlot& slot(int n) const { return slots_[n - 1]; }
  void tapSlot(int n);

 private:
  void play();
  void buildBoosterSlots(engine::Node* panel);
  void buildOtter(engine::Node* panel);
  // Where a booster guide's balloon stands for a guide that points at the slot at `slotAt` (world).
  engine::Vec2 guideTextAt(engine::Vec2 slotAt) const;

  engine::Handle<engine::Sprite> cover_;
  engine::Handle<engine::Node> panel_;
  engine::Handle<engine::Label> title_;
  engine::Handle<engine::ui::Button> play_, close_;
  std::array<engine::Handle<engine::Sprite>, 3> icons_;
  std::array<engine::Handle<engine::Label>, 3> counts_;
  engine::Handle<engine::ui::TextField> field_;
  engine::Handle<engine::SkeletonAnimation> otter_;
  int stage_ = 0;
  bool actionPlay_ = false;
  bool closing_ = false;
  bool built_ = false;
  float restScale_ = 1;
  std::array<BoosterSlot, 3> slots_;
};

}  // namespace dorvy
