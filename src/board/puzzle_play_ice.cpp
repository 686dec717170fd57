// The board's face for the floor objects and the two infections.
#include "board/board_families.h"
#include "board/puzzle_play.h"

namespace dorvy {

// cellOfSlot finds the cell by comparing addresses, so the pointer must be to an element of
// state_.ice itself. A pointer to a copy matches no cell and comes back as kNoCell, which the
// onBoard() test is there to stop.
void PuzzlePlay::Crash_Ice_Object(Object_Ice_Type* slot) {
  if (const Cell c = cellOfSlot(slot); c.onBoard() && parts_->bottomLayer) parts_->bottomLayer->Crash_Ice_Object(c);
}

// The ice and weeds counts go straight to the host, so they are reported even when the board has
// no bottomLayer.
void PuzzlePlay::UpCount_BreakIceBlock() { host().updateMissionCount(MISSION_ICE); }

void PuzzlePlay::UpCount_BreakIceBlock2() { host().updateMissionCount(MISSION_WEEDS); }

void PuzzlePlay::Crash_Ice_Infection_Object(Object_Ice_Type* slot) {
  if (const Cell c = cellOfSlot(slot); c.onBoard() && parts_->bottomLayer)
    parts_->bottomLayer->Crash_Ice_Infection_Object(c);
}

void PuzzlePlay::CreateEffect_IceCrash(engine::Vec2 position, int hpLeft, int type) {
  if (parts_->bottomLayer) parts_->bottomLayer->CreateEffect_IceCrash(position, hpLeft, type);
}

void PuzzlePlay::CreateEffect_IceCoverCrash(engine::Vec2 position, int hpLeft) {
  if (parts_->bottomLayer) parts_->bottomLayer->CreateEffect_IceCoverCrash(position, hpLeft);
}

void PuzzlePlay::CreateEffect_InfectIceCrash(engine::Vec2 position) {
  if (parts_->bottomLayer) parts_->bottomLayer->CreateEffect_InfectIceCrash(position);
}

// The infected stone effect goes through the infection part, while the infected ice effect above
// goes through bottomLayer, so the two depend on different parts being present.
void PuzzlePlay::CreateEffect_InfectStoneCrash(engine::Vec2 position) {
  if (parts_->infection) parts_->infection->CreateEffect_InfectStoneCrash(position);
}

// The unnamed third argument is ignored; the cell and the delay reach the infection part
// unchanged.
void PuzzlePlay::Crash_Stone_Infection_Object(int x, int y, int, float delay) {
  if (parts_->infection) parts_->infection->Crash_Stone_Infection_Object({x, y}, delay);
}

void PuzzlePlay::Create_Fill_Infection_Object(int x, int y, int mode) {
  if (parts_->infection) parts_->infection->Create_Fill_Infection_Object({x, y}, mode);
}

void PuzzlePlay::Check_Fill_Infection_Object(int x, int y, int mode) {
  if (parts_->infection) parts_->infection->Check_Fill_Infection_Object({x, y}, mode);
}

void PuzzlePlay::Create_Stone_Infection_Object() {
  if (parts_->infection) parts_->infection->Create_Stone_Infection_Object();
}

void PuzzlePlay::Create_Ice_Infection_Object() {
  if (parts_->infection) parts_->infection->Create_Ice_Infection_Object();
}

}  // namespace dorvy
