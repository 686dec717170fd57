/*
 * Passes item mode changes and start booster arrivals to the items object, and does nothing while
 * parts_->objects is absent.
 */
#include "board/board_families.h"
#include "board/objects/board_objects.h"
#include "board/puzzle_play.h"

namespace dorvy {

void PuzzlePlay::Use_Item_Mode_Change(int item) {
  if (parts_->objects) parts_->objects->items->Use_Item_Mode_Change(item);
}

void PuzzlePlay::setting_StartItem_Action() {
  if (parts_->objects) parts_->objects->items->setting_StartItem_Action();
}

// The numbered arrivals count from 1 but arrive() takes an index from 0, so StartItem_Action_3
// becomes arrive(2).
void PuzzlePlay::StartItem_Action_1() {
  if (parts_->objects) parts_->objects->items->arrive(0);
}
void PuzzlePlay::StartItem_Action_2() {
  if (parts_->objects) parts_->objects->items->arrive(1);
}
void PuzzlePlay::StartItem_Action_3() {
  if (parts_->objects) parts_->objects->items->arrive(2);
}
// Here n is passed on as it is, without the shift by one.
void PuzzlePlay::StartItem_Action_ADS(int n) {
  if (parts_->objects) parts_->objects->items->arriveVideo(n);
}

}  // namespace dorvy
