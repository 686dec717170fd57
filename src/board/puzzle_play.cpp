#include "board/puzzle_play.h"

#include "app/game_manager.h"
#include "engine/action.h"
#include "engine/director.h"

namespace dorvy {
namespace {

// Board geometry: 9 columns of 76 units, centred, the bottom row 300 units above the visible bottom.
constexpr float kCellSize = 76;
constexpr int kColumns = 9;
constexpr float kBottomRowY = 300;
// The lobby character's walk-off plus the mission intro: the delay before a stage's board is built.
constexpr float kStageStartDelay = 3.5f;

}  // namespace

void PuzzlePlay::initPuzzle() {
  addChild(engine::Node::create(), 0, kBlockLayerTag);
  setVisible(false);
}

void PuzzlePlay::Start_SelectStage(int stage) {
  if (stage < 1) return;
  GameManager* manager = GameManager::_sm_SharedGameManager;
  setVisible(true);
  MapIndex = stage;
  MapSubIndex = 0;
  if (!manager) return;
  manager->FirebaseAnalytics_SendLog("Join_stage1", "", "", "", "", "", "");
  manager->MoveScreen_Action({}, {}, engine::call([this] { CreateAction_Start(); }), kStageStartDelay);
}

void PuzzlePlay::CreateAction_Start() {
  ++createCount_;
  if (GameManager* manager = GameManager::_sm_SharedGameManager) {
    manager->IsBoardActionBusy = true;
    manager->IsTurnActionBusy = true;
  }
}

void PuzzlePlay::Skip_EndGame() {
  IsEnddingAction = false;
  if (GameManager* manager = GameManager::_sm_SharedGameManager) manager->IsBoardActionBusy = false;
}

bool PuzzlePlay::TouchBegin_CheckPuzzle(engine::Vec2) { return false; }
void PuzzlePlay::TouchMove_CheckPuzzle(engine::Vec2) {}
void PuzzlePlay::TouchEnd_CheckPuzzle(engine::Vec2) {}

void PuzzlePlay::MakeBlockSprite(int, int, int, engine::Node*, bool) {}
void PuzzlePlay::Switch_Tick_Moving(bool) {}
void PuzzlePlay::Cheat_Make_Block() {}
void PuzzlePlay::Cheat_Make_Block(int, int, int) {}
void PuzzlePlay::Serch_CrashBlock_for_BubbleGun() {}

engine::Vec2 PuzzlePlay::getWorldPos_at_MapXY(int column, int row) const {
  const engine::Director& director = engine::Director::get();
  const engine::Vec2 origin = director.visibleOrigin();
  const float left = origin.x + (director.visibleSize().width - kCellSize * kColumns) / 2;
  return {left + kCellSize * (static_cast<float>(column) + 0.5f),
          origin.y + kBottomRowY + kCellSize * (static_cast<float>(row) + 0.5f)};
}

void PuzzlePlay::fnButlerApply() { StartItem_Action_End(); }

void PuzzlePlay::setting_StartItem_Action() { StartItem_Action_End(); }

bool PuzzlePlay::StartItem_Action_End() {
  if (GameManager* manager = GameManager::_sm_SharedGameManager) {
    manager->IsBoardActionBusy = false;
    manager->IsTurnActionBusy = false;
  }
  return false;
}

}  // namespace dorvy
