// Openers of the popups of the daily propeller event, the butler's streak and the endless mode's gauge.
#include "popups/game_popup_butler.h"
#include "popups/game_popup_ceiling.h"
#include "popups/game_popup_mgr.h"
#include "popups/game_popup_propeller.h"
#include "popups/game_popup_stage_loss.h"

namespace dorvy {

// Opens by itself rather than through showOrClose, whose show call passes a single argument; claim
// and noPlay have to reach the popup as well.
void GamePopupMgr::fnGamePopupPropeller(bool show, bool claim, bool noPlay) {
  if (!show) return fnClosePopup(kPopupPropeller);
  openPopup<GamePopupPropeller>(kPopupPropeller,
                                [claim, noPlay](GamePopupPropeller& p) { p.setVisible(true, claim, noPlay); });
}

void GamePopupMgr::fnGamePopupPropellerFail(bool show) {
  showOrClose<GamePopupPropellerFail>(show, kPopupPropellerFail);
}

void GamePopupMgr::fnGamePopupButlerExplicate(bool show) {
  showOrClose<GamePopupButlerExplicate>(show, kPopupButlerExplicate);
}

// Null both when nothing is held and when the held popup is of another class.
GamePopupButlerExplicate* GamePopupMgr::getGamePopupButlerExplicate() const {
  return dynamic_cast<GamePopupButlerExplicate*>(popup(kPopupButlerExplicate));
}

// Bypasses adopt, so the popup handed in gets no fnInit, number or parent from here. Null erases
// the entry instead of storing an empty handle, and the next openPopup for this number then builds
// a new popup.
void GamePopupMgr::setGamePopupButlerExplicate(GamePopupButlerExplicate* p) {
  if (p) {
    popups_[kPopupButlerExplicate] = p;
  } else {
    popups_.erase(kPopupButlerExplicate);
  }
}

void GamePopupMgr::fnGamePopupButlerFail(bool show) { showOrClose<GamePopupButlerFail>(show, kPopupButlerFail); }

void GamePopupMgr::fnGamePopupCeiling(bool show) { showOrClose<GamePopupCeiling>(show, kPopupCeiling); }

void GamePopupMgr::fnGamePopupCeilingGuide(bool show) { showOrClose<GamePopupCeilingGuide>(show, kPopupCeilingGuide); }

}  // namespace dorvy
