#include "board/board_families.h"
#include "board/rules/moves.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

bool PuzzlePlaytuto::Check_Start_Blocks() { return true; }
void PuzzlePlaytuto::Suffle_Normal_Block() {}
bool PuzzlePlaytuto::Find_Match_Possible_Block_For_Serch() const { return rules::hasPossibleMove(state_); }
bool PuzzlePlaytuto::Find_SpecialBlock_For_Serch() const { return false; }

}  // namespace dorvy
