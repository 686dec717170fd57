#include "playtest/windows.h"

#include "engine/node.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_ask_leave_game.h"
#include "ui/windows/ui_ask_review.h"
#include "ui/windows/ui_daily_gift.h"
#include "ui/windows/ui_need_heart.h"
#include "ui/windows/ui_play_mission_wnd.h"
#include "ui/windows/ui_popup.h"
#include "ui/windows/ui_reward_box.h"
#include "ui/windows/ui_shop.h"
#include "ui/windows/ui_stage_new_wnd.h"
#include "ui/windows/ui_stage_wnd.h"

namespace playtest {
namespace {

template <class T>
T* made(dorvy::UIManager& ui, const std::string& windowClass, int z) {
  if (auto* w = dynamic_cast<T*>(ui.windowByClass(windowClass))) return w;
  auto w = engine::make<T>();
  w->setVisible(false);
  return ui.addChild(std::move(w), z);
}

}  // namespace

bool openWindow(const std::string& c, int argument) {
  dorvy::UIManager* ui = dorvy::UIManager::_sm_SharedUIManager;
  if (!ui) return false;
  if (c == "UIStageWnd") {
    // The game never builds its stage list; this shows it as its tools would.
    dorvy::UIStageWnd* list = ui->getUIStageWnd();
    if (!list) return false;
    list->initUI();
    list->setShow_StageUI(true);
  } else if (c == "UIShop") {
    made<dorvy::UIShop>(*ui, c, 1000)->setShow_ShopUI(true);
  } else if (c == "UIPopup") {
    made<dorvy::UIPopup>(*ui, c, 1002)->setShow_AskADsUI(true, argument);
  } else if (c == "UIAskReview") {
    made<dorvy::UIAskReview>(*ui, c, 1000)->setShow_AskReviewUI(true, argument);
  } else if (c == "UIAskLeaveGame") {
    made<dorvy::UIAskLeaveGame>(*ui, c, 1000)->setShow_AskLeaveGameUI(true, argument != 0);
  } else if (c == "UINeedHeart") {
    made<dorvy::UINeedHeart>(*ui, c, 1000)->setShow_NeedHeartUI(true, argument);
  } else if (c == "UIDailyGift") {
    made<dorvy::UIDailyGift>(*ui, c, 1001)->setShow_DailyRewardUI(true);
  } else if (c == "UIRewardBox") {
    auto* box = made<dorvy::UIRewardBox>(*ui, c, 3000);
    box->setOriginFlag(argument);
    box->setShow_RewardBoxUI(true);
  } else if (c == "UIPlayMissionWnd") {
    made<dorvy::UIPlayMissionWnd>(*ui, c, 1000)->setShow_MissionPlayUI(true);
  } else if (c == "UIStageNewWnd") {
    auto* screen = made<dorvy::UIStageNewWnd>(*ui, c, 4);
    screen->initUI();
    screen->setShow_NewStageUI(true);
  } else {
    return false;
  }
  return true;
}

}  // namespace playtest
