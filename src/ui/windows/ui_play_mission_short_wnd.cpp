#include "ui/windows/ui_play_mission_short_wnd.h"

#include "app/game_manager.h"
#include "engine/action.h"

namespace dorvy {
namespace {
// The intro becomes closable once it has slid in, and slides out by itself.
constexpr float kSlideIn = 0.5f;
constexpr float kStay = 2.5f;
}  // namespace

void UIPlayMissionShortWnd::setShow_MissionPlayShortUI(bool show) {
  stopAllActions();
  if (show) {
    setVisible(true);
    touchedExit_ = false;
    run(engine::sequence(engine::delay(kSlideIn), engine::call([this] { touchedExit_ = true; }), engine::delay(kStay),
                         engine::call([this] {
                           touchedExit_ = false;
                           setVisible(false);
                         })));
    return;
  }
  setVisible(false);
  if (GameManager* manager = GameManager::_sm_SharedGameManager) {
    manager->PlaySound_Background_Music("sound/BGM_play");
    manager->MoveScreen_Action_Now();
  }
}

}  // namespace dorvy
