// GameProductionUnLock: the lock that springs open in the middle of a darkened screen when the season pass reaches
// a new step. The step production times its next steps by the length the start returns.
#pragma once

#include "effects/productions/game_production_mgr.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite.h"
#include "engine/text/label.h"

namespace dorvy {

class GameProductionUnLock : public GameProductionBase {
 public:
  static constexpr int kTitleText = 170;
  void fnImgSetting() override;
  float fnActionStart(float delay) override { return fnActionStart(delay, false); }
  // Plays the production; its length (delay + 1.45 s), or 0 without the lock skeleton.
  float fnActionStart(float delay, bool);
  void CBOpenLockPD();
  engine::SkeletonAnimation* lock() const { return lock_.get(); }

 private:
  engine::Handle<engine::Sprite> curtain_;
  engine::Handle<engine::SkeletonAnimation> lock_;
  engine::Handle<engine::Label> title_;
};

}  // namespace dorvy
