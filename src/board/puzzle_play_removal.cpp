// The board's face for removal: its operations forward to BoardRemoval, whose hooks reach the obstacle families,
// the effect layer and the counters' arrival callbacks.
#include "board/board_effects.h"
#include "board/board_families.h"
#include "board/play_turn_flow.h"
#include "board/puzzle_play.h"
#include "engine/action.h"

namespace dorvy {

// The pair is packed as a Cell, x for the column and y for the row. Without a removal part the
// call is dropped.
void PuzzlePlay::Delete_Block_Action(int x, int y, float delay) {
  if (parts_->removal) parts_->removal->Delete_Block_Action({x, y}, delay);
}

// The delay is ignored: removal is given the cell alone, so a caller that needs a wait has to
// schedule this call itself.
void PuzzlePlay::Delete_Block_None_Action(int x, int y, float) {
  if (parts_->removal) parts_->removal->Delete_Block_None_Action({x, y});
}

void PuzzlePlay::CrashBlock_at_Point(int x, int y, float delay) {
  if (parts_->removal) parts_->removal->CrashBlock_at_Point({x, y}, delay);
}

void PuzzlePlay::Check_BlockAround_Crash(int x, int y, float delay, bool enable) {
  if (parts_->removal) parts_->removal->Check_BlockAround_Crash({x, y}, delay, enable);
}

// The float is ignored here too, unlike in Check_BlockAround_Crash, which passes its delay on;
// enable is forwarded by both.
void PuzzlePlay::Check_BlockAround_Crash_For_ThrowingMission(int x, int y, float, bool enable) {
  if (parts_->removal) parts_->removal->Check_BlockAround_Crash_For_ThrowingMission({x, y}, enable);
}

void PuzzlePlay::Crash_Top_Objects(int x, int y) {
  if (parts_->removal) parts_->removal->Crash_Top_Objects({x, y});
}

void PuzzlePlay::Delete_Block(engine::Node* sprite) {
  if (parts_->removal) parts_->removal->Delete_Block(sprite);
}

// Calls BoardRemoval through the class, not through parts_->removal, so an effect node is still
// handled when the board has no removal part.
void PuzzlePlay::Remove_Delete_Effect(engine::Node* node) { BoardRemoval::Remove_Delete_Effect(node); }

void PuzzlePlay::setBlockMoveAction_Lock(int x, int y, bool lock) {
  if (parts_->removal) parts_->removal->setBlockMoveAction_Lock({x, y}, lock);
}

void PuzzlePlay::Create_Score_Font(engine::Node* at, int score, float delay, int colourType) {
  if (parts_->removal) parts_->removal->Create_Score_Font(at, score, delay, colourType);
}

// This and Remove_Score_Font also go through the class, so a label's later steps do not depend on
// parts_->removal.
void PuzzlePlay::DelayAction_BitmapFont(engine::Node* label) { BoardRemoval::DelayAction_BitmapFont(label); }

void PuzzlePlay::Remove_Score_Font(engine::Node* label) { BoardRemoval::Remove_Score_Font(label); }

void PuzzlePlay::removeMatchedBlock(Cell c) { parts_->removeMatched(c); }

}  // namespace dorvy
