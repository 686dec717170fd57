// Openers of the lobby's event popups whose windows are still to come: each shows nothing yet, so nothing is
// stacked and callers that wait for the popup's close carry on at once.
#include "popups/game_popup_mgr.h"

namespace dorvy {

void GamePopupMgr::fnGamePopupPropeller(bool, bool, bool) {}
void GamePopupMgr::fnGamePopupButlerExplicate(bool) {}

}  // namespace dorvy
