#include "playtest/windows.h"

#include "engine/director.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_manager.h"
#include "ui/windows/game_tutorial_mgr.h"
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
#include "ui/windows/ui_tutorial.h"
#include "ui/windows/ui_tutorial_guide.h"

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
  } else if (c == "GamePopupMagicPassStart") {
    dorvy::GamePopupMgr* popups = dorvy::GamePopupMgr::getShareGamePopupMgr();
    if (!popups) return false;
    popups->fnGamePopupMagicPassStart(true);
  } else if (c == "GamePopupADSEvent" || c == "GamePopupPiggyBank" || c == "GamePopupPiggyBankGuide") {
    dorvy::GamePopupMgr* popups = dorvy::GamePopupMgr::getShareGamePopupMgr();
    if (!popups) return false;
    if (c == "GamePopupADSEvent") popups->fnGamePopupADSEvent(true);
    if (c == "GamePopupPiggyBank") popups->fnGamePopupPiggyBank(true);
    if (c == "GamePopupPiggyBankGuide") popups->fnGamePopupPiggyBankGuide(true);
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
  } else if (c == "UITutorial") {
    // The game prepares it and leaves it hidden; here it is shown with its panel in the middle.
    auto* tutorial = made<dorvy::UITutorial>(*ui, c, 1001);
    tutorial->setShow_TutorialUI(true, argument);
    tutorial->setVisible(true);
    if (engine::Sprite* panel = tutorial->panel()) {
      const engine::Director& d = engine::Director::get();
      panel->setPosition(engine::Vec2{d.visibleSize().width / 2, d.visibleSize().height / 2} *
                         (1 / tutorial->windowScale()));
    }
  } else if (c == "BackCut") {
    // The manager's back-cut show, which the game never plays.
    ui->PlayBackCutAction();
  } else if (c == "lessons") {
    // The stage lessons start by themselves when play begins from now on.
    ui->connectStageLessons();
  } else if (c == "UITutorialGuide" && argument > 0) {
    // The in-game guide of a stage, on the board as it stands.
    made<dorvy::UITutorialGuide>(*ui, c, 10002)->setShow_Tutorial_Guide_InGame(true, argument, 0, {}, {}, nullptr);
  } else if (c == "GameTutorialMgr") {
    // The focus lesson of the player's next stage, on the board as it stands.
    dorvy::GameTutorialMgr* lesson = dorvy::GameTutorialMgr::getShareGameTutorialMgr();
    if (!lesson) return false;
    lesson->setDone(false);
    lesson->fnTutorialDataSetting();
    lesson->fnStageFocusTutorialSetting();
  } else if (c == "UITutorialGuide") {
    // The start window's use: a hole over the middle of the screen and the booster text below it.
    auto* guide = made<dorvy::UITutorialGuide>(*ui, c, 10002);
    const engine::Director& d = engine::Director::get();
    const engine::Vec2 middle = d.visibleOrigin() + engine::Vec2{d.visibleSize().width / 2, d.visibleSize().height / 2};
    guide->setShow_Tutorial_Guide_UI(true, argument ? argument : 150, middle - engine::Vec2{0, 240}, middle, {150, 150},
                                     nullptr, false);
  } else {
    return false;
  }
  return true;
}

}  // namespace playtest
