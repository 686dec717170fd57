// What the stage tutorials call on the board.
#include "board/board_families.h"
#include "board/objects/board_objects.h"
#include "board/puzzle_play.h"
#include "engine/settings.h"

namespace dorvy {

namespace {

// The middle of the board's screen, in world space: where a lesson's sparks and given items start.
engine::Vec2 screenCentre(const BoardParts& parts) {
  return (parts.context ? parts.context->display : BoardDisplay::director()).visibleCentre();
}

}  // namespace

void PuzzlePlay::lessonSwap(Cell from, Cell to) { Action_BlockChange(from, to); }

void PuzzlePlay::lessonSpecial(Cell c) { Delay_SpecialCrash_for_UseItem(c.x, c.y); }

void PuzzlePlay::setItemTarget(Cell c) { tutorialItemTarget_ = c; }

bool PuzzlePlay::PlayTutorial_at_MapIndex() {
  // The in-game guide and the focus tutorial answer through the starter the window manager hands over; a board
  // without one plays at once.
  return tutorialStarter_ && tutorialStarter_(counters_.MapIndex);
}

void PuzzlePlay::setTutorialStarter(std::function<bool(int stage)> starter) { tutorialStarter_ = std::move(starter); }

void PuzzlePlay::setting_tuto_block_bright() {
  if (parts_->tutorial) parts_->tutorial->setting_tuto_block_bright(counters_.MapIndex);
}

void PuzzlePlay::setting_tuto_block_bright_Off() {
  if (parts_->tutorial) parts_->tutorial->setting_tuto_block_bright_Off();
}

void PuzzlePlay::Remove_Arrow_Effect() {
  if (parts_->tutorial) parts_->tutorial->Remove_Arrow_Effect();
}

void PuzzlePlay::Tutorial_MoveBlock(int x1, int y1, int x2, int y2) {
  if (parts_->tutorial) parts_->tutorial->Tutorial_MoveBlock(Cell{x1, y1}, Cell{x2, y2});
}

void PuzzlePlay::fnTutorialDelay_SpecialCrash_for_UseItem(int x, int y) {
  if (parts_->tutorial) parts_->tutorial->fnTutorialDelay_SpecialCrash_for_UseItem(Cell{x, y});
}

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

void PuzzlePlay::PlayTutorial_End() { state_.isPlaying = true; }

// No tutorial overlay is ever made; its hide steps have nothing to hide.
void PuzzlePlay::setting_tutorial_Off() {}

bool PuzzlePlay::Skip_tutorial() {
  if (counters_.TutoIndex < 1) return false;
  counters_.TutoIndex = 0;
  const int stage = counters_.MapIndex;
  const int progress = host().furthestStage();
  int item = 0;
  if (stage == 9 && progress <= 9) item = 1;
  if (stage == 10 && progress <= 9) item = 2;
  if (stage == 11 && progress <= 10) item = 3;
  if (item == 0) return true;
  engine::Settings& settings = engine::Settings::get();
  const std::string key = "boolItemGive" + std::to_string(item);
  if (settings.getBool(key)) return true;
  host().changeStock(item, 1);
  host().flyGivenItem(item, screenCentre(*parts_));
  settings.setBool(key, true);
  settings.flush();
  return true;
}

void PuzzlePlay::setting_tutorial() {}

}  // namespace dorvy
