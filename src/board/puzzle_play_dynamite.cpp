#include "board/objects/board_objects.h"
#include "board/puzzle_play.h"

namespace dorvy {

void PuzzlePlay::DynamiteBlock_Init(BigBlockInfo& block) {
  if (objects_) objects_->dynamite->Init(block);
}

bool PuzzlePlay::DynamiteBlock_Crash(BigBlockInfo& block, int hitColour) {
  return objects_ && objects_->dynamite->Crash(block, hitColour);
}

bool PuzzlePlay::IsDynamiteBombing() const { return objects_ && objects_->dynamite->IsBombing(); }

void PuzzlePlay::CrashAction_Dynamite_CallBack(int x, int y) {
  if (objects_) objects_->dynamite->CrashAction_Dynamite_CallBack(Cell{x, y});
}

}  // namespace dorvy
