#include "ui/ui_manager.h"

#include <vector>

#include "app/game_manager.h"
#include "board/puzzle_play.h"
#include "engine/settings.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_main_hud.h"
#include "ui/windows/ui_play_mission_short_wnd.h"
#include "ui/windows/ui_result_wnd.h"
#include "ui/windows/ui_simple_windows.h"
#include "ui/windows/ui_stage_wnd.h"

namespace dorvy {
namespace {
// The window manager sits this far above its parent's origin.
constexpr float kRaise = 70;
}  // namespace

UIManager* UIManager::_sm_SharedUIManager = nullptr;

UIManager::UIManager() {
  if (!_sm_SharedUIManager) _sm_SharedUIManager = this;
}

UIManager::~UIManager() {
  if (_sm_SharedUIManager == this) _sm_SharedUIManager = nullptr;
}

template <class T>
T* UIManager::window(const engine::Handle<engine::Node>& h) const {
  return static_cast<T*>(h.get());
}

UIMainHud* UIManager::getUIMainHudWnd() const { return window<UIMainHud>(hud_); }
UIResultWnd* UIManager::getUIResult() const { return window<UIResultWnd>(result_); }
UIPlayMissionShortWnd* UIManager::getUIPlayMissionShortWnd() const {
  return window<UIPlayMissionShortWnd>(missionShort_);
}
UIStageWnd* UIManager::getUIStageWnd() const { return window<UIStageWnd>(stage_); }
UIDailyReward* UIManager::getUIDailyReward() const { return window<UIDailyReward>(dailyReward_); }
UIOptions* UIManager::getUIOptions() const { return window<UIOptions>(options_); }
UIExitGame* UIManager::getUIExitGame() const { return window<UIExitGame>(exitGame_); }
UIBuyGameItem* UIManager::getUIBuyGameItem() const { return window<UIBuyGameItem>(buyGameItem_); }

void UIManager::Make_Get_Action(const std::string& picture, engine::Vec2 start, int kind, int count) {
  if (UIMainHud* hud = getUIMainHudWnd()) hud->Make_Get_Action(picture, start, kind, count);
}

void UIManager::initUIManager() {
  _sm_SharedUIManager = this;
  engine::TouchListener listener;
  listener.onBegan = [this](const engine::Touch&) { return !touchLock_ && getPossible_ChildUIOpen(); };
  addTouchListener(std::move(listener));
  setPosition(position() + engine::Vec2{0, kRaise});
  gameManager_ = dynamic_cast<GameManager*>(parent());
  auto hidden = [](std::unique_ptr<UIBase> w) {
    w->setVisible(false);
    return w;
  };
  stage_ = addChild(hidden(engine::make<UIStageWnd>()), 4);
  missionShort_ = addChild(hidden(engine::make<UIPlayMissionShortWnd>()), 6);
  hud_ = addChild(engine::make<UIMainHud>(), 100);
  result_ = addChild(hidden(engine::make<UIResultWnd>()), 1000);
  buyGameItem_ = addChild(hidden(engine::make<UIBuyGameItem>()), 1000);
  options_ = addChild(hidden(engine::make<UIOptions>()), 1000);
  exitGame_ = addChild(hidden(engine::make<UIExitGame>()), 1000);
  dailyReward_ = addChild(hidden(engine::make<UIDailyReward>()), 1000);
}

bool UIManager::getPossible_ChildUIOpen() const {
  for (const engine::Node* child : children()) {
    if (child == hud_.get() || child == stage_.get()) continue;
    if (child->isVisible()) return true;
  }
  return false;
}

bool UIManager::getPossible_ChildUIOpen_forBackButton() {
  UIResultWnd* result = getUIResult();
  if (result && result->isVisible() && result->getUITouchAble() && !result->getActionPlay()) {
    result->fnNextBtn();
    return true;
  }
  if (GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr(); popups && popups->fnBackKey()) return true;
  // The continue offer answers the back key as its close button does.
  if (UIBuyGameItem* offer = getUIBuyGameItem(); offer && offer->isVisible()) {
    offer->onBackKey();
    return true;
  }
  // The first open window, in a fixed order, closes.
  for (UIBase* w : std::vector<UIBase*>{getUIOptions(), getUIDailyReward(), getUIExitGame()}) {
    if (w && w->isVisible()) {
      w->setShow(false);
      return true;
    }
  }
  PuzzlePlay* board = gameManager_ ? gameManager_->getPuzzlePlay() : nullptr;
  if (board && board->isVisible() && board->getMapIndex() > 0) {
    if (UIOptions* options = getUIOptions()) options->setShow(true);
    return true;
  }
  return false;
}

void UIManager::setShow_ExitBox(bool) {
  if (UIExitGame* exitGame = getUIExitGame()) exitGame->setShow(true);
}

void UIManager::First_View_Setting(int kind) {
  engine::Settings& settings = engine::Settings::get();
  if (settings.getInt("Notic") <= 0) {
    settings.setInt("Notic", 1);
    settings.flush();
    if (GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr()) popups->fnGamePopupNotic(kind);
    return;
  }
  switch (kind) {
    case 0:
      if (UIMainHud* hud = getUIMainHudWnd()) hud->setting_Mode(UIMainHud::kModeLobbyFirst);
      if (UIStageWnd* stage = getUIStageWnd()) stage->setShow_StageUI(false);
      break;
    case 1:
      if (UIDailyReward* daily = getUIDailyReward()) daily->setShow(true);
      break;
    case 2:
      if (UIMainHud* hud = getUIMainHudWnd()) hud->setting_Mode(UIMainHud::kModeLobby);
      break;
    default:
      break;
  }
}

}  // namespace dorvy
