/*
 * Declines each touch and leaves the drag, swap and lesson calls empty, so making them on this
 * board changes nothing in its state.
 */
#include "board/board_families.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

bool PuzzlePlaytuto::TouchBegin_CheckPuzzle(engine::Vec2) { return false; }
void PuzzlePlaytuto::TouchMove_CheckPuzzle(engine::Vec2) {}
void PuzzlePlaytuto::TouchEnd_CheckPuzzle(engine::Vec2) {}
void PuzzlePlaytuto::Action_BlockChange(Cell, Cell) {}
void PuzzlePlaytuto::Tutorial_MoveBlock(int, int, int, int) {}
void PuzzlePlaytuto::Tutorial_MoveHand(int, int, int, int) {}
void PuzzlePlaytuto::Tutorial_Touched(int, int) {}
void PuzzlePlaytuto::Tutorial_TouchHand(int, int) {}

}  // namespace dorvy
