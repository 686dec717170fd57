// The walk of a line special's sweep along its row or column: outward from its cell, one step on each side at a
// time, the nearer side first, to both edges of the board.
#pragma once

#include "board/board_types.h"

namespace dorvy::rules {

template <typename Visit>
void walkOutward(Cell origin, bool horizontal, Visit&& visit) {
  const int limit = horizontal ? kBoardWidth : kBoardHeight;
  const int at = horizontal ? origin.x : origin.y;
  for (int d = 1; at - d >= 0 || at + d < limit; ++d)
    for (int i : {at - d, at + d}) {
      if (i < 0 || i >= limit) continue;
      visit(horizontal ? Cell{i, origin.y} : Cell{origin.x, i});
    }
}

}  // namespace dorvy::rules
