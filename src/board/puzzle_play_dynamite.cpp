/*
 * Forwards dynamite block calls to the dynamite object held in parts_->objects. Without the
 * objects part, Init and the callback do nothing and the crash and bombing queries answer false,
 * so callers need not test for it.
 */
#include "board/board_families.h"
#include "board/objects/board_objects.h"
#include "board/puzzle_play.h"

namespace dorvy {

void PuzzlePlay::DynamiteBlock_Init(BigBlockInfo& block) {
  if (parts_->objects) parts_->objects->dynamite->Init(block);
}

bool PuzzlePlay::DynamiteBlock_Crash(BigBlockInfo& block, int hitColour) {
  return parts_->objects && parts_->objects->dynamite->Crash(block, hitColour);
}

bool PuzzlePlay::IsDynamiteBombing() const { return parts_->objects && parts_->objects->dynamite->IsBombing(); }

void PuzzlePlay::CrashAction_Dynamite_CallBack(int x, int y) {
  if (parts_->objects) parts_->objects->dynamite->CrashAction_Dynamite_CallBack(Cell{x, y});
}

}  // namespace dorvy
