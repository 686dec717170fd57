// The landing of a shot that flies to one cell, the bubble gun's bubble and a plain fish missile alike.
#pragma once

#include <functional>

#include "board/board_context.h"
#include "board/board_services.h"

namespace dorvy {

// The cell's target mark goes and it takes one ordinary hit (the board's) with the rocket's sound; the board's stone
// pass follows a tenth of a second later and the settling `settleAfter` seconds later, on the board's settle tag.
void landShot(BoardContext& ctx, BlockServices& blocks, ObstacleServices& obstacles, Cell cell,
              std::function<void()> settle, float settleAfter);

}  // namespace dorvy
