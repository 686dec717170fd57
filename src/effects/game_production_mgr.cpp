/*
 * Keeps one manager node under GameManager and tracks the home-star production through a child
 * node: visible means playing, and a timed sequence hides it again.
 */
#include "effects/game_production_mgr.h"

#include "app/game_manager.h"
#include "engine/action.h"

namespace dorvy {
namespace {
constexpr int kProductionZ = 1000000;
GameProductionMgr* gShared = nullptr;
}  // namespace

GameProductionMgr* GameProductionMgr::getShareGameProductionMgr() {
  if (gShared) return gShared;
  GameManager* manager = GameManager::_sm_SharedGameManager;
  if (!manager) return nullptr;
  gShared = manager->addChild(engine::make<GameProductionMgr>(), kProductionZ);
  return gShared;
}

GameProductionMgr::~GameProductionMgr() {
  // Clearing the pointer lets the next request make a fresh manager instead of returning a
  // destroyed one.
  if (gShared == this) gShared = nullptr;
}

bool GameProductionMgr::fnProductionPlaying() const { return homeStar_ && homeStar_->isVisible(); }

void GameProductionMgr::fnGameProductionHomeGetStar(bool now) {
  // While the star is showing, only a call with now set gets through.
  if (homeStar_ && homeStar_->isVisible() && !now) return;
  if (!homeStar_) homeStar_ = addChild(engine::Node::create());
  homeStar_->setVisible(true);
  homeStar_->run(engine::sequence(engine::delay(now ? 0.0f : 1.5f), engine::hide()));
}

}  // namespace dorvy
