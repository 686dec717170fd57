#include "ui/windows/ui_result_wnd.h"

#include "app/game_manager.h"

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

}  // namespace dorvy
