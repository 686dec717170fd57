/*
 * Walks the player through a stage's lesson one step at a time: a hole in a cover, a balloon and a
 * pointing hand, then the swipe, tap or release that the step waits for. fnTutorialDataSetting
 * must load the steps before fnStageFocusTutorialSetting shows the first one. The touch handlers
 * pass the player's move to the board and call fnTutorialGetOut, which schedules the next showing
 * or ends the lesson. A set steps_ means a lesson is loaded, while done_ and switching_ hold
 * touches back between steps and after the end.
 */
#include "ui/windows/game_tutorial_mgr.h"

#include <cmath>

#include "app/game_calls.h"
#include "board/puzzle_play.h"
#include "core/game_data.h"
#include "core/game_data_records.h"
#include "core/game_math.h"
#include "core/user_save_data.h"
#include "effects/productions/game_production_mgr.h"
#include "effects/spine_manager.h"
#include "engine/action.h"
#include "engine/director.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"

namespace dorvy {
namespace {
constexpr int kLayerZ = 100000;
constexpr float kRetry = 1.0f;
constexpr float kSwitchTime = 1.0f;
// Share of a cell's pitch a drag must exceed to count as a swipe: with cells 80 units apart, more
// than 44.
constexpr float kSwipeShare = 0.55f;
constexpr int kBalloonType = 3;
// Tags the pending retry so that a new one replaces it instead of running beside it.
constexpr int kStepRetryTag = 7102;

// Not an owner: the game's root node holds the layer, and the destructor clears this pointer.
GameTutorialMgr* g_instance = nullptr;

// The board is 9 columns by 11 rows, so (8, 10) is the last cell and (-1, -1) is off it.
bool onBoard(engine::Vec2 c) { return c.x >= 0 && c.x < 9 && c.y >= 0 && c.y < 11; }
engine::Vec2 world(PuzzlePlay* b, engine::Vec2 cell) {
  return b->getWorldPos_at_MapXY(static_cast<int>(cell.x), static_cast<int>(cell.y));
}
void releaseOverlay() {
  if (GameProductionMgr* p = GameProductionMgr::getShareGameProductionMgr()) {
    p->fnGameProductionFocusingBallon(false, {}, {}, 0, 0, {}, false);
  }
}
// The board shows a stage: visible, with a stage number.
bool inPlay(const PuzzlePlay* b) { return b && b->isVisible() && b->getMapIndex() > 0; }
}  // namespace

// Built on the first call that finds a game, null before that. The content size is set here
// because balloon positions are scaled to it later.
GameTutorialMgr* GameTutorialMgr::getShareGameTutorialMgr() {
  if (g_instance) return g_instance;
  GameCalls* gm = game();
  if (!gm) return nullptr;
  auto made = engine::make<GameTutorialMgr>();
  made->setContentSize(engine::Director::get().visibleSize());
  g_instance = gm->rootNode()->addChild(std::move(made), kLayerZ);
  g_instance->scheduleUpdate();
  return g_instance;
}

// Unlike getShareGameTutorialMgr this never builds the layer, so it can return null.
GameTutorialMgr* GameTutorialMgr::existing() { return g_instance; }

void GameTutorialMgr::setBoard(PuzzlePlay* board) { board_ = board; }

// A board given through setBoard wins; without one the game's own board is used, or null when
// there is no game.
PuzzlePlay* GameTutorialMgr::board() const {
  if (PuzzlePlay* b = board_.get()) return b;
  return game() ? game()->getPuzzlePlay() : nullptr;
}

GameTutorialMgr::~GameTutorialMgr() {
  if (engine::SkeletonAnimation* h = hand_.get()) h->removeFromParent();
  // Cleared so that the next getShareGameTutorialMgr builds a new layer rather than returning a
  // dead one.
  if (g_instance == this) g_instance = nullptr;
}

// Loads the lesson of the stage after the saved index: index 4 loads stage 5, and no save loads
// stage 1. It leaves done_ alone, so a caller starting a lesson after an earlier one must clear
// that itself.
void GameTutorialMgr::fnTutorialDataSetting() {
  PuzzlePlay* b = board();
  if (!b) return;
  UserSaveData* save = UserSaveData::getInstance();
  steps_ = GameData::getShareGameData()->fnGetTutorialDataAtStage((save ? save->Find_Now_MapIndex() : 0) + 1);
  // An empty list becomes null, so a set steps_ always has at least one step.
  if (steps_ && steps_->steps.empty()) steps_ = nullptr;
  counter_ = 0;
  // Remembered so that update ends only lessons that began on a board in play.
  boardWasInPlay_ = inPlay(b);
  const engine::Vec2 c44 = b->getWorldPos_at_MapXY(4, 4);
  pitch_ = {b->getWorldPos_at_MapXY(5, 4).x - c44.x, b->getWorldPos_at_MapXY(4, 5).y - c44.y};
}

// counter_ counts from 1: 0 means no step has been shown yet, and 1 reads steps[0].
const tagTUTORIALDATACELL* GameTutorialMgr::current() const {
  if (!steps_ || counter_ < 1 || counter_ > static_cast<int>(steps_->steps.size())) return nullptr;
  return steps_->steps[counter_ - 1].get();
}

// With three steps this holds while counter_ is 0, 1 or 2.
bool GameTutorialMgr::hasNext() const { return steps_ && counter_ < static_cast<int>(steps_->steps.size()); }

// Shape type 1 points at the HUD and needs no cell. Otherwise the hole's cell must be on the
// board, plus both hand cells for a swipe (action 1) or the start cell for a tap (action 2).
bool GameTutorialMgr::cellsOnBoard(const tagTUTORIALDATACELL& step) const {
  if (step.shapeType == 1) return true;
  if (!onBoard(step.shapePos)) return false;
  return step.handAction == 1 ? onBoard(step.handStart) && onBoard(step.handEnd)
                              : step.handAction != 2 || onBoard(step.handStart);
}

void GameTutorialMgr::resetTouch() {
  touchPoint_ = {};
  touchRect_ = {};
  touchedCell_ = {-1, -1};
}

void GameTutorialMgr::fnStageFocusTutorialSetting() {
  PuzzlePlay* b = board();
  if (done_ || !steps_ || !b) return;
  // Until the board's match check passes, the step is tried again each second. counter_ has not
  // moved yet, so waiting skips nothing.
  if (!b->fnMatchCheck()) {
    stopAction(kStepRetryTag);
    run(engine::sequence(engine::delay(kRetry), engine::call([this] { fnStageFocusTutorialSetting(); })),
        kStepRetryTag);
    return;
  }
  if (engine::SkeletonAnimation* h = hand_.get()) h->removeFromParent();
  resetTouch();
  setVisible(true);
  if (!hasNext()) {
    endLesson();
    return;
  }
  counter_ += 1;
  const tagTUTORIALDATACELL& step = *current();
  // Balloon positions are written for a 720 by 1280 screen and converted to this layer's size.
  const engine::Vec2 balloonAt =
      GameMath::getShareGameMath()->fnDisPlaySizeToPos(contentSize(), {260, step.balloonPosY}, {720, 1280});
  GameProductionMgr* productions = GameProductionMgr::getShareGameProductionMgr();
  if (step.shapeType == 1) {
    UIManager* ui = UIManager::_sm_SharedUIManager;
    UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr;
    const engine::Rect r = hud ? hud->fnMissionUIArea() : engine::Rect{};
    if (productions) {
      productions->fnGameProductionShapeFocusingBallon(step.shape, r.origin, r.size, 0, kBalloonType, step.balloonText,
                                                       balloonAt);
    }
  } else if (cellsOnBoard(step)) {
    // The anchor shifts the hole by a share of a cell: 0.5 with a pitch of 80 moves it 40 units
    // from the cell's centre.
    const engine::Vec2 hole =
        world(b, step.shapePos) + engine::Vec2{pitch_.width * step.shapeAnchor.x, pitch_.height * step.shapeAnchor.y};
    if (productions) {
      productions->fnGameProductionShapeFocusingBallon(step.shape, hole, step.shapeSize, step.shapeRotation,
                                                       kBalloonType, step.balloonText, balloonAt);
    }
    // Without an end cell on the board the hand gets its start cell twice and stays in place.
    if (onBoard(step.handStart)) {
      fnTutorialHandMovingSetting(world(b, step.handStart),
                                  world(b, onBoard(step.handEnd) ? step.handEnd : step.handStart));
    }
  } else if (productions) {
    // Cells off the board: the balloon alone, over the board's middle; any release goes on.
    productions->fnGameProductionShapeFocusingBallon(step.shape, world(b, {4, 5}), step.shapeSize, 0, kBalloonType,
                                                     step.balloonText, balloonAt);
  }
  done_ = false;
  // Cleared only once the step is up, so touches stay ignored through the pause and any retries.
  switching_ = false;
}

void GameTutorialMgr::fnTutorialHandMovingSetting(engine::Vec2 from, engine::Vec2 to) {
  const tagTUTORIALDATACELL* step = current();
  if (!step) return;
  if (!hand_) {
    if (auto h = SpineManager::getInstance()->MakeSpine("play/spine/", "hand")) {
      h->setAnchorPoint({0.5f, 0.5f});
      h->setScale(GameMath::getShareGameMath()->fnScreenViewSizeScale() * 0.29f);
      h->setGlobalZOrder(10);
      hand_ = addChild(std::move(h), 100);
    }
  }
  engine::SkeletonAnimation* h = hand_.get();
  if (!h) return;
  h->setPosition(convertToNodeSpace(from));
  h->setVisible(true);
  // "04" serves steps without a swipe; swipes use "01" leftwards, "02" rightwards and "03" for the
  // rest, vertical ones included.
  const char* animation = "04";
  if (step->handAction == 1) {
    const engine::Vec2 d = to - from;
    animation = d.y == 0 && d.x < 0 ? "01" : d.y == 0 && d.x > 0 ? "02" : "03";
  }
  h->setAnimation(0, animation, true);
}

void GameTutorialMgr::fnTouchBegan(engine::Vec2 at) {
  const tagTUTORIALDATACELL* step = current();
  PuzzlePlay* b = board();
  if (done_ || switching_ || !step || !b) return;
  resetTouch();
  if (step->shapeType == 1 || !cellsOnBoard(*step)) return;
  // A swipe may begin at either of its two cells; a touch elsewhere leaves touchedCell_ at -1,
  // which the later handlers read as nothing held.
  for (engine::Vec2 cell : {step->handStart, step->handEnd}) {
    if (!onBoard(cell)) continue;
    const engine::Vec2 c = world(b, cell);
    const engine::Rect r{{c.x - pitch_.width / 2, c.y - pitch_.height / 2}, pitch_};
    if (r.contains(at)) {
      touchPoint_ = at;
      touchRect_ = r;
      touchedCell_ = cell;
      return;
    }
  }
}

void GameTutorialMgr::fnTouchMoved(engine::Vec2 at) {
  const tagTUTORIALDATACELL* step = current();
  PuzzlePlay* b = board();
  if (done_ || switching_ || !step || !b || step->shapeType == 1 || touchedCell_.x < 0) return;
  if (step->handAction != 1) return;
  // Only neighbouring cells make a swipe: (3, 4) to (4, 4) gives (1, 0), measured along x against
  // the cell width. Longer or diagonal pairs return without a move.
  const engine::Vec2 axis = step->handEnd - step->handStart;
  float travel = 0, pitch = 0;
  if (axis.y == 0 && std::abs(axis.x) == 1) {
    travel = std::abs(touchPoint_.x - at.x);
    pitch = pitch_.width;
  } else if (axis.x == 0 && std::abs(axis.y) == 1) {
    travel = std::abs(touchPoint_.y - at.y);
    pitch = pitch_.height;
  } else {
    return;
  }
  if (travel <= kSwipeShare * std::abs(pitch)) return;
  const engine::Vec2 other = touchedCell_ == step->handStart ? step->handEnd : step->handStart;
  b->Tutorial_MoveBlock(static_cast<int>(touchedCell_.x), static_cast<int>(touchedCell_.y), static_cast<int>(other.x),
                        static_cast<int>(other.y));
  // Drops the held cell so that the rest of the same drag cannot send the move again.
  resetTouch();
  fnTutorialGetOut();
}

void GameTutorialMgr::fnTouchEnded(engine::Vec2 at) {
  const tagTUTORIALDATACELL* step = current();
  PuzzlePlay* b = board();
  if (switching_ || !b) return;
  if (done_ || !step) {
    resetTouch();
    return;
  }
  // Steps with nothing to do on the board go on at any release, wherever it lands.
  if (step->shapeType == 1 || step->shapeType == 2 || !cellsOnBoard(*step)) {
    resetTouch();
    fnTutorialGetOut();
    return;
  }
  // A tap counts only when it began on a hand cell and is released inside that same cell's
  // rectangle.
  if (step->handAction == 2 && touchedCell_.x >= 0 && touchRect_.contains(at)) {
    resetTouch();
    b->fnTutorialDelay_SpecialCrash_for_UseItem(static_cast<int>(step->handStart.x),
                                                static_cast<int>(step->handStart.y));
    fnTutorialGetOut();
  }
}

void GameTutorialMgr::fnTutorialGetOut() {
  if (hasNext()) {
    // A second call during the pause would schedule another showing and skip a step.
    if (switching_) return;
    switching_ = true;
    if (engine::SkeletonAnimation* h = hand_.get()) {
      h->stopAllActions();
      h->setVisible(false);
    }
    releaseOverlay();
    run(engine::sequence(engine::delay(kSwitchTime), engine::call([this] { fnStageFocusTutorialSetting(); })));
    return;
  }
  endLesson();
}

// Also stops a pending retry or step change, which would otherwise bring the lesson back after its
// end.
void GameTutorialMgr::endLesson() {
  // Read before steps_ is cleared, so the board hears of the end only when a lesson was loaded,
  // and once for each.
  const bool hadLesson = steps_ != nullptr;
  stopAllActions();
  releaseOverlay();
  if (engine::SkeletonAnimation* h = hand_.get()) h->removeFromParent();
  done_ = true;
  switching_ = false;
  steps_ = nullptr;
  resetTouch();
  if (PuzzlePlay* b = board(); b && hadLesson) b->PlayTutorial_End();
}

void GameTutorialMgr::cancelLesson() {
  if (steps_) endLesson();
}

void GameTutorialMgr::update(engine::Seconds) {
  // A lesson belongs to the stage it started on: leaving the stage (quit, result, lobby) ends it.
  if (!steps_ || !boardWasInPlay_) return;
  // A board that is gone counts as out of play too. Ending clears steps_, so later frames return
  // early.
  if (!inPlay(board())) cancelLesson();
}

}  // namespace dorvy
