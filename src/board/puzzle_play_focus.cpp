// The board's side of the stage focus tutorial: whether the board is at rest for the next step, and the touches
// that go to the lesson instead of the board while one runs.
#include "board/board_families.h"
#include "board/puzzle_play.h"

namespace dorvy {

bool PuzzlePlay::fnMatchCheck() const {
  return !counters_.Moving && !counters_.IsBalloonAction && !state_.colourBombBusy && !state_.itemBusy &&
         !state_.tickLock && !state_.shuffling && !host().hud.boardActionBusy();
}

}  // namespace dorvy
