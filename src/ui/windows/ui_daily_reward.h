// UIDailyReward: the seven-day login calendar shown after the title on a new day. Six small day panels with one
// reward each and a wide seventh panel with a bundle; the player claims the next day of the cycle, may watch a
// video to double it, and closes the window while the rewards fly off. Days count per claim, not per calendar day.
//
// What a claim earns is stored together with the mark that the day was claimed, in one flush, before anything is
// shown; the video adds the second half once. Each opening pays at most one claim and one video.
#pragma once

#include <array>

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/ui_base.h"

namespace dorvy {

class UIDailyReward : public UIBase {
 public:
  static constexpr int kDays = 7;
  // Reward sprites and their count labels, on the window manager's node above every window.
  static constexpr const char* kItemsName = "Name_DailyRewardItems";
  static constexpr const char* kItemLabelName = "Name_DailyRewardItems_Label";
  static constexpr int kItemsZ = 100500;

  UIDailyReward() : UIBase("UIDailyReward") {}

  bool UITouchBegan(const engine::Touch&) override { return false; }
  void UITouchEnded(const engine::Touch&) override {}
  // True opens the calendar; false is the manager closing it (the back key, another window): the claim, or after
  // the claim, leaving.
  void setShow(bool show) override;
  BackKeyPlace backKeyPlace() const override { return BackKeyPlace::kDailyReward; }

  // True opens the calendar (built on the first opening); false switches it to its claimed state.
  void setShow_DailyRewardUI(bool show);
  // The claim of the day; the argument has no effect. After a claim in this opening it leaves instead.
  void getReward(int unused);
  // Leaves: the reward sprites fly off and the lobby returns.
  void GetAction();
  // A completed video: the day's reward again, once, then leaving.
  void AdsGetAction();
  // A video ordered in an earlier run of the game, reported now: the day claimed last (the one before the stored
  // next day) is paid again, with nothing to show.
  void AdsGetActionForStoredDay();
  void setButtonLock(bool on) { buttonLock_ = on; }
  bool getButtonLock() const { return buttonLock_; }
  void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  void UIAction_End();
  void UIMissionAction_End();
  void PlayEffect_EndAction();

  // The stored day of the cycle to claim next: 0..6, anything else (a damaged store) reads as 0.
  static int storedDayIndex();
  int dayIndex() const { return dayIndex_; }
  bool isBusy() const { return busy_; }
  bool isClaimed() const { return claimed_; }
  engine::ui::Button* claimButton() const { return claimButton_.get(); }
  engine::ui::Button* videoButton() const { return videoButton_.get(); }
  engine::ui::Button* closeButton() const { return closeButton_.get(); }
  engine::Sprite* claimedOverlay(int day) const { return day < 6 ? claimedMarks_[day].get() : nullptr; }
  engine::Sprite* todayHighlight(int day) const { return day < 6 ? highlights_[day].get() : nullptr; }

 private:
  void initUI();
  void setting_Mission();
  void Action_UI_State(bool opening);
  void pay(int times);
  // Where the reward sprites fly: the window manager's node (the window's parent when there is none).
  engine::Node* rewardLayer() const;
  // The today glow turns behind that panel.
  void moveGlowTo(engine::Node* panel);
  void sendRewardsOff();
  engine::Node* dayPanel(int day) const { return panels_[day].get(); }

  engine::Handle<engine::Sprite> backdrop_;
  engine::Handle<engine::Sprite> content_;
  engine::Handle<engine::ui::Button> claimButton_, videoButton_;
  engine::Handle<engine::Label> claimLabel_, videoLabel_;
  std::array<engine::Handle<engine::Sprite>, kDays> panels_;
  std::array<engine::Handle<engine::Sprite>, 6> highlights_, claimedMarks_, icons_;
  engine::Handle<engine::Sprite> bundlePicture_;
  std::array<engine::Handle<engine::Label>, 6> dayLabels_, countLabels_;
  engine::Handle<engine::Label> day7Label_;
  engine::Handle<engine::Sprite> glow_;
  engine::Handle<engine::ui::Button> closeButton_;
  engine::Handle<engine::Label> titleLabel_;
  int dayIndex_ = 0;
  bool busy_ = true;
  bool built_ = false;
  bool buttonLock_ = false;
  // This opening's claim was stored and paid; its video was paid; the sprites have been sent off.
  bool claimed_ = false;
  bool videoPaid_ = false;
  bool left_ = false;
};

}  // namespace dorvy
