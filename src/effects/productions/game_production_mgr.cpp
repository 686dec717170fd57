#include "effects/productions/game_production_mgr.h"

#include "app/game_manager.h"
#include "core/game_math.h"
#include "engine/action.h"
#include "engine/director.h"

namespace dorvy {
namespace {
constexpr int kProductionZ = 1000000;
constexpr float kStarLateStart = 1.5f;
GameProductionMgr* gShared = nullptr;
}  // namespace

// ---- GameProductionBase -------------------------------------------------------------------------------------------

GameProductionBase::GameProductionBase() {
  if (GameMath* math = GameMath::getShareGameMath()) scale_ = math->fnScreenViewWidthSizeScale();
  setContentSize(engine::Director::get().visibleSize());
}

void GameProductionBase::fnReleaseAction(float delay) {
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
  GameManager* manager = GameManager::_sm_SharedGameManager;
  if (!manager) return nullptr;
  gShared = manager->addChild(engine::make<GameProductionMgr>(), kProductionZ);
  return gShared;
}

GameProductionMgr::~GameProductionMgr() {
  if (gShared == this) gShared = nullptr;
}

GameProductionBase* GameProductionMgr::ensure(Slot slot) {
  if (!slots_[slot]) {
    auto production = engine::make<GameProductionBase>();
    production->setVisible(false);
    GameProductionBase* p = addChild(std::move(production), 0);
    p->fnImgSetting();
    slots_[slot] = p;
  }
  return slots_[slot].get();
}

bool GameProductionMgr::visible(Slot slot) const { return slots_[slot] && slots_[slot]->isVisible(); }

float GameProductionMgr::fnGameProductionGoodsAtCoin(int count, engine::Vec2, engine::Vec2 to) {
  GameProductionBase* goods = ensure(kGoods);
  goods->setVisible(true);
  (void)to;
  return count > 0 ? 0.5f + 0.1f * static_cast<float>(count - 1 < 5 ? count - 1 : 4) : 0;
}

float GameProductionMgr::fnGameProductionGoodsAtItem(int, int, engine::Vec2) {
  ensure(kGoods)->setVisible(true);
  return 0.8f;
}

void GameProductionMgr::fnGameProductionHomeGetMagicPassStarBtnSetting(engine::Node* star) {
  ensure(kHomeGetStar)->setTarget(star);
}

void GameProductionMgr::fnGameProductionHomeGetPropellerBtnSetting(engine::Node* button) {
  ensure(kHomeGetStar)->setTarget(button);
}

void GameProductionMgr::fnGameProductionHomeGetStar(bool now) {
  if (visible(kHomeGetStar) && !now) return;
  GameProductionBase* star = ensure(kHomeGetStar);
  star->stopAllActions();
  star->fnActionStart(now ? 0.0f : kStarLateStart);
}

float GameProductionMgr::fnGameProductionUnLock(float delay, bool) {
  if (visible(kUnLock)) return 0;
  return ensure(kUnLock)->fnActionStart(delay);
}

void GameProductionMgr::fnGameProductionPiggyBank() {
  if (visible(kPiggyBank)) return;
  ensure(kPiggyBank)->fnActionStart(0);
}

void GameProductionMgr::fnGameProductionFocusingBallon(bool show, engine::Vec2, engine::Size, int, int, engine::Vec2,
                                                       bool) {
  if (!show) {
    if (GameProductionBase* balloon = slots_[kFocusingBallon].get()) balloon->fnReleaseAction(0);
    return;
  }
  GameProductionBase* balloon = ensure(kFocusingBallon);
  balloon->setProductionRelease(true);
  balloon->setVisible(true);
}

void GameProductionMgr::fnGameProductionShapeFocusingBallon(const std::string&, engine::Vec2, engine::Size, float, int,
                                                            int, engine::Vec2) {
  ensure(kFocusingBallon)->setProductionRelease(true);
}

float GameProductionMgr::fnGameProductionFocusingBallonGetOutAction(int) { return slots_[kFocusingBallon] ? 0.3f : 0; }

void GameProductionMgr::fnGameProductionHomeGetCeilingCondition(float delay) {
  if (visible(kCeilingCondition)) return;
  ensure(kCeilingCondition)->fnActionStart(delay);
}

void GameProductionMgr::fnSetHomeUICeilingBtn(engine::Node* button) {
  if (button) {
    GameProductionBase* key = ensure(kCeilingCondition);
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
    if (p->getProductionRelease()) {
      p->removeFromParent();
      slots_[i] = nullptr;
      return;
    }
    if (i == kPiggyBank) p->stopAllActions();
    p->setProductionAction(false);
    p->setVisible(false);
    return;
  }
}

bool GameProductionMgr::fnProductionPlaying() const {
  return visible(kHomeGetStar) || visible(kUnLock) || visible(kFocusingBallon);
}

}  // namespace dorvy
