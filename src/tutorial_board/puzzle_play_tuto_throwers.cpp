// The demonstration board's magic hat, bird house and bush: the board's names for the shared hat and thrower
// families. A thrown block lands on the board's block node; whatever the landing finds there, its cell is unlocked
// and the board looks for matches again, so a throw never leaves a cell that no move can reach.
#include "board/objects/board_bush_and_birds.h"
#include "board/objects/board_magic_hat.h"
#include "board/objects/board_objects.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

void PuzzlePlaytuto::afterLanding(Cell c) {
  if (!c.onBoard()) return;
  state_.moveLock[c] = false;
  state_.reservedCells[c] = false;
  counters_.Moving = true;
  state_.matchMark = Grid<bool>{false};
}

void PuzzlePlaytuto::ChangeBlock6_For_MagicHat(int row, int column) {
  if (parts_.objects && Cell{column, row}.onBoard()) parts_.objects->hats->ChangeBlock6_For_MagicHat(row, column);
  afterLanding({column, row});
}

void PuzzlePlaytuto::ChangeBlockMissionA_For_BirdHouse(int row, int column) {
  if (parts_.objects && Cell{column, row}.onBoard())
    parts_.objects->bushAndBirds->ChangeBlockMissionA_For_BirdHouse(row, column);
  afterLanding({column, row});
}

}  // namespace dorvy
