#include "board/objects/board_objects.h"
#include "board/puzzle_play.h"

namespace dorvy {

void PuzzlePlay::Use_Item_Mode_Change(int item) {
  if (objects_) objects_->items->Use_Item_Mode_Change(item);
}

void PuzzlePlay::setting_Dark_BackGround(bool on, float fadeTime, float delay) {
  if (objects_) objects_->items->setting_Dark_BackGround(on, fadeTime, delay);
}

void PuzzlePlay::setFreeItemUse(bool on) { state_.freeItemUse = on; }

void PuzzlePlay::EqualBlock_Crash_End() {
  state_.colourBombBusy = false;
  Crash_Stone_Play();
}

void PuzzlePlay::Make_Use_Item_Effect(BlockType* cell, int x, int y) {
  if (cell && objects_) objects_->items->Make_Use_Item_Effect(Cell{x, y});
}

void PuzzlePlay::Delay_SpecialCrash_for_UseItem(int x, int y) {
  if (objects_) objects_->items->Delay_SpecialCrash_for_UseItem(Cell{x, y});
}

void PuzzlePlay::setting_StartItem_Action() {
  if (objects_) objects_->items->setting_StartItem_Action();
}

void PuzzlePlay::StartItem_Action_1() {
  if (objects_) objects_->items->arrive(0);
}
void PuzzlePlay::StartItem_Action_2() {
  if (objects_) objects_->items->arrive(1);
}
void PuzzlePlay::StartItem_Action_3() {
  if (objects_) objects_->items->arrive(2);
}
void PuzzlePlay::StartItem_Action_ADS(int n) {
  if (objects_) objects_->items->arriveVideo(n);
}

}  // namespace dorvy
