#include "ui/windows/ui_result_wnd.h"

#include "app/game_manager.h"

#include <algorithm>
#include <string>

#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"

namespace dorvy {

float UIResultWnd::get_Coin_Action_For_RewardBox(int n) {
  touchAble_ = true;
  return n < 1 ? 0.0f : 0.1f * static_cast<float>(n);
}

void UIResultWnd::fnNextBtn() {
  ++nextCount_;
  if (GameManager* manager = GameManager::_sm_SharedGameManager) manager->ShowAd_TimeCheck(4);
  setVisible(false);
}

void UIResultWnd::setShow_ResultUI_Fail(bool show) {
  if (!show) {
    stopAllActions();
    setVisible(false);
    return;
  }
  touchAble_ = true;
  GameManager* manager = GameManager::_sm_SharedGameManager;
  PuzzlePlay* board = manager ? manager->getPuzzlePlay() : nullptr;
  ++failCount_;
  if (manager && board) {
    const int stage = board->getMapIndex();
    UserSaveData* save = UserSaveData::getInstance();
    const bool starred = save && save->getMapClearData_at_MapIndex(stage) > 0;
    auto pair = [stage](int n) { return std::to_string(stage) + "_" + std::to_string(n); };
    manager->FirebaseAnalytics_SendLog("Fail_stage1", "first_or_renewal", pair(starred ? 100 : 0), "when", pair(1),
                                       "Empty", "Empty");
    const int items = std::min(5, board->getUseItemCount_1() + board->getUseItemCount_2() + board->getUseItemCount_3());
    manager->FirebaseAnalytics_SendLog("use_item1", "item_count", pair(items), "move_count",
                                       pair(board->getUseItemCount_4() > 0 ? 1 : 0), "Empty", "Empty");
  }
  if (manager) {
    manager->StopSound_Background_Music();
    manager->PlaySound_Effect_Sound("sound/Fail Bubbles");
    manager->ShowAd_TimeCheck(3);
  }
  if (board) board->setVisible(false);
  UIManager* ui = UIManager::_sm_SharedUIManager;
  if (UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr) hud->setting_Mode(3);
  setVisible(false);
}

}  // namespace dorvy
