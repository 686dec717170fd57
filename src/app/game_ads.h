// GameAds: when an interstitial is due, starting a rewarded video, paying its reward when the host reports it
// watched to the end, and the banner. The window or popup that offers a video sets the reward type first; the
// payment goes by that code alone. Owned by GameManager, whose timers and flags it reads and sets; windows reach it
// through GameCalls.
#pragma once

namespace dorvy {

class GameManager;

class GameAds {
 public:
  // Takes up a video that an earlier run showed and whose report has not come yet.
  explicit GameAds(GameManager& game);

  bool ShowAd_TimeCheck(int caller);
  void ShowAd_RewardVideo();
  void get_AD_Reward_Type(int code);
  // True from a rewarded video the host agreed to show until its report has been handled: a window that closed
  // before the report still pays it once, and a report with no video behind it pays nothing there. The video and
  // its reward type are stored ("RewardVideoPending", "RewardVideoPendingType"), so a report that comes after the
  // game was ended and started again is paid too, once.
  bool isRewardVideoOutstanding() const { return RewardVideoOutstanding; }
  // The outstanding video was shown by an earlier run: the window that offered it is gone with what it showed.
  bool isRewardVideoFromEarlierRun() const { return RewardVideoOutstanding && FromEarlierRun; }
  void AD_Banner_Control(bool show);
  void Start_Ad_Loading2();
  int getRewardAD_Type() const { return RewardAD_Type; }
  void setRewardAD_Type(int v) { RewardAD_Type = v; }
  // Last rewarded-video time, epoch seconds ("RewardVideoShowTime").
  int getRewardVideoShowTime() const { return RewardVideoShowTime; }
  void setRewardVideoShowTime(int v) { RewardVideoShowTime = v; }

 private:
  // Pays a reported video by its reward type; false when the window that pays it is not built yet, so that the
  // video stays outstanding.
  bool payVideoReward();
  void storeOutstanding(bool outstanding);

  GameManager& game_;
  int RewardAD_Type = 0;
  bool RewardVideoOutstanding = false;
  bool FromEarlierRun = false;
  int RewardVideoShowTime = 0;
};

}  // namespace dorvy
