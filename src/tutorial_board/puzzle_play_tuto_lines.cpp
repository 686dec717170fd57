// The demonstration board's line blocks, colour bomb and cell removal: the board's names for its own firing
// (TutoSpecials) and for the shared removal family.
#include "board/board_removal.h"
#include "board/specials/board_specials.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

int PuzzlePlaytuto::SpecialBlock_Crash(tuto::BlockTypeTuto&, int x, int y, float delay) {
  return tutoSpecials_->SpecialBlock_Crash({x, y}, delay);
}

void PuzzlePlaytuto::Width_Crash(int x, int y, float delay) { tutoSpecials_->Width_Crash({x, y}, delay); }
void PuzzlePlaytuto::Height_Crash(int x, int y, float delay, int) { tutoSpecials_->Height_Crash({x, y}, delay); }
void PuzzlePlaytuto::Width_Crash_ThreeLine(int x, int y, float delay) {
  tutoSpecials_->Width_Crash_ThreeLine({x, y}, delay);
}
void PuzzlePlaytuto::Height_Crash_ThreeLine(int x, int y, float delay) {
  tutoSpecials_->Height_Crash_ThreeLine({x, y}, delay);
}

int PuzzlePlaytuto::getRelayColor() const { return tutoSpecials_ ? tutoSpecials_->RelayColor : 0; }

void PuzzlePlaytuto::Delete_Block_Action(int x, int y, float delay) {
  if (parts_.removal) parts_.removal->Delete_Block_Action({x, y}, delay);
}
void PuzzlePlaytuto::Delete_Block_None_Action(int x, int y, float) { parts_.removeQuietly({x, y}); }

}  // namespace dorvy
