#include "board/board_families.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

void PuzzlePlaytuto::EndAction_BlockChange(Cell, Cell) {}
bool PuzzlePlaytuto::MatchCheck_AfterMove(bool& firedSpecial) {
  firedSpecial = false;
  return false;
}

}  // namespace dorvy
