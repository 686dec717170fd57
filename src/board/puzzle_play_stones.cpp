// The board's face for stones, butterfly stones, statues and the drop items' exits.
#include "board/puzzle_play.h"

namespace dorvy {

void PuzzlePlay::Remove_StoneBlock(int x, int y) {
  if (stones_) stones_->Remove_StoneBlock({x, y});
}

void PuzzlePlay::Crash_Stone_Object(int x, int y) {
  if (stones_) stones_->Crash_Stone_Object({x, y});
}

void PuzzlePlay::Crash_Stone_Object_Delay(int x, int y, int, float delay) {
  if (stones_) stones_->Crash_Stone_Object_Delay({x, y}, delay);
}

bool PuzzlePlay::Crash_Stone_Play() { return stones_ && stones_->Crash_Stone_Play(); }

bool PuzzlePlay::Check_Statues_GetAble() { return !statues_ || statues_->Check_Statues_GetAble(); }

void PuzzlePlay::UpCount_Statue_Object() {
  if (statues_) statues_->UpCount_Statue_Object();
}

bool PuzzlePlay::ObjectCheck_Stone_1Type() { return statues_ && statues_->ObjectCheck_Stone_1Type(); }

int PuzzlePlay::getStatueCount_EndCheck() const { return statues_ ? statues_->getStatueCount_EndCheck() : 0; }

}  // namespace dorvy
