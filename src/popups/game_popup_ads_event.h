// GamePopupADSEvent: the daily video event. Up to three rewarded videos a local day, each paying a start booster
// (the first video booster 1, the second booster 2, the third booster 3) and 200 coins. The popup shows the
// countdown to the daily reset, a gauge of the three steps with a check mark per watched video, and a watch button
// with the day's count.
//
// A completed video is counted and paid in the same step, so a popup closed during the reward flight loses
// nothing; the flight to the HUD follows while the popup steps aside. A fourth completion on one day is ignored.
// A video whose report comes after the popup has closed (the back key or midnight while it played) is counted
// and paid all the same, once.
#pragma once

#include <cstdint>

#include "engine/ui/widget.h"
#include "popups/game_popup_base.h"

namespace engine {
class Label;
class ProgressTimer;
}  // namespace engine

namespace dorvy {

// The day's videos and what each pays.
namespace ads_event {
inline constexpr int kVideos = 3;
inline constexpr int kCoins = 200;
// The start booster kind (eITEM_TYPE 4..6) paid for the video watched after `watched` others today.
constexpr int stepReward(int watched) { return 4 + watched; }
// Counts one completed video and pays its step reward and coins together. Returns the count before the video,
// or -1 when the day's videos are used up already and nothing changed.
int payCompletedVideo();
}  // namespace ads_event

class GamePopupADSEvent : public GamePopupBase {
 public:
  static constexpr float kOpenTime = 0.5f;

  void fnInit() override;
  void setVisible(bool show) override;
  void fnTick(float dt);
  void CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  void fnCompleteWatchRewardADS() override;
  // The report of a video started from a popup that has closed since: counted and paid as in the popup, with the
  // flight from the middle of the screen; nothing unless the host has a video of ours outstanding.
  static void fnCompleteWithoutPopup();
  void CBGetItemPD(bool show);
  // The flight of a paid reward to the HUD: items and boosters to the play button, coins to the coin bar.
  void fnRewardPD(int type, int count);
  float fnOpenAction();
  float fnCloseAction() { return 0; }

  engine::Node* watchButton() const { return buttons_[3].get(); }
  engine::Label* timerLabel() const;
  engine::ProgressTimer* gaugeBar() const;

 private:
  // Labels, bar and check marks from the stored count.
  void fillFromCount(bool withBar);
  // The flight of the rewards paid for the video watched after `before` others, once per video.
  void flyRewards(int before);

  engine::Handle<engine::Node> titlePlate_, timerPlate_, picture_, gaugeFrame_, description_;
  engine::Handle<engine::Node> timer_, gauge_, gaugeCount_, buttonCount_;
  engine::Handle<engine::Node> checks_[3];
  // The deadline this showing counts down to: the next local midnight when it opened.
  std::int64_t deadline_ = 0;
  bool flown_ = false;
};

}  // namespace dorvy
