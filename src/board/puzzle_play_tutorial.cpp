// What the stage tutorials call on the board.
#include "board/board_families.h"
#include "board/objects/board_objects.h"
#include "board/puzzle_play.h"

namespace dorvy {

// Goes straight to the swap part without testing it, so that part must exist before a lesson asks
// for a swap.
void PuzzlePlay::lessonSwap(Cell from, Cell to) { parts_->swap->Action_BlockChange(from, to); }

void PuzzlePlay::lessonSpecial(Cell c) {
  if (parts_->objects) parts_->objects->items->Delay_SpecialCrash_for_UseItem(c);
}

void PuzzlePlay::setItemTarget(Cell c) { tutorialItemTarget_ = c; }

bool PuzzlePlay::PlayTutorial_at_MapIndex() {
  // The in-game guide and the focus tutorial answer through the starter the window manager hands over; a board
  // without one plays at once.
  return tutorialStarter_ && tutorialStarter_(counters_.MapIndex);
}

// Replaces the earlier starter; an empty function makes PlayTutorial_at_MapIndex answer false
// again.
void PuzzlePlay::setTutorialStarter(std::function<bool(int stage)> starter) { tutorialStarter_ = std::move(starter); }

void PuzzlePlay::setting_tuto_block_bright() {
  if (parts_->tutorial) parts_->tutorial->setting_tuto_block_bright(counters_.MapIndex);
}

void PuzzlePlay::setting_tuto_block_bright_Off() {
  if (parts_->tutorial) parts_->tutorial->setting_tuto_block_bright_Off();
}

// Packs the loose coordinates into two cells in x, y order and leaves the move to the tutorial
// part; without that part the call does nothing.
void PuzzlePlay::Tutorial_MoveBlock(int x1, int y1, int x2, int y2) {
  if (parts_->tutorial) parts_->tutorial->Tutorial_MoveBlock(Cell{x1, y1}, Cell{x2, y2});
}

void PuzzlePlay::fnTutorialDelay_SpecialCrash_for_UseItem(int x, int y) {
  if (parts_->tutorial) parts_->tutorial->fnTutorialDelay_SpecialCrash_for_UseItem(Cell{x, y});
}

// The three item calls differ only in the item number, 1 to 3, that they pass on to the shared
// use_tutorial_Item.
void PuzzlePlay::use_tutorial_Item_1(int x, int y) {
  if (parts_->tutorial) parts_->tutorial->use_tutorial_Item(1, Cell{x, y});
}

void PuzzlePlay::use_tutorial_Item_2(int x, int y) {
  if (parts_->tutorial) parts_->tutorial->use_tutorial_Item(2, Cell{x, y});
}

void PuzzlePlay::use_tutorial_Item_3(int x, int y) {
  if (parts_->tutorial) parts_->tutorial->use_tutorial_Item(3, Cell{x, y});
}

void PuzzlePlay::use_tutorial_GageCharge() {
  if (parts_->tutorial) parts_->tutorial->use_tutorial_GageCharge();
}

// Sets the flag whatever its earlier value, so a second call changes nothing.
void PuzzlePlay::PlayTutorial_End() { state_.isPlaying = true; }

}  // namespace dorvy
