// The requests that GameManager's start-up and title make of the host.
#include "app/bridge/host_bridge.h"
#include "app/game_manager.h"
#include "core/user_save_data.h"
#include "engine/platform.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_reward_box.h"

namespace dorvy {

// Each hook looks its manager up when it runs instead of capturing it, so hooks connected early
// work with a manager that appears later.
void connectUserSaveHooks() {
  UserSaveHooks& hooks = UserSaveData::hooks();
  hooks.saveGame = [](const std::string& stars) { HostBridge::get().SaveGame(stars); };
  // The event name doubles as the first key, with value "1"; the two pairs left over carry the
  // text "Empty".
  hooks.sendAnalytics = [](const std::string& event) {
    if (GameManager* gm = GameManager::_sm_SharedGameManager) {
      gm->FirebaseAnalytics_SendLog(event, event, "1", "Empty", "Empty", "Empty", "Empty");
    }
  };
  hooks.setNotification = [](int seconds) {
    if (GameManager* gm = GameManager::_sm_SharedGameManager) gm->set_Notification(seconds);
  };
  hooks.payStarBox = [] {
    UIManager* ui = UIManager::_sm_SharedUIManager;
    // Without a UI manager or a reward box nothing is paid.
    if (UIRewardBox* box = ui ? ui->getUIRewardBox() : nullptr) {
      box->setOriginFlag(1);
      box->payAhead();
    }
  };
}

// A host without the call leaves the device's own locale.
void GameManager::requestLocaleInfo() {
  // True means the host has already answered through hostcalls::fnCurrentCountry; going on would
  // overwrite its answer with the engine's locale.
  if (HostBridge::get().getLocaleInfo()) return;
  const engine::Locale& locale = engine::locale();
  fnCurrentCountry(locale.language, locale.country);
}

bool GameManager::requestAdLoading() { return HostBridge::get().AdLoadingStart(); }

bool GameManager::requestResumeAd() { return HostBridge::get().ShowResumeAds(); }

}  // namespace dorvy
