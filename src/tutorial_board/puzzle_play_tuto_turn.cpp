#include "board/board_families.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/tuto_turn_flow.h"

namespace dorvy {

void TutoTurnFlow::rest() { board_.CreateBlock_EmptyPos(); }
void TutoTurnFlow::settle() { board_.BlockMove_EmptyPos(); }
bool TutoTurnFlow::busy() const { return board_.Is_Actions(); }
void TutoTurnFlow::reshuffle() { board_.Suffle_Normal_Block(); }

void PuzzlePlaytuto::BlockMove_EmptyPos() {}
void PuzzlePlaytuto::CreateBlock_EmptyPos() {}
bool PuzzlePlaytuto::Is_Actions() const { return false; }
bool PuzzlePlaytuto::Check_Before_Blocked(int, int) const { return false; }
void PuzzlePlaytuto::countColourBreak(int) {}

}  // namespace dorvy
