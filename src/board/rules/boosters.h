// Start boosters and in-game items as rules: which special each delivered booster becomes, which cells they go
// to, and which cells an item may be spent on.
#pragma once

#include <vector>

#include "board/board_state.h"
#include "board/board_types.h"
#include "engine/random.h"

namespace dorvy::rules {

// The boosters chosen for a stage: the three of the start window and the one a video granted (0 none, 1..3).
struct BoosterChoice {
  bool line = false;    // booster 1
  bool bomb = false;    // booster 2
  bool colour = false;  // booster 3
  int video = 0;

  int count() const { return int{line} + int{bomb} + int{colour} + (video >= 1 && video <= 3 ? 1 : 0); }
};

// The shapes of the boosters in delivery order: the chosen ones (a line of random direction, a bomb, a colour
// bomb), then the video's.
std::vector<ShapeCode> boosterShapes(const BoosterChoice& choice, engine::Random& random);

// The cells the boosters go to: the candidates shuffled by 100 transpositions, as many from the front as there
// are boosters (fewer when the board has fewer). None for no candidate.
std::vector<Cell> boosterCells(std::vector<Cell> candidates, int boosters, engine::Random& random);

// An item may be spent on the cell: items 1 and 2 on any cell, item 3 on an uncovered colour block.
bool itemTakes(const BoardState& s, int item, Cell target);

}  // namespace dorvy::rules
