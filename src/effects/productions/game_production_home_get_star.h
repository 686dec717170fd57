// The lobby star productions. GameProductionHomeGetStar shows what the last stage earned when the player is back in
// the lobby: first the propeller-event progress flies to the propeller button (the HUD then runs its gauge and
// starts this production again), then one star flies to the season-pass banner; at its end it moves the season
// pass on or opens the next lobby popup. GameProductionHomeGetCeilingCondition flies the endless-mode key to its
// button. Both are kept between runs and hidden when they end.
//
// Every path of a run ends in fnFinish, which releases the season-pass touch lock: a missing target, icon or
// star skips only its flight.
#pragma once

#include <memory>

#include "effects/productions/game_production_mgr.h"
#include "engine/plist.h"
#include "engine/sprite.h"

namespace dorvy {

class GameProductionHomeGetStar : public GameProductionBase {
 public:
  void fnImgSetting() override;
  float fnActionStart(float delay) override;
  // True when there was propeller progress to show.
  bool fnPropellerActionStart(float delay);
  void fnStarActionStart(float delay, float finishDelay);
  void fnStarEffect(engine::Node* node);
  void CBStarBackLight();
  void fnPropellerMove();
  void CBPropellerArrive();
  void CBStarMove(engine::Node* target);
  void CBStarArrive(engine::Node* target);
  // What follows in the lobby: the season-pass step, or the first popup whose rule holds; hides after delay.
  void fnFinish(float delay);
  void setStarTarget(engine::Node* star) { starTarget_ = star; }
  void setPropellerTarget(engine::Node* button) { propellerTarget_ = button; }
  engine::Node* starTarget() const { return starTarget_.get(); }
  engine::Node* propellerTarget() const { return propellerTarget_.get(); }
  engine::Sprite* star() const { return star_.get(); }
  engine::Node* propellerToken() const { return propellerToken_.get(); }
  int finishCount() const { return finishCount_; }

 private:
  engine::Handle<engine::Sprite> star_, glow_;
  engine::Handle<engine::Node> starTarget_, propellerTarget_, propellerToken_;
  std::shared_ptr<engine::ValueMap> burst_;
  int finishCount_ = 0;
};

class GameProductionHomeGetCeilingCondition : public GameProductionBase {
 public:
  void fnImgSetting() override;
  float fnActionStart(float delay) override;
  void fnCeilingConditionMove();
  void CBCeilingConditionArrive();
  void fnFinish(float, bool startStars);
  engine::Node* keyToken() const { return keyToken_.get(); }

 private:
  engine::Handle<engine::Node> keyToken_;
};

}  // namespace dorvy
