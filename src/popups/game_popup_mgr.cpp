#include "popups/game_popup_mgr.h"

#include <algorithm>

#include "app/game_manager.h"

namespace dorvy {
namespace {
constexpr int kPopupZ = 30000;
GamePopupMgr* gShared = nullptr;
}  // namespace

GamePopupMgr* GamePopupMgr::getShareGamePopupMgr() {
  if (gShared) return gShared;
  GameManager* manager = GameManager::_sm_SharedGameManager;
  if (!manager) return nullptr;
  gShared = manager->addChild(engine::make<GamePopupMgr>(), kPopupZ);
  return gShared;
}

GamePopupMgr::~GamePopupMgr() {
  if (gShared == this) gShared = nullptr;
}

void GamePopupMgr::push(int popup) {
  if (topPopup() != popup) stack_.push_back(popup);
}

void GamePopupMgr::fnCompleteWatchRewardADS(int popup) {
  constexpr int kDailyVideoEvent = 10;
  constexpr int kBoosterForVideo = 18;
  if (popup == kDailyVideoEvent || popup == kBoosterForVideo) return;
  std::erase(stack_, popup);
}

bool GamePopupMgr::fnBackKey() {
  if (stack_.empty()) return false;
  closeTop();
  return true;
}

void GamePopupMgr::closeTop() {
  if (stack_.empty()) return;
  const int popup = stack_.back();
  stack_.pop_back();
  GameManager* manager = GameManager::_sm_SharedGameManager;
  if (manager && (popup == kPopupAppUpdate || popup == kPopupConfigGift)) manager->Title_Loading_PlayPush();
}

void GamePopupMgr::fnGamePopupFirebaseConfigGift(int, int, int, int, int, int, int) { push(kPopupConfigGift); }

void GamePopupMgr::fnGamePopupAppUpdate() { push(kPopupAppUpdate); }

void GamePopupMgr::fnGamePopupMagicPassStart(bool) { push(kPopupMagicPassStart); }

void GamePopupMgr::fnGamePopupNotice(int) { push(kPopupNotice); }

}  // namespace dorvy
