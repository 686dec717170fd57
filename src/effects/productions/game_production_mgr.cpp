/*
 * Keeps one slot for each kind of screen production, makes a production when it is first needed,
 * and starts, hides or destroys it. The manager is a single node under the game's root node, and
 * the productions are its children. A production ends through fnReleaseAction, whose timed
 * callback returns to fnProductionRelease. Visibility also serves as the playing flag: several
 * starts are refused while their slot is visible, so a production that is never released blocks
 * its own next start.
 */
#include "effects/productions/game_production_mgr.h"

#include "app/game_calls.h"
#include "core/game_math.h"
#include "effects/productions/game_production_focusing_ballon.h"
#include "effects/productions/game_production_goods.h"
#include "effects/productions/game_production_home_get_star.h"
#include "effects/productions/game_production_piggy_bank.h"
#include "effects/productions/game_production_unlock.h"
#include "engine/action.h"
#include "engine/director.h"

namespace dorvy {
namespace {
constexpr int kProductionZ = 1000000;
constexpr float kStarLateStart = 1.5f;
// Not an owner: the root node holds the manager, and the destructor clears this pointer so that
// the next call makes a new one.
GameProductionMgr* gShared = nullptr;
}  // namespace

// ---- GameProductionBase -------------------------------------------------------------------------------------------

GameProductionBase::GameProductionBase() {
  if (GameMath* math = GameMath::getShareGameMath()) scale_ = math->fnScreenViewWidthSizeScale();
  setContentSize(engine::Director::get().visibleSize());
}

void GameProductionBase::fnReleaseAction(float delay) {
  // The manager is looked up and the handle tested when the delay ends, since either may be gone
  // by then. The wait is an action of this node, so stopAllActions cancels a pending release.
  engine::Handle<engine::Node> self(this);
  run(engine::sequence(engine::delay(delay), engine::call([self] {
                         GameProductionMgr* mgr = GameProductionMgr::getShareGameProductionMgr();
                         if (mgr && self) mgr->fnProductionRelease(self.get());
                       })));
}

float GameProductionBase::fnActionStart(float delay) {
  setVisible(true);
  fnReleaseAction(delay + length_);
  return delay + length_;
}

// ---- GameProductionMgr --------------------------------------------------------------------------------------------

GameProductionMgr* GameProductionMgr::getShareGameProductionMgr() {
  if (gShared) return gShared;
  GameCalls* manager = game();
  // Null before the game exists, so callers have to test the result.
  if (!manager) return nullptr;
  gShared = manager->rootNode()->addChild(engine::make<GameProductionMgr>(), kProductionZ);
  return gShared;
}

GameProductionMgr::~GameProductionMgr() {
  if (gShared == this) gShared = nullptr;
}

namespace {
std::unique_ptr<GameProductionBase> makeProduction(GameProductionMgr::Slot slot) {
  switch (slot) {
    case GameProductionMgr::kHomeGetStar:
      return engine::make<GameProductionHomeGetStar>();
    case GameProductionMgr::kUnLock:
      return engine::make<GameProductionUnLock>();
    case GameProductionMgr::kGoods:
      return engine::make<GameProductionGoods>();
    case GameProductionMgr::kPiggyBank:
      return engine::make<GameProductionPiggyBank>();
    case GameProductionMgr::kFocusingBallon:
      return engine::make<GameProductionFocusingBallon>();
    case GameProductionMgr::kCeilingCondition:
      return engine::make<GameProductionHomeGetCeilingCondition>();
    default:
      return engine::make<GameProductionBase>();
  }
}
}  // namespace

// A new production starts hidden, so visible() does not take it for a playing one. It is attached
// before fnImgSetting, which runs once per instance; after a destroying release the slot is empty
// and the next call builds and loads again.
GameProductionBase* GameProductionMgr::ensure(Slot slot) {
  if (!slots_[slot]) {
    auto production = makeProduction(slot);
    production->setVisible(false);
    GameProductionBase* p = addChild(std::move(production), 0);
    p->fnImgSetting();
    slots_[slot] = p;
  }
  return slots_[slot].get();
}

bool GameProductionMgr::visible(Slot slot) const { return slots_[slot] && slots_[slot]->isVisible(); }

// T must be the class makeProduction builds for the slot, because the callers use the result
// without a null test. A change there has to be matched here.
template <class T>
T* GameProductionMgr::typed(Slot slot) {
  return dynamic_cast<T*>(ensure(slot));
}

float GameProductionMgr::fnGameProductionGoodsAtCoin(int count, engine::Vec2 from, engine::Vec2 to) {
  auto* goods = typed<GameProductionGoods>(kGoods);
  // There is no visible() test as in the other starts, since coin and item flights may overlap.
  goods->setVisible(true);
  return goods->fnGetCoinPD(count, from, to);
}

float GameProductionMgr::fnGameProductionGoodsAtItem(int count, int kind, engine::Vec2 to) {
  auto* goods = typed<GameProductionGoods>(kGoods);
  goods->setVisible(true);
  return goods->fnGetItemPD(count, kind, to);
}

void GameProductionMgr::fnGameProductionHomeGetMagicPassStarBtnSetting(engine::Node* star) {
  // May make the production early, still hidden, so the target is known before the first run.
  typed<GameProductionHomeGetStar>(kHomeGetStar)->setStarTarget(star);
}

void GameProductionMgr::fnGameProductionHomeGetPropellerBtnSetting(engine::Node* button) {
  typed<GameProductionHomeGetStar>(kHomeGetStar)->setPropellerTarget(button);
}

void GameProductionMgr::fnGameProductionHomeGetStar(bool now) {
  // `now` forces a restart of a visible production, which the HUD needs after the propeller gauge;
  // a plain call is dropped.
  if (visible(kHomeGetStar) && !now) return;
  GameProductionBase* star = ensure(kHomeGetStar);
  // A restart drops the pending release of the run before; the star in flight keeps going.
  star->stopAllActions();
  star->setVisible(true);
  star->fnActionStart(now ? 0.0f : kStarLateStart);
}

float GameProductionMgr::fnGameProductionUnLock(float delay, bool flag) {
  if (visible(kUnLock)) return 0;
  return typed<GameProductionUnLock>(kUnLock)->fnActionStart(delay, flag);
}

void GameProductionMgr::fnGameProductionPiggyBank() {
  if (visible(kPiggyBank)) return;
  ensure(kPiggyBank)->fnActionStart(0);
}

void GameProductionMgr::fnGameProductionFocusingBallon(bool show, engine::Vec2 at, engine::Size size, int type,
                                                       int text, engine::Vec2 balloonAt, bool touchable) {
  if (!show) {
    // Reads the slot directly, so hiding a focus that was never shown does not make one.
    if (GameProductionBase* balloon = slots_[kFocusingBallon].get()) balloon->fnReleaseAction(0);
    return;
  }
  auto* balloon = typed<GameProductionFocusingBallon>(kFocusingBallon);
  balloon->setVisible(true);
  balloon->fnFocusSetting(at, size, type, touchable);
  balloon->fnBallonSetting(type, text, balloonAt);
}

void GameProductionMgr::fnGameProductionShapeFocusingBallon(const std::string& frame, engine::Vec2 at,
                                                            engine::Size size, float rotation, int type, int text,
                                                            engine::Vec2 balloonAt) {
  // Must be read before typed() fills the slot. Only a new balloon is shown here; an existing one
  // keeps its visibility.
  const bool fresh = !slots_[kFocusingBallon];
  auto* balloon = typed<GameProductionFocusingBallon>(kFocusingBallon);
  if (fresh) balloon->setVisible(true);
  balloon->fnShapeFocusSetting(frame, at, size, rotation);
  balloon->fnBallonSetting(type, text, balloonAt);
}

float GameProductionMgr::fnGameProductionFocusingBallonGetOutAction(int type) {
  auto* balloon = dynamic_cast<GameProductionFocusingBallon*>(slots_[kFocusingBallon].get());
  return balloon ? balloon->fnBallonGetOutAction(type) : 0;
}

void GameProductionMgr::fnGameProductionHomeGetCeilingCondition(float delay) {
  if (visible(kCeilingCondition)) return;
  ensure(kCeilingCondition)->fnActionStart(delay);
}

void GameProductionMgr::fnSetHomeUICeilingBtn(engine::Node* button) {
  if (button) {
    GameProductionBase* key = ensure(kCeilingCondition);
    // Hiding also clears the playing state, so the next key run is not refused.
    key->setVisible(false);
    key->setTarget(button);
  } else if (GameProductionBase* key = slots_[kCeilingCondition].get()) {
    key->setTarget(nullptr);
  }
}

void GameProductionMgr::fnProductionRelease(engine::Node* node) {
  if (!node) return;
  for (int i = 0; i < kSlotCount; ++i) {
    GameProductionBase* p = slots_[i].get();
    if (p != node) continue;
    // The flag decides the end: a removed production also gives up its slot, while a kept one is
    // only hidden and can start again with its sprites loaded. A node found in no slot is ignored.
    if (p->getProductionRelease()) {
      p->removeFromParent();
      slots_[i] = nullptr;
      return;
    }
    // Only the piggy bank has its actions stopped here; the other kept productions are hidden with
    // theirs still running.
    if (i == kPiggyBank) p->stopAllActions();
    p->setProductionAction(false);
    p->setVisible(false);
    return;
  }
}

bool GameProductionMgr::fnProductionPlaying() const {
  // Goods, the piggy bank and the key do not count as playing; goods in particular stays visible
  // once used.
  return visible(kHomeGetStar) || visible(kUnLock) || visible(kFocusingBallon);
}

}  // namespace dorvy
