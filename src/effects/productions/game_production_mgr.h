// GameProductionMgr: owns the short scripted overlays (productions) that play above every window: coins and items
// flying to the HUD, the lobby's stars and event tokens, the season-pass unlock, the piggy-bank fill, the tutorial
// focus balloon and the endless-mode key. Each production is made on first use, then shown while it plays and
// released when it ends: destroyed when its ProductionRelease flag is set, hidden and kept otherwise.
#pragma once

#include <array>

#include "engine/node.h"
#include "engine/types.h"

namespace dorvy {

// The base of every production: a full-screen layer with the release rule.
class GameProductionBase : public engine::Layer {
 public:
  GameProductionBase();
  // After delay, hands the production to the manager's release rule.
  virtual void fnReleaseAction(float delay);
  virtual bool getProductionRelease() const { return release_; }
  virtual void setProductionRelease(bool on) { release_ = on; }
  virtual bool getProductionAction() const { return action_; }
  virtual void setProductionAction(bool on) { action_ = on; }
  float productionScale() const { return scale_; }
  void setProductionScale(float s) { scale_ = s; }
  // Plays the production; the base shows it and releases it after its length.
  virtual float fnActionStart(float delay);
  // The production's nodes; built once before the first start.
  virtual void fnImgSetting() {}
  // The node a production flies to, when it has one.
  void setTarget(engine::Node* target) { target_ = target; }
  engine::Node* target() const { return target_.get(); }

 protected:
  // Seconds a production plays; the productions with their own script override fnActionStart.
  float length_ = 1.5f;

 private:
  float scale_ = 1;
  bool release_ = false;
  bool action_ = false;
  engine::Handle<engine::Node> target_;
};

class GameProductionMgr : public engine::Layer {
 public:
  // The production slots.
  enum Slot { kHomeGetStar, kUnLock, kGoods, kPiggyBank, kFocusingBallon, kCeilingCondition, kSlotCount };

  // The one production manager, added to GameManager at z 1000000 on first use; null without a GameManager.
  static GameProductionMgr* getShareGameProductionMgr();
  ~GameProductionMgr() override;

  float fnGameProductionGoodsAtCoin(int count, engine::Vec2 from, engine::Vec2 to);
  float fnGameProductionGoodsAtItem(int count, int kind, engine::Vec2 to);
  void fnGameProductionHomeGetMagicPassStarBtnSetting(engine::Node* star);
  void fnGameProductionHomeGetPropellerBtnSetting(engine::Node* button);
  // The lobby star production: after 0 s (now) or 1.5 s; while it plays, a request that is not now does nothing.
  void fnGameProductionHomeGetStar(bool now);
  float fnGameProductionUnLock(float delay, bool flag);
  void fnGameProductionPiggyBank();
  void fnGameProductionFocusingBallon(bool show, engine::Vec2 at, engine::Size size, int type, int text,
                                      engine::Vec2 balloonAt, bool touchable);
  void fnGameProductionShapeFocusingBallon(const std::string& frame, engine::Vec2 at, engine::Size size, float rotation,
                                           int type, int text, engine::Vec2 balloonAt);
  float fnGameProductionFocusingBallonGetOutAction(int type);
  void fnGameProductionHomeGetCeilingCondition(float delay);
  void fnSetHomeUICeilingBtn(engine::Node* button);
  // The release rule: destroys or hides the production in whichever slot holds it.
  void fnProductionRelease(engine::Node* production);
  // True while the star, unlock or balloon production is visible.
  bool fnProductionPlaying() const;
  void fnProductionADSReward(engine::Node*) {}
  void fnTick(float) {}
  GameProductionBase* production(Slot slot) const { return slots_[slot].get(); }

 private:
  // The slot's production, made on first use.
  GameProductionBase* ensure(Slot slot);
  template <class T>
  T* typed(Slot slot);
  bool visible(Slot slot) const;
  std::array<engine::Handle<GameProductionBase>, kSlotCount> slots_;
};

}  // namespace dorvy
