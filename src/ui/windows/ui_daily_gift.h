// UIDailyGift: a daily roulette. A wheel of eight prizes turns once; the segment that stops under the pointer is
// won, a rewarded video doubles it, and the prize flies to the lobby HUD. The window manager creates it hidden and
// nothing opens it.
//
// The prize is stored with the day's login mark the moment the wheel stops, and the video's second half when the
// video pays (once); the flights that follow only show it, so an app that ends at any point loses nothing.
#pragma once

#include <array>

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/ui_base.h"

namespace dorvy {

class UIDailyGift : public UIBase {
 public:
  static constexpr int kSegments = 8;
  static constexpr int kNone = 100;
  static constexpr int kVideoRewardType = 0;
  static constexpr int kAutoCloseTag = 20202;
  struct Prize {
    int kind;  // 7 coins, 4..6 start booster 1..3, 1..3 in-game item 1..3 (eITEM_TYPE)
    int count;
    const char* icon;
  };
  static constexpr Prize kPrizes[kSegments] = {
      {7, 500, "goods_01.png"},       {4, 3, "item_01.png"},          {5, 3, "item_02.png"},
      {6, 3, "item_03.png"},          {7, 1500, "goods_01.png"},      {1, 3, "play_item_icon.png"},
      {2, 3, "play_item_icon_2.png"}, {3, 3, "play_item_icon_3.png"},
  };

  UIDailyGift() : UIBase("UIDailyGift") {}

  bool UITouchBegan(const engine::Touch&) override { return false; }
  void UITouchEnded(const engine::Touch&) override {}
  // The back key: refused while the wheel animates, else closes.
  void setShow(bool show) override;
  BackKeyPlace backKeyPlace() const override { return BackKeyPlace::kRoulette; }

  void setShow_DailyRewardUI(bool show);
  // A video of reward type 0 has paid: the prize doubles (once) and the window closes.
  void End_Show_ADs();
  void Action_Auto_Close() { setShow_DailyRewardUI(false); }
  void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  void Play_Roulette();
  // The segment under the pointer for a wheel turned by `degrees`.
  static int segmentAt(float degrees);

  // Kept for the window's interface; nothing in the game calls them. The first two end the show by hand.
  void UIAction_End();
  void PlayEffect_EndAction();
  void getReward_other() {}
  void get_Coin() {}
  // The point `distance` units from `from`, opposite to the direction of `angle` degrees.
  static engine::Vec2 getPosition_To_TargetPos_Angle(engine::Vec2 from, float angle, float distance);

  bool getActionPlay() const { return actionPlay_; }
  void setActionPlay(bool on) { actionPlay_ = on; }
  int wonSegment() const { return won_; }
  bool isDoubled() const { return doubled_; }
  engine::ui::Button* spinButton() const { return spinButton_.get(); }
  engine::ui::Button* videoButton() const { return videoButton_.get(); }
  engine::ui::Button* closeButton() const { return closeButton_.get(); }
  engine::Sprite* wheel() const { return wheel_.get(); }
  engine::Label* count(int segment) const { return counts_[segment].get(); }

 private:
  void initUI();
  void placeSegments();
  void keepCountsUpright();
  void UIAction_Bubble_Start();
  // Half-way through the spin: the second burst over the wheel.
  void Middle_Roulette();
  void End_Roulette();
  void getReward(int segment);
  void pay(int times);
  void UIMissionAction_End();
  // The end of the prize's flight: the prize was stored when the wheel stopped; a booster or an item then draws
  // the eye to the lobby's Play.
  void Upto_Coin();
  void tick_for_Roulette(float dt);
  engine::Vec2 segmentPoint(int i, float radius) const;

  bool actionPlay_ = false;
  bool built_ = false;
  bool doubled_ = false;
  int won_ = kNone;
  engine::Handle<engine::ui::Button> backdrop_, videoButton_, closeButton_, spinButton_;
  engine::Handle<engine::Node> content_;
  engine::Handle<engine::Sprite> shade_, board_, wheel_, pointer_, prize_;
  engine::Handle<engine::Label> title_, prizeLabel_;
  std::array<engine::Handle<engine::Sprite>, kSegments> icons_;
  std::array<engine::Handle<engine::Label>, kSegments> counts_;
  engine::Handle<engine::Node> spinParticle_;
};

}  // namespace dorvy
