// GameManager: the per-frame update (ad timers, lobby idle flag, day change), touch routing to the board, the back
// key, the developer keys, and the stage-change transition.
#include <cmath>

#include "app/game_manager.h"
#include "app/player_state.h"
#include "board/puzzle_play.h"
#include "effects/back_ground_play.h"
#include "effects/productions/game_production_mgr.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "level/map_parser.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_buy_game_item.h"
#include "ui/windows/ui_play_mission_short_wnd.h"
#include "ui/windows/ui_result_wnd.h"

namespace dorvy {
namespace {

constexpr float kIdleSeconds = 30;
// A transition longer than this is a stage start: the level is read and the mission intro opens.
constexpr float kStageStartDelay = 1.5f;
constexpr float kCoverScale = 14;
constexpr int kCoverZ = 10000;
// The title play sprite takes taps only once it has faded in this far.
constexpr std::uint8_t kPlayTapOpacity = 200;
// The mouse picks the board cell whose centre lies within this distance.
constexpr float kMouseCellRadius = 30;

bool isBack(engine::Key key) { return key == engine::Key::Back; }

}  // namespace

void GameManager::update(engine::Seconds dt) {
  AdShowTime += dt;
  AdShowTime_Resume += dt;
  checkDayChange();
  BackGroundPlay* background = getSpriteBackReal();
  engine::Node* character = background ? background->getChar_Stage_Hud() : nullptr;
  if (!character || !character->isVisible()) return;
  UIManager* ui = getUIManager();
  UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr;
  engine::Node* start = hud ? hud->getBtn_GameStart() : nullptr;
  if (!NotTouch && start && !start->hasAction(UIMainHud::kStartHintTag)) {
    idleTime_ += dt;
    if (idleTime_ >= kIdleSeconds) {
      NotTouch = true;
      idleTime_ = 0;
    }
  }
  GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr();
  if ((ui && ui->getPossible_ChildUIOpen()) || (popups && !popups->isEmpty())) {
    NotTouch = false;
    idleTime_ = 0;
  }
}

namespace {
bool popupOpen() {
  GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr();
  return popups && !popups->isEmpty();
}
}  // namespace

bool GameManager::onTouchBegan(const engine::Touch& touch) {
  PuzzlePlay* board = getPuzzlePlay();
  if (board && board->getIsEnddingAction()) {
    if (board->getMapIndex() >= 1) {
      stopAllActions();
      board->Skip_EndGame();
    }
    return false;
  }
  UIManager* ui = getUIManager();
  if (ui && ui->getPossible_ChildUIOpen()) return true;
  // Under a popup the board takes no touches.
  if (popupOpen()) return true;
  if (board) board->TouchBegin_CheckPuzzle(touch.location);
  BackGroundPlay* background = getSpriteBackReal();
  engine::Node* character = background ? background->getChar_Stage_Hud() : nullptr;
  if (character && character->isVisible()) {
    idleTime_ = 0;
    MakeMoveControllerAction();
  }
  return true;
}

void GameManager::MakeMoveControllerAction() {
  UIManager* ui = getUIManager();
  UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr;
  engine::Node* start = hud ? hud->getBtn_GameStart() : nullptr;
  if (!start || !start->isVisible() || !start->hasAction(UIMainHud::kStartHintTag)) return;
  NotTouch = false;
  start->stopAction(UIMainHud::kStartHintTag);
  if (BackGroundPlay* background = getSpriteBackReal()) background->Charicter_Move_Controller();
}

void GameManager::onTouchMoved(const engine::Touch& touch) {
  UIManager* ui = getUIManager();
  if ((ui && ui->getPossible_ChildUIOpen()) || popupOpen()) return;
  if (PuzzlePlay* board = getPuzzlePlay()) board->TouchMove_CheckPuzzle(touch.location);
}

void GameManager::onTouchEnded(const engine::Touch& touch) {
  UIManager* ui = getUIManager();
  if (ui && ui->getPossible_ChildUIOpen()) return;
  engine::Sprite* play = getTitlePlay();
  if (play && play->isVisible() && play->boundingBox().contains(touch.location) && play->opacity() > kPlayTapOpacity) {
    Title_Loading_PlayPush();
    return;
  }
  if (popupOpen()) return;
  if (PuzzlePlay* board = getPuzzlePlay()) board->TouchEnd_CheckPuzzle(touch.location);
}

void GameManager::onTouchCancelled(const engine::Touch&) {}

bool GameManager::getIsGame_PlayAction() const {
  if (IsBoardActionBusy || IsTurnActionBusy) return true;
  PuzzlePlay* board = getPuzzlePlay();
  return board && board->getIsEnddingAction();
}

void GameManager::onKeyReleased(engine::Key key) {
  UIManager* ui = getUIManager();
  if (!ui || !isBack(key)) return;
  GameProductionMgr* productions = GameProductionMgr::getShareGameProductionMgr();
  if (productions && productions->fnProductionPlaying()) return;
  if (!getIsGame_PlayAction()) {
    if (!ui->getPossible_ChildUIOpen_forBackButton()) ui->setShow_ExitBox(true);
    return;
  }
  UIResultWnd* result = ui->getUIResult();
  if (result && result->isVisible() && result->getUITouchAble() && !result->getActionPlay()) {
    if (result->DelayActionGetCoin(0)) {
      const float wait = result->get_Coin_Action_For_RewardBox(10);
      engine::Handle<UIResultWnd> target(result);
      run(engine::sequence(engine::delay(wait), engine::call([target] {
                             if (target) target->fnNextBtn();
                           })));
    } else {
      result->fnNextBtn();
    }
    return;
  }
  // The continue offer holds the turn until it is answered: the key answers as its close button does.
  UIBuyGameItem* offer = ui->getUIBuyGameItem();
  if (offer && offer->isVisible() &&
      (offer->offerKind() == UIBuyGameItem::kContinue || offer->offerKind() == UIBuyGameItem::kContinueVideo)) {
    offer->onBackKey();
    return;
  }
  UIPlayMissionShortWnd* intro = ui->getUIPlayMissionShortWnd();
  if (intro && intro->isVisible() && intro->getIsTouchedExit()) {
    intro->setShow_MissionPlayShortUI(false);
    intro->setIsTouchedExit(false);
  }
}

// Developer shortcuts on the board, for desktop builds made with the developer cheats option.
void GameManager::onKeyPressed(engine::Key key) {
#if defined(DORVY_DEV_CHEATS)
  PuzzlePlay* board = getPuzzlePlay();
  if (!board) return;
  const int column = mouseColumn_;
  const int row = mouseRow_;
  switch (key) {
    case engine::Key::Space:
      board->Cheat_Make_Block();
      return;
    case engine::Key::H:
      board->Cheat_Make_Block(1, column, row);
      return;
    case engine::Key::W:
      board->Cheat_Make_Block(2, column, row);
      return;
    case engine::Key::B:
      board->Cheat_Make_Block(3, column, row);
      return;
    case engine::Key::E:
      board->Cheat_Make_Block(4, column, row);
      return;
    case engine::Key::R:
      board->Cheat_Make_Block(5, column, row);
      return;
    case engine::Key::F:
      board->Serch_CrashBlock_for_BubbleGun();
      return;
    case engine::Key::L:
      if (UIManager* ui = getUIManager()) ui->First_View_Setting(1);
      return;
    case engine::Key::Z:
      if (GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr()) popups->fnGamePopupMagicPassStart(true);
      return;
    default:
      break;
  }
  // F1 to F7 put a block of that colour on the cell.
  const int colour = static_cast<int>(key) - static_cast<int>(engine::Key::F1) + 1;
  if (colour >= 1 && colour <= 7) {
    board->MakeBlockSprite(column, row, colour, board->childByTag(PuzzlePlay::kBlockLayerTag), false);
    board->Switch_Tick_Moving(true);
  }
#else
  (void)key;
#endif
}

void GameManager::onMouseMove(const engine::MouseEvent& event) {
  PuzzlePlay* board = getPuzzlePlay();
  if (!board) return;
  for (int row = 0; row <= 8; ++row) {
    for (int column = 0; column <= 8; ++column) {
      const engine::Vec2 centre = board->getWorldPos_at_MapXY(column, row);
      const engine::Vec2 d = centre - event.location;
      if (std::sqrt(d.x * d.x + d.y * d.y) < kMouseCellRadius) {
        mouseColumn_ = column;
        mouseRow_ = row;
        return;
      }
    }
  }
}

void GameManager::MoveScreen_Action(engine::Color3B, engine::Color3B, engine::Action action, float delay) {
  if (!moveScreenCover_) {
    const engine::Director& director = engine::Director::get();
    if (auto cover = engine::Sprite::createWithFrame("back_white.png")) {
      cover->setScale(kCoverScale);
      cover->setColor({0, 0, 0});
      cover->setPosition(director.visibleSize().width / 2, director.visibleSize().height / 2);
      cover->setOpacity(0);
      cover->setGlobalZOrder(kCoverZ);
      moveScreenCover_ = addChild(std::move(cover), kCoverZ);
    } else {
      // Without the picture the transition still needs a carrier for its delay.
      moveScreenCover_ = addChild(engine::Node::create(), kCoverZ);
    }
  }
  UIManager* ui = getUIManager();
  const float mapChange = ui ? ui->getMapChangeDelay() : 0.0f;
  moveScreenCover_->run(engine::sequence(engine::delay(mapChange + delay), std::move(action)), kMoveScreenTag);
  if (delay <= kStageStartDelay) return;
  IsBoardActionBusy = true;
  IsTurnActionBusy = true;
  PuzzlePlay* board = getPuzzlePlay();
  const int stage = player::allStagesCleared() ? player::endlessStage() : (board ? board->getMapIndex() : 0);
  if (CMapParser* parser = CMapParser::_sm_SharedMapParser) {
    if (!parser->Parser_map(stage)) {
      // The reader has shown its message box. No board is built on a half-read stage: the transition is dropped
      // and the player is back in the lobby with nothing stored or spent.
      engine::log("stage {} could not be read", stage);
      cancelStageStart();
      return;
    }
  }
  if (UIPlayMissionShortWnd* intro = ui ? ui->getUIPlayMissionShortWnd() : nullptr) {
    intro->setShow_MissionPlayShortUI(true);
  }
}

void GameManager::cancelStageStart() {
  if (moveScreenCover_) moveScreenCover_->stopAction(kMoveScreenTag);
  IsBoardActionBusy = false;
  IsTurnActionBusy = false;
  if (PuzzlePlay* board = getPuzzlePlay()) board->setVisible(false);
  UIManager* ui = getUIManager();
  if (UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr) hud->setting_Mode(UIMainHud::kModeLobby);
}

// Only a pending delayed build is cut short: once the transition's action has run (or when none was started) the
// board is already built, and building it again would stack a second board on the first.
void GameManager::MoveScreen_Action_Now() {
  if (!moveScreenCover_ || !moveScreenCover_->hasAction(kMoveScreenTag)) return;
  moveScreenCover_->stopAction(kMoveScreenTag);
  if (PuzzlePlay* board = getPuzzlePlay()) board->CreateAction_Start();
}

void GameManager::StartItem_Maker() {
  const bool boosters = player::startBoostersWanted();
  const int butler = player::butlerStep();
  PuzzlePlay* board = getPuzzlePlay();
  // Play starts once, after the butler and the boosters have both been delivered.
  if (board) board->StartItem_Phase_Begin((butler != 0 ? 1 : 0) + (boosters ? 1 : 0));
  if (butler != 0 && board) board->fnButlerApply();
  if (boosters) {
    run(engine::sequence(engine::delay(0.1f), engine::call([this] {
                           if (PuzzlePlay* b = getPuzzlePlay()) b->setting_StartItem_Action();
                         })));
  } else if (butler == 0 && board) {
    board->StartItem_Action_End();
  }
}

void GameManager::setBackground_Blur_set(bool blur) {
  if (BackGroundPlay* background = getSpriteBackReal()) background->setting_blur_set(blur);
}

void GameManager::BackgroundControl_atIndex(int, float) {
  if (BackGroundPlay* background = getSpriteBackReal()) background->setVisible(true);
}

void GameManager::setBackgroundControl(engine::Color3B, float) {
  if (getSpriteBackReal()) return;
  BackGroundPlay* background = addChild(engine::make<BackGroundPlay>(), 0);
  setSpriteBackReal(background);
  background->initBackGoundPlay();
}

void GameManager::setMake_BackgroundControl(int) {}

int GameManager::fnNotchCheck() const { return 3; }

engine::Vec2 GameManager::Change_Position(engine::Vec2 p) const {
  const engine::Director& director = engine::Director::get();
  const engine::Vec2 origin = director.visibleOrigin();
  const engine::Size visible = director.visibleSize();
  return {origin.x + p.x / 614 * visible.width, origin.y + p.y / 1024 * visible.height};
}

void GameManager::Upcount_PuzzlePlay_MapIndex() {
  PuzzlePlay* board = getPuzzlePlay();
  if (!board) return;
  board->setMapIndex(board->getMapIndex() + 1);
  board->setMapSubIndex(5);
}

void GameManager::Reset_Game() {}

}  // namespace dorvy
