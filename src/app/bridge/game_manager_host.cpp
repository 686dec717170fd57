// The requests that GameManager's start-up and title make of the host.
#include "app/bridge/host_bridge.h"
#include "app/game_manager.h"
#include "engine/platform.h"

namespace dorvy {

// A host without the call leaves the device's own locale.
void GameManager::requestLocaleInfo() {
  if (HostBridge::get().getLocaleInfo()) return;
  const engine::Locale& locale = engine::locale();
  fnCurrentCountry(locale.language, locale.country);
}

bool GameManager::requestAdLoading() { return HostBridge::get().AdLoadingStart(); }

bool GameManager::requestResumeAd() { return HostBridge::get().ShowResumeAds(); }

}  // namespace dorvy
