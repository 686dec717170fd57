// Openers of the popups of the daily propeller event, the butler's streak and the endless mode's gauge.
#include "popups/game_popup_butler.h"
#include "popups/game_popup_ceiling.h"
#include "popups/game_popup_mgr.h"
#include "popups/game_popup_propeller.h"
#include "popups/game_popup_stage_loss.h"

namespace dorvy {

void GamePopupMgr::fnGamePopupPropeller(bool show, bool claim, bool noPlay) {
  if (!show) return fnClosePopup(kPopupPropeller);
  openPopup<GamePopupPropeller>(kPopupPropeller,
                                [claim, noPlay](GamePopupPropeller& p) { p.setVisible(true, claim, noPlay); });
}

void GamePopupMgr::fnGamePopupPropellerFail(bool show) {
  if (!show) return fnClosePopup(kPopupPropellerFail);
  openPopup<GamePopupPropellerFail>(kPopupPropellerFail, [](GamePopupPropellerFail& p) { p.setVisible(true); });
}

void GamePopupMgr::fnGamePopupButlerExplicate(bool show) {
  if (!show) return fnClosePopup(kPopupButlerExplicate);
  openPopup<GamePopupButlerExplicate>(kPopupButlerExplicate, [](GamePopupButlerExplicate& p) { p.setVisible(true); });
}

void GamePopupMgr::fnGamePopupButlerFail(bool show) {
  if (!show) return fnClosePopup(kPopupButlerFail);
  openPopup<GamePopupButlerFail>(kPopupButlerFail, [](GamePopupButlerFail& p) { p.setVisible(true); });
}

void GamePopupMgr::fnGamePopupCeiling(bool show) {
  if (!show) return fnClosePopup(kPopupCeiling);
  openPopup<GamePopupCeiling>(kPopupCeiling, [](GamePopupCeiling& p) { p.setVisible(true); });
}

void GamePopupMgr::fnGamePopupCeilingGuide(bool show) {
  if (!show) return fnClosePopup(kPopupCeilingGuide);
  openPopup<GamePopupCeilingGuide>(kPopupCeilingGuide, [](GamePopupCeilingGuide& p) { p.setVisible(true); });
}

}  // namespace dorvy
