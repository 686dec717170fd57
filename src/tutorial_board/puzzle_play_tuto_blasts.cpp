// The demonstration board's bomb blasts: the shared blast family with the board's radii, hit rules and reach.
#include "board/specials/board_specials.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

void PuzzlePlaytuto::Boom_Crash_Part1(int x, int y, int radius, float delay) {
  if (tutoSpecials_) tutoSpecials_->blast({x, y}, radius, delay);
}

}  // namespace dorvy
