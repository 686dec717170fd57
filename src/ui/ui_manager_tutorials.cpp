// The window manager's side of the stage tutorials: it makes the in-game guide, can hand the board the way to
// start a stage's lesson (the guide when the stage has a row, else the focus tutorial), and forwards the start
// window's guide. A lesson belongs to the stage the player is reaching: once that stage holds a star the lesson
// counts as seen, and playing the stage again shows none (nor another stage's lesson on its board).
#include "app/game_calls.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "engine/node.h"
#include "ui/ui_manager.h"
#include "ui/windows/game_tutorial_mgr.h"
#include "ui/windows/ui_tutorial_guide.h"

namespace dorvy {
namespace {
constexpr int kTutorialGuideZ = 10002;

// The player's first stage without a star, whose lesson is still to be seen.
bool lessonDue(int stage) {
  const UserSaveData* save = UserSaveData::getInstance();
  return save && save->Find_Now_MapIndex() + 1 == stage;
}

// Starts the stage's lesson when play begins: true when one started.
bool startLesson(int stage) {
  if (!lessonDue(stage)) return false;
  UIManager* ui = UIManager::_sm_SharedUIManager;
  UITutorialGuide* guide = ui ? ui->getUITutorialGuide() : nullptr;
  if (!guide) return false;
  if (guide->getIngameTuto_ableTutorial(stage)) {
    // A guide still up in window mode keeps the lesson from opening; the board then plays without it.
    guide->setShow_Tutorial_Guide_InGame(true, stage, 0, {}, {}, nullptr);
    return guide->isVisible() && guide->isInGame() && guide->currentStage() == stage;
  }
  GameTutorialMgr* lesson = GameTutorialMgr::getShareGameTutorialMgr();
  if (!lesson) return false;
  lesson->setDone(false);
  lesson->fnTutorialDataSetting();
  if (!lesson->fnGetStageFocusTutorialCheck()) return false;
  lesson->fnStageFocusTutorialSetting();
  return true;
}
}  // namespace

UITutorialGuide* UIManager::getUITutorialGuide() const { return static_cast<UITutorialGuide*>(tutorialGuide_.get()); }

void UIManager::initTutorials() {
  auto guide = engine::make<UITutorialGuide>();
  guide->setVisible(false);
  guide->ReadTutoPuzzlePlayData();
  tutorialGuide_ = addChild(std::move(guide), kTutorialGuideZ);
}

void UIManager::connectStageLessons() {
  if (PuzzlePlay* board = gameManager_ ? gameManager_->getPuzzlePlay() : nullptr) {
    board->setTutorialStarter(startLesson);
  }
}

void UIManager::setShow_Tutorial_Guide_UI(bool show, int textIndex, engine::Vec2 textAt, engine::Vec2 holeCentre,
                                          engine::Vec2 holeSize, std::function<void()> callback, bool focus) {
  UITutorialGuide* guide = getUITutorialGuide();
  if (!guide) return;
  if (show) {
    guide->setShow_Tutorial_Guide_UI(true, textIndex, textAt, holeCentre, holeSize, std::move(callback), focus);
  } else {
    guide->setShow_Tutorial_Guide_UI(false, 0, {}, {}, {}, nullptr, false);
  }
}

}  // namespace dorvy
