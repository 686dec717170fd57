// How a touch reads on the board: the drag direction and the scripted moves of the first stages' tutorials.
#pragma once

#include "board/board_types.h"
#include "engine/types.h"

namespace dorvy::rules {

enum class DragDirection : int { None = 0, Left = 1, Up = 2, Right = 3, Down = 4 };

// The direction of a drag from `start` to `now`: strictly more than `threshold` along one axis, horizontal first.
DragDirection dragDirection(engine::Vec2 start, engine::Vec2 now, float threshold);

// The neighbour a drag in `d` swaps with.
Cell neighbourIn(Cell c, DragDirection d);

// Tutorial restrictions by stage and tutorial step. A stage and step without a row in the table restrict nothing.
bool tutorialRestricts(int stage, int step);
bool tutorialPressAllowed(int stage, int step, Cell c);
bool tutorialDragAllowed(int stage, int step, Cell c, DragDirection d);

}  // namespace dorvy::rules
