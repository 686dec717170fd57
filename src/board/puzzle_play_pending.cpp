// Obstacle and mission-object operations the removal calls, with the least behaviour that keeps a board running
// until their families replace them: nothing happens and nothing is reported as done.
#include "board/puzzle_play.h"

namespace dorvy {

void PuzzlePlay::Action_For_MagicHat(int, int) {}

void PuzzlePlay::Action_For_Vase(int, int, float) {}

bool PuzzlePlay::Update_PinWheel_Wing_setting(BlockType*, int, bool) { return false; }

void PuzzlePlay::getBlock_forMission(int, int, float) {}

void PuzzlePlay::CrashAction_Balloon(int, int) {}

void PuzzlePlay::UpCount_PetSnack() {}

void PuzzlePlay::UpCount_MailBox() {}

void PuzzlePlay::UpCount_SpecialPig() {}

void PuzzlePlay::UpCount_BreakCoin() {}

void PuzzlePlay::UpCount_BreakClock() {}

void PuzzlePlay::UpCount_BreakClock_2() {}

void PuzzlePlay::UpCount_BreakClock_3() {}

}  // namespace dorvy
