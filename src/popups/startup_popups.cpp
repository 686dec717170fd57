#include "popups/startup_popups.h"

#include "app/game_manager.h"

namespace dorvy {

void GamePopupAppUpdate::setVisible(bool show) {
  const bool wasShown = isVisible();
  GamePopupBase::setVisible(show);
  if (show || !wasShown || isVisible()) return;
  // Hidden and handed back: the start-up goes on past the prompt.
  if (GameManager* manager = GameManager::_sm_SharedGameManager) manager->Title_Loading_PlayPush();
}

}  // namespace dorvy
