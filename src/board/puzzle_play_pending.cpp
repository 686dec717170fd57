// Obstacle and mission-object operations the removal calls, with the least behaviour that keeps a board running
// until their families replace them: nothing happens and nothing is reported as done.
#include "board/puzzle_play.h"

namespace dorvy {

void PuzzlePlay::Crash_Ice_Object(Object_Ice_Type*) {}

void PuzzlePlay::CreateEffect_InfectIceCrash(engine::Vec2) {}

void PuzzlePlay::CreateEffect_InfectStoneCrash(engine::Vec2) {}

void PuzzlePlay::Crash_Stone_Infection_Object(int, int, int, float) {}

void PuzzlePlay::Create_Fill_Infection_Object(int, int, int) {}

void PuzzlePlay::Check_Fill_Infection_Object(int, int, int) {}

void PuzzlePlay::Remove_StoneBlock(int, int) {}

void PuzzlePlay::Crash_Stone_Object(int, int) {}

void PuzzlePlay::Crash_Stone_Object_Delay(int, int, int, float) {}

bool PuzzlePlay::Crash_Stone_Play() { return false; }

void PuzzlePlay::CrashObject_Box(int, int) {}

void PuzzlePlay::CreateEffect_LockCrash(engine::Vec2) {}

void PuzzlePlay::CrashBigBox_at_Point(int, int, int, int) {}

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
