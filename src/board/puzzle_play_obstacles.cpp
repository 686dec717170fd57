// The board's obstacle families and how they reach each other: a stone pass hits boxes and infection areas, a box
// key or butterfly flies through the host, big blocks and floor objects burst through the effect layer.
#include "board/board_effects.h"
#include "board/board_families.h"
#include "board/obstacles/obstacle_effects.h"
#include "board/puzzle_play.h"
#include "engine/log.h"

namespace dorvy {

Cell PuzzlePlay::cellOfSlot(const Object_Ice_Type* slot) const {
  Cell found = kNoCell;
  forEachCell([&](Cell c) {
    if (&state_.ice[c] == slot) found = c;
  });
  return found;
}

}  // namespace dorvy
