/*
 * Gives five of the board's build steps empty bodies, so calling them leaves the board unchanged.
 */
#include "board/board_families.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

void PuzzlePlaytuto::CreateAction_Start() {}
void PuzzlePlaytuto::FirstSetting_UseBlock() {}
void PuzzlePlaytuto::CreateMapBlock() {}
void PuzzlePlaytuto::CreateMapBlock_ActionPlay() {}
void PuzzlePlaytuto::CreateMapObject_Statue() {}

}  // namespace dorvy
