// The board's face for stones, butterfly stones, statues and the drop items' exits.
#include "board/board_families.h"
#include "board/puzzle_play.h"

namespace dorvy {

void PuzzlePlay::Remove_StoneBlock(int x, int y) {
  if (parts_->stones) parts_->stones->Remove_StoneBlock({x, y});
}

void PuzzlePlay::Crash_Stone_Object(int x, int y) {
  if (parts_->stones) parts_->stones->Crash_Stone_Object({x, y});
}

// The unnamed int is ignored; the cell and the delay are passed on.
void PuzzlePlay::Crash_Stone_Object_Delay(int x, int y, int, float delay) {
  if (parts_->stones) parts_->stones->Crash_Stone_Object_Delay({x, y}, delay);
}

// Without a stones part the answer is false, the same as when the part itself returns false.
bool PuzzlePlay::Crash_Stone_Play() { return parts_->stones && parts_->stones->Crash_Stone_Play(); }

// Without a statues part this answers true, while ObjectCheck_Stone_1Type answers false and
// getStatueCount_EndCheck gives 0, so the default has to be chosen separately for each query.
bool PuzzlePlay::Check_Statues_GetAble() { return !parts_->statues || parts_->statues->Check_Statues_GetAble(); }

void PuzzlePlay::UpCount_Statue_Object() {
  if (parts_->statues) parts_->statues->UpCount_Statue_Object();
}

bool PuzzlePlay::ObjectCheck_Stone_1Type() { return parts_->statues && parts_->statues->ObjectCheck_Stone_1Type(); }

int PuzzlePlay::getStatueCount_EndCheck() const {
  return parts_->statues ? parts_->statues->getStatueCount_EndCheck() : 0;
}

}  // namespace dorvy
