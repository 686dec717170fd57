#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

// Every mission of the level is met: the next area, or the level's ending. A demonstration's level asks for more
// than a demonstration does, so its board only stops taking moves here.
void PuzzlePlaytuto::onMissionsMet() {
  state_.isPlaying = false;
  if (const MapDataLight* m = mission(); m && counters_.MapSubIndex + 1 < m->areaTotal) nextArea();
}

}  // namespace dorvy
