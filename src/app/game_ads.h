// GameAds: when an interstitial is due, starting a rewarded video, paying its reward when the host reports it
// watched to the end, and the banner. The window or popup that offers a video sets the reward type first; the
// payment goes by that code alone. Owned by GameManager, whose timers and flags it reads and sets; windows reach it
// through GameCalls.
#pragma once

namespace dorvy {

class GameManager;

class GameAds {
 public:
  explicit GameAds(GameManager& game) : game_(game) {}

  bool ShowAd_TimeCheck(int caller);
  void ShowAd_RewardVideo();
  void get_AD_Reward_Type(int code);
  // True from a rewarded video the host agreed to show until its report has been handled: a window that closed
  // before the report still pays it once, and a report with no video behind it pays nothing there.
  bool isRewardVideoOutstanding() const { return RewardVideoOutstanding; }
  void AD_Banner_Control(bool show);
  void Start_Ad_Loading2();
  int getRewardAD_Type() const { return RewardAD_Type; }
  void setRewardAD_Type(int v) { RewardAD_Type = v; }
  // Last rewarded-video time, epoch seconds ("RewardVideoShowTime").
  int getRewardVideoShowTime() const { return RewardVideoShowTime; }
  void setRewardVideoShowTime(int v) { RewardVideoShowTime = v; }

 private:
  // Pays a reported video by its reward type.
  void payVideoReward(int code);

  GameManager& game_;
  int RewardAD_Type = 0;
  bool RewardVideoOutstanding = false;
  int RewardVideoShowTime = 0;
};

}  // namespace dorvy
