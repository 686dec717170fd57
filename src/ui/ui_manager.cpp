#include "ui/ui_manager.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/draw_node.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_main_hud.h"
#include "ui/windows/ui_ask_review.h"
#include "ui/windows/ui_buy_game_item.h"
#include "ui/windows/ui_play_mission_short_wnd.h"
#include "ui/windows/ui_popup.h"
#include "ui/windows/ui_result_wnd.h"
#include "ui/windows/ui_shop.h"
#include "ui/windows/ui_simple_windows.h"
#include "ui/windows/ui_stage_wnd.h"
#include "ui/windows/ui_start_info.h"
#include "ui/windows/ui_tutorial.h"
#include "ui/windows/ui_tutorial_guide.h"

namespace dorvy {
namespace {
// The window manager sits this far above its parent's origin.
constexpr float kRaise = 70;
// Window z-orders under the manager.
constexpr int kStageZ = 4;
constexpr int kMissionShortZ = 6;
constexpr int kHudZ = 100;
constexpr int kWindowZ = 1000;
constexpr int kStartInfoZ = 1002;
constexpr int kDailyGiftZ = 1001;
constexpr int kRewardBoxZ = 3000;
constexpr int kTutorialZ = 1001;
constexpr int kAskAdsZ = 1002;
// The back key on a result that counted broken coins waits for this many to fly first.
constexpr int kBackKeyCoins = 10;
constexpr float kCeilingRetry = 1.0f;

// A snapshot of the children, each held by handle: windows may hide, move or go while a walk calls them.
std::vector<engine::Handle<engine::Node>> snapshot(const engine::Node& parent) {
  std::vector<engine::Handle<engine::Node>> out;
  out.reserve(parent.children().size());
  for (engine::Node* child : parent.children()) out.emplace_back(child);
  return out;
}
}  // namespace

UIManager* UIManager::_sm_SharedUIManager = nullptr;

UIManager::UIManager() {
  if (!_sm_SharedUIManager) _sm_SharedUIManager = this;
}

UIManager::~UIManager() {
  if (_sm_SharedUIManager == this) _sm_SharedUIManager = nullptr;
}

template <class T>
T* UIManager::window(const engine::Handle<UIBase>& h) const {
  return static_cast<T*>(h.get());
}

UIMainHud* UIManager::getUIMainHudWnd() const { return window<UIMainHud>(hud_); }
void UIManager::setUIMainHudWnd(UIMainHud* hud) { hud_ = hud; }
UIStageWnd* UIManager::getUIStageWnd() const { return window<UIStageWnd>(stage_); }
UIStartInfo* UIManager::getUIStartInfo() const { return dynamic_cast<UIStartInfo*>(windowByClass("UIStartInfo")); }
UIResultWnd* UIManager::getUIResult() const { return window<UIResultWnd>(result_); }
UIPlayMissionShortWnd* UIManager::getUIPlayMissionShortWnd() const {
  return window<UIPlayMissionShortWnd>(missionShort_);
}
UIOptions* UIManager::getUIOptions() const { return window<UIOptions>(options_); }
UIExitGame* UIManager::getUIExitGame() const { return window<UIExitGame>(exitGame_); }
UIDailyReward* UIManager::getUIDailyReward() const { return window<UIDailyReward>(dailyReward_); }
UIDailyGift* UIManager::getUIDailyGift() const { return window<UIDailyGift>(dailyGift_); }
UIRewardBox* UIManager::getUIRewardBox() const { return window<UIRewardBox>(rewardBox_); }
UIBuyGameItem* UIManager::getUIBuyGameItem() const { return window<UIBuyGameItem>(buyGameItem_); }
UIShop* UIManager::getUIShop() const { return window<UIShop>(shop_); }
UIPopup* UIManager::getUIPopup() const { return window<UIPopup>(askAds_); }
UIAskReview* UIManager::getUIAskReview() const { return window<UIAskReview>(askReview_); }
UITutorial* UIManager::getUITutorial() const { return window<UITutorial>(tutorial_); }

UIBase* UIManager::windowByClass(const std::string& windowClass) const {
  for (engine::Node* child : children()) {
    auto* w = dynamic_cast<UIBase*>(child);
    if (w && w->windowClass() == windowClass) return w;
  }
  return nullptr;
}

void UIManager::initUIManager() {
  _sm_SharedUIManager = this;
  addTouchListener(engine::touchesTo(this, false));
  setPosition(position() + engine::Vec2{0, kRaise});
  gameManager_ = dynamic_cast<GameCalls*>(parent());

  auto hidden = [](std::unique_ptr<UIBase> w) {
    w->setVisible(false);
    return w;
  };
  // The HUD first, built at once; the stage list stays visible: the back key's walk starts with it.
  UIMainHud* hud = addChild(engine::make<UIMainHud>(), kHudZ);
  hud_ = hud;
  hud->initUI();
  stage_ = addChild(engine::make<UIStageWnd>(), kStageZ);
  missionShort_ = addChild(hidden(engine::make<UIPlayMissionShortWnd>()), kMissionShortZ);
  result_ = addChild(hidden(engine::make<UIResultWnd>()), kWindowZ);
  rewardBox_ = addChild(hidden(engine::make<UIRewardBox>()), kRewardBoxZ);
  buyGameItem_ = addChild(hidden(engine::make<UIBuyGameItem>()), kWindowZ);
  addChild(hidden(engine::make<UIStartInfo>()), kStartInfoZ);
  options_ = addChild(hidden(engine::make<UIOptions>()), kWindowZ);
  exitGame_ = addChild(hidden(engine::make<UIExitGame>()), kWindowZ);
  dailyGift_ = addChild(hidden(engine::make<UIDailyGift>()), kDailyGiftZ);
  dailyReward_ = addChild(hidden(engine::make<UIDailyReward>()), kWindowZ);
  shop_ = addChild(hidden(engine::make<UIShop>()), kWindowZ);
  askReview_ = addChild(hidden(engine::make<UIAskReview>()), kWindowZ);
  tutorial_ = addChild(hidden(engine::make<UITutorial>()), kTutorialZ);
  askAds_ = addChild(hidden(engine::make<UIPopup>()), kAskAdsZ);
  initTutorials();
}

// ---- Touches ------------------------------------------------------------------------------------------------------

bool UIManager::onTouchBegan(const engine::Touch& touch) {
  if (UITouch_Lock || !touchEnabled_) return false;
  for (const auto& h : snapshot(*this)) {
    auto* w = dynamic_cast<UIBase*>(h.get());
    if (!w || w == hud_.get() || !w->isVisible()) continue;
    if (w->UITouchBegan(touch)) break;
  }
  return true;
}

void UIManager::onTouchEnded(const engine::Touch& touch) {
  if (UITouch_Lock || !touchEnabled_) return;
  for (const auto& h : snapshot(*this)) {
    auto* w = dynamic_cast<UIBase*>(h.get());
    if (!w || w == hud_.get() || !w->isVisible()) continue;
    w->UITouchEnded(touch);
  }
}

bool UIManager::getPossible_ChildUIOpen() const {
  for (const engine::Node* child : children()) {
    const auto* w = dynamic_cast<const UIBase*>(child);
    if (!w || w == hud_.get() || w == stage_.get()) continue;
    if (w->isVisible()) return true;
  }
  return false;
}

bool UIManager::IsPopupVisible() const {
  for (const engine::Node* child : children()) {
    if (child == hud_.get() || child == stage_.get()) continue;
    if (child->isVisible()) return true;
  }
  GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr();
  return popups && !popups->isEmpty();
}

// ---- Back key -----------------------------------------------------------------------------------------------------

UIResultWnd* UIManager::touchableResult() const {
  UIResultWnd* result = getUIResult();
  return result && result->isVisible() && result->getUITouchAble() ? result : nullptr;
}

bool UIManager::isPlaying() const {
  const UIMainHud* hud = getUIMainHudWnd();
  const PuzzlePlay* board = gameManager_ ? gameManager_->getPuzzlePlay() : nullptr;
  const UIResultWnd* result = getUIResult();
  return hud && hud->isPlayingMode() && board && board->isVisible() && board->getMapIndex() > 0 &&
         !(result && result->isVisible());
}

void UIManager::resultNext() {
  UIResultWnd* result = getUIResult();
  if (!result) return;
  if (result->DelayActionGetCoin(0)) {
    const float wait = result->get_Coin_Action_For_RewardBox(kBackKeyCoins);
    engine::Handle<UIResultWnd> target(result);
    run(engine::sequence(engine::delay(wait), engine::call([target] {
                           if (target) target->fnNextBtn();
                         })));
    return;
  }
  result->fnNextBtn();
}

void UIManager::openInGameOptions() {
  if (UIOptions* options = getUIOptions(); options && !options->isVisible()) options->setShow(true);
}

bool UIManager::getPossible_ChildUIOpen_forBackButton() {
  engine::log("### getPossible_ChildUIOpen_forBackButton ###");
  for (const auto& h : snapshot(*this)) {
    engine::Node* child = h.get();
    if (!child) continue;
    if (child == result_.get()) {
      const UIResultWnd* result = getUIResult();
      if (touchableResult() && !result->getActionPlay()) {
        resultNext();
        return true;
      }
    }
    if (GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr(); popups && popups->fnBackKey()) return true;
    if (child != hud_.get() && dynamic_cast<UIBase*>(child)) {
      if (IsPopupTouched()) {
        engine::log("Touch Test :: Back Input true");
        return true;
      }
    }
    if (child == hud_.get() && isPlaying()) {
      openInGameOptions();
      return true;
    }
  }
  engine::log("### getPossible_ChildUIOpen_forBackButton 10 ###");
  return false;
}

bool UIManager::IsPopupTouched() {
  // The open window that stands first in the close order takes the key.
  UIBase* first = nullptr;
  for (engine::Node* child : children()) {
    auto* w = dynamic_cast<UIBase*>(child);
    if (!w || !w->isVisible() || w->backKeyPlace() == BackKeyPlace::kNone) continue;
    if (!first || w->backKeyPlace() < first->backKeyPlace()) first = w;
  }
  // During play with nothing before them open: the in-game options.
  if (!first || first->backKeyPlace() > BackKeyPlace::kInGameOptions) {
    const UIStageWnd* stage = getUIStageWnd();
    if (stage && !stage->isVisible() && isPlaying()) {
      openInGameOptions();
      return true;
    }
  }
  return first && first->takeBackKey(*this);
}

void UIManager::AllVisibleControll_PopupUIs(engine::Node* keep) {
  const std::vector<UIBase*> order = {getUIResult(),    getUIPlayMissionShortWnd(), getUIOptions(),     getUIExitGame(),
                                      getUIAskReview(), getUIDailyReward(),         getUIBuyGameItem(), getUIShop(),
                                      getUIPopup()};
  for (UIBase* w : order) {
    if (!w || w == keep || !w->isVisible()) continue;
    if (w == getUIPlayMissionShortWnd()) {
      getUIPlayMissionShortWnd()->setShow_MissionPlayShortUI(false);
    } else if (w == getUIPopup()) {
      w->setVisible(false);
    } else {
      w->setShow(false);
    }
  }
}

// ---- Shows and forwarding -----------------------------------------------------------------------------------------

void UIManager::setShow_StartInfoUI(bool show, int stage, int flag) {
  UIBase* start = windowByClass("UIStartInfo");
  if (!show) {
    if (start) start->setShow(false);
    return;
  }
  UserSaveData* save = UserSaveData::getInstance();
  if (save && save->fnMaxMapIndex() && !save->ceilingsystemTutorial) {
    // The endless-mode guide stands in for the start window the first time.
    save->fnCeiingSystemTutorialUpdate();
    if (GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr()) popups->fnGamePopupCeilingGuide(true);
    return;
  }
  // The stage asked for (0: the one opened last), so the lobby's Play opens the stage the player has reached.
  if (auto* info = dynamic_cast<UIStartInfo*>(start)) {
    info->setShow_StartInfoUI(true, stage, flag);
  } else if (start) {
    start->setShow(true);
  }
}

void UIManager::fnShowStartinfoByForce() {
  UIMainHud* hud = getUIMainHudWnd();
  if (!hud) return;
  hud->setting_Mode(UIMainHud::kModeWindowOverLobby);
  UserSaveData* save = UserSaveData::getInstance();
  setShow_StartInfoUI(true, (save ? save->Find_Now_MapIndex() : 0) + 1, 1);
}

void UIManager::setShow_UIPopup(bool show, int context) {
  if (UIPopup* ask = getUIPopup()) ask->setShow_AskADsUI(show, context);
}

void UIManager::setShow_TutorialUI(bool show, int stage) {
  if (UITutorial* t = getUITutorial()) t->setShow_TutorialUI(show, show ? stage : 0);
}

void UIManager::setShow_ExitBox(bool) {
  if (UIExitGame* exitGame = getUIExitGame()) exitGame->setShow(true);
}

void UIManager::fnGamePopupMagicPassStart(bool show) {
  if (GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr()) popups->fnGamePopupMagicPassStart(show);
}

void UIManager::fnGamePopupMagicPassGuide(bool show) {
  if (GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr()) popups->fnGamePopupMagicPassGuide(show);
}

void UIManager::setShowMainWnd(bool show) {
  if (UIMainHud* hud = getUIMainHudWnd()) hud->setVisible(show);
}

void UIManager::First_View_Setting(int view) {
  engine::Settings& settings = engine::Settings::get();
  if (settings.getInt("Notic") <= 0) {
    if (GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr()) popups->fnGamePopupNotic(view);
    settings.setInt("Notic", 1);
    settings.flush();
    return;
  }
  switch (view) {
    case 0:
      if (UIMainHud* hud = getUIMainHudWnd()) hud->setting_Mode(UIMainHud::kModeBlank);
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

void UIManager::Play_Char_FaceAction(int face) {
  UIMainHud* hud = getUIMainHudWnd();
  if (!hud) return;
  switch (face) {
    case 0:
      hud->Change_Charicter_OriginFace();
      break;
    case 1:
      hud->Change_Charicter_HappyFace();
      break;
    case 2:
      hud->Change_Charicter_MakeBoomFace();
      break;
    case 3:
      hud->Change_Charicter_GameEndingFace();
      break;
    case 4:
      hud->Change_Charicter_GameEnding2Face();
      break;
    default:
      break;
  }
}

void UIManager::Five_Move_Action(bool on) {
  if (UIMainHud* hud = getUIMainHudWnd()) hud->Five_Move_Action(on);
}

void UIManager::Init_Gage_Info_setting() {
  if (UIMainHud* hud = getUIMainHudWnd()) hud->Init_Gage_Info();
}

float UIManager::Make_Get_Action(const std::string& frame, engine::Vec2 from, int kind, int slot) {
  UIMainHud* hud = getUIMainHudWnd();
  return hud ? hud->Make_GetAction(frame, from, kind, slot) : 0;
}

float UIManager::Make_Get_Action(const std::string& frame, engine::Color3B color, engine::Vec2 from, int kind, int slot,
                                 float scale) {
  UIMainHud* hud = getUIMainHudWnd();
  return hud ? hud->Make_GetAction(frame, color, from, kind, slot, scale) : 0;
}

void UIManager::Make_GetAction_Icon(const std::string& frame, engine::Vec2 from, int slot) {
  if (UIMainHud* hud = getUIMainHudWnd()) hud->Make_GetAction_Icon(frame, from, slot);
}

float UIManager::Make_Get_Statue_Action(const std::string& frame, engine::Vec2 from, int slot, float scale) {
  UIMainHud* hud = getUIMainHudWnd();
  return hud ? hud->Make_GetStatue_Action(frame, from, slot, scale) : 0;
}

void UIManager::Make_Get_Butterfly_Action(engine::Vec2 from, int slot) {
  if (UIMainHud* hud = getUIMainHudWnd()) hud->Make_GetButterfly_Action(from, slot);
}

void UIManager::Play_BubbleGun_Toss_Effect() {
  if (UIMainHud* hud = getUIMainHudWnd()) hud->Play_BubbleGun_Toss_Effect();
}

engine::Vec2 UIManager::getTopPosion() const {
  const UIMainHud* hud = getUIMainHudWnd();
  return hud ? hud->getTopPosion() : engine::Vec2{};
}

void UIManager::Timing_Visible_Control(engine::Node* node, bool show, float delay) {
  if (!node) return;
  node->run(engine::sequence(engine::delay(delay), show ? engine::show() : engine::hide()));
}

namespace {
constexpr int kBackCutZ = 200000;
// The iris: black from the hole's rim out to far beyond the screen, so that at its smallest scale it still covers
// every corner and at its largest the hole does.
constexpr float kIrisHole = 60;
constexpr float kIrisOuter = 1800;
constexpr int kIrisSegments = 64;
constexpr float kIrisOpen = 25;

std::unique_ptr<engine::DrawNode> makeIris() {
  auto iris = engine::DrawNode::create();
  const engine::Color4F black{0, 0, 0, 1};
  for (int i = 0; i < kIrisSegments; ++i) {
    const float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kIrisSegments;
    const float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kIrisSegments;
    const engine::Vec2 in0{std::cos(a0) * kIrisHole, std::sin(a0) * kIrisHole};
    const engine::Vec2 in1{std::cos(a1) * kIrisHole, std::sin(a1) * kIrisHole};
    const engine::Vec2 out0{std::cos(a0) * kIrisOuter, std::sin(a0) * kIrisOuter};
    const engine::Vec2 out1{std::cos(a1) * kIrisOuter, std::sin(a1) * kIrisOuter};
    iris->drawTriangle(in0, out0, out1, black);
    iris->drawTriangle(in0, out1, in1, black);
  }
  return iris;
}
}  // namespace

void UIManager::PlayBackCutAction() {
  stopAllActions();
  const engine::Rect screen = engine::Director::get().visibleRect();
  const engine::Vec2 centre = screen.origin + engine::Vec2{screen.size.width / 2, screen.size.height / 2} - position();
  if (!backCutIris_) {
    backCutIris_ = addChild(makeIris(), kBackCutZ);
    backCutMark_ = addChild(engine::Sprite::createWithFrame("play_star_on.png"), kBackCutZ + 1);
  }
  engine::Node* iris = backCutIris_.get();
  engine::Node* mark = backCutMark_.get();
  iris->setPosition(centre);
  iris->setVisible(false);
  iris->stopAllActions();
  iris->setScale(kIrisOpen);
  iris->run(engine::sequence(engine::show(), engine::scaleTo(0.2f, 0.5f), engine::delay(0.4f),
                             engine::scaleTo(0.4f, kIrisOpen), engine::hide(), engine::scaleTo(0, 1),
                             engine::call([this] { PlayBackCutActionEnd(); })));
  if (mark) {
    mark->setPosition(centre);
    mark->setVisible(false);
    mark->stopAllActions();
    mark->run(engine::sequence(engine::delay(0.25f), engine::show(), engine::delay(0.3f), engine::hide()));
  }
  touchEnabled_ = false;
}

void UIManager::PlayBackCutActionEnd() { touchEnabled_ = true; }

void UIManager::fnHomeUICeilingGageSetting(bool flag) {
  UIMainHud* hud = getUIMainHudWnd();
  if (hud && hud->isVisible()) {
    hud->fnCeilingGageSetting(flag);
    return;
  }
  run(engine::sequence(engine::delay(kCeilingRetry), engine::call([this, flag] { fnHomeUICeilingGageSetting(flag); })));
}

void UIManager::Check_WeekRewardInfo() {
  engine::Settings& settings = engine::Settings::get();
  const std::int64_t now = engine::Clock::get().now();
  if (now <= settings.getInt("LastLoginTimestamp")) return;
  settings.setInt("LastLoginTimestamp", static_cast<int>(now));
  settings.flush();
  if (engine::Clock::get().localNow().day == settings.getInt("LastLoginDay")) return;
  UserSaveData* save = UserSaveData::getInstance();
  if (save && save->Find_Now_MapIndex() == 0) {
    if (gameManager_) {
      gameManager_->sounds().StopSound_Background_Music();
      gameManager_->GameStart();
    }
    return;
  }
  if (UIDailyReward* daily = getUIDailyReward()) daily->setShow(true);
}

}  // namespace dorvy
