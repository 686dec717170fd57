// The windows that answer the back key in a way of their own; the others close, and each window's place in the
// close order is declared beside its show operation.
#include "app/game_calls.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_buy_game_item.h"
#include "ui/windows/ui_result_wnd.h"
#include "ui/windows/ui_start_info.h"
#include "ui/windows/ui_tutorial_guide.h"

namespace dorvy {

bool UIResultWnd::takeBackKey(UIManager& windows) {
  if (getUITouchAble() && !getActionPlay()) windows.resultNext();
  return true;
}

// The in-game guide's key skips the stage's lesson; the guide over a lobby window only closes.
bool UITutorialGuide::takeBackKey(UIManager& windows) {
  if (GameCalls* game = windows.getParentGameManager(); game && isInGame()) game->setTutorialSkip(true);
  setShow(false);
  return true;
}

// The item or continue offer answers as its close button does.
bool UIBuyGameItem::takeBackKey(UIManager&) {
  onBackKey();
  return true;
}

bool UIStartInfo::takeBackKey(UIManager& windows) {
  // A second key while it shrinks away takes nothing: the lobby is brought back once.
  if (isClosing()) return true;
  setShow(false);
  if (UIMainHud* hud = windows.getUIMainHudWnd()) hud->setting_Mode(UIMainHud::kModeLobby);
  return true;
}

}  // namespace dorvy
