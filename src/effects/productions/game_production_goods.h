// GameProductionGoods: rewards arriving in the HUD. A spray of ten coins curves to the coin bar, whatever the sum;
// an item icon pops up in a column in the middle of the screen and flies to its target. The callers have stored
// the reward already; this only shows it. Flights of several calls overlap, each sprite removes itself, and the
// production itself is never hidden.
#pragma once

#include <memory>
#include <string>

#include "effects/productions/game_production_mgr.h"
#include "engine/plist.h"

namespace dorvy {

class GameProductionGoods : public GameProductionBase {
 public:
  static constexpr int kCoinsShown = 10;
  static constexpr float kFirstColumnTop = 500, kColumnTop = 400;

  void fnImgSetting() override;
  float fnActionStart(float) override { return 0; }
  // Ten coins from start to end (world points); the seconds until the last lands.
  float fnGetCoinPD(int count, engine::Vec2 start, engine::Vec2 end);
  // One item icon of the reward kind; the seconds until it lands, 0 for kind 0.
  float fnGetItemPD(int count, int kind, engine::Vec2 target);
  void fnReleaseCoinSpine(engine::Node* coin);
  void fnParticlePD(engine::Node* icon);
  void fnReleaseItemImg(engine::Node* icon);
  // The icon frame of a reward kind and whether it carries a time tag; empty for kind 0.
  static std::string itemFrame(int kind, bool* timed = nullptr);

  int coinsInFlight() const { return coinsInFlight_; }
  int itemsInFlight() const { return itemsInFlight_; }
  float columnTop() const { return columnTop_; }

 private:
  std::shared_ptr<engine::ValueMap> sparkle_, arrival_;
  int coinsInFlight_ = 0;
  int itemsInFlight_ = 0;
  float columnTop_ = kFirstColumnTop;
};

}  // namespace dorvy
