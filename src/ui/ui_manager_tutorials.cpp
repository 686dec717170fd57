// The window manager's side of the stage tutorials: it makes the in-game guide, can hand the board the way to
// start a stage's lesson (the guide when the stage has a row, else the focus tutorial), and forwards the start
// window's guide.
#include "app/game_manager.h"
#include "board/puzzle_play.h"
#include "engine/node.h"
#include "ui/ui_manager.h"
#include "ui/windows/game_tutorial_mgr.h"
#include "ui/windows/ui_tutorial_guide.h"

namespace dorvy {
namespace {
constexpr int kTutorialGuideZ = 10002;

// Starts the stage's lesson when play begins: true when one started.
bool startLesson(int stage) {
  UIManager* ui = UIManager::_sm_SharedUIManager;
  UITutorialGuide* guide = ui ? ui->getUITutorialGuide() : nullptr;
  if (!guide) return false;
  if (guide->getIngameTuto_ableTutorial(stage)) {
    guide->setShow_Tutorial_Guide_InGame(true, stage, 0, {}, {}, nullptr);
    return true;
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
