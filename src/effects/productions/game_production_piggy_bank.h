// GameProductionPiggyBank: after a won stage while the piggy bank is open, a piggy drops onto a darkened screen,
// the stage's piggy reward counts down on one balloon, a coin flies into the piggy (or bounces off a full one) and
// the piggy's total counts up on the other; then the success result opens, once a run. The win has stored the new
// total before the run (what is still due is stored when the run is prepared); the show counts up to it.
#pragma once

#include "core/win_settlement.h"
#include "effects/productions/game_production_mgr.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"

namespace dorvy {

class GameProductionPiggyBank : public GameProductionBase {
 public:
  static constexpr int kFull = 7000;
  static constexpr float kTick = 0.05f;

  GameProductionPiggyBank();
  ~GameProductionPiggyBank() override;
  void Init();
  void fnImgSetting() override { Init(); }
  float fnActionStart(float) override;
  bool settingInfoBeforeAction();
  void fnReleaseAction(float delay) override;
  void update(engine::Seconds dt) override;
  void CBBtnEvent();
  void hideCurtain();

  // What one run moves: the reward for moves left, and the step of each count tick.
  static int rewardFor(int movesLeft) { return WinSettlement::piggyRewardFor(movesLeft); }
  int reward() const { return reward_; }
  int total() const { return total_; }
  int target() const { return target_; }
  bool released() const { return released_; }
  engine::Label* rewardLabel() const { return rewardLabel_.get(); }
  engine::Label* totalLabel() const { return totalLabel_.get(); }

 private:
  void spawnPiggyBank(engine::Vec2 from, engine::Vec2 to);
  void squash(float wait);
  void spawnBalloon();
  void spawnReward();
  void showLightEffect();
  void hideLightEffect();
  void downRewardCoinLB();
  void showCurtain();
  void getCoinAction();
  void reflectCoin();
  void upCurrentCoinLB();

  engine::Handle<engine::ui::Button> curtain_;
  engine::Handle<engine::Sprite> piggy_, topLight_, coin_, totalBalloon_, rewardBalloon_;
  engine::Handle<engine::Label> totalLabel_, rewardLabel_;
  engine::Handle<engine::Node> burst_;
  engine::Vec2 flightEnd_, control1_, control2_, coinStart_;
  int reward_ = 0, total_ = 0, target_ = 0, step_ = 0;
  float tick_ = 0;
  bool countingDown_ = false, countingUp_ = false, released_ = true;
  bool built_ = false;
};

}  // namespace dorvy
