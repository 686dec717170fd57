#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

// Every mission of the level is met: the end-of-stage step takes the board on to the next area, or through the
// level's ending (missiles, crash passes) to the win, which it reports to the board's own host. The board stays in
// play so that the ending's refills come back here at rest.
void PuzzlePlaytuto::onMissionsMet() { endOfStageStep(); }

}  // namespace dorvy
