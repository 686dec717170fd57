// Where the blocks that come in at the spawn points can get to on a fresh board. A block falls along its cell's
// direction and slides diagonally round whatever stands beside it, and it passes only through cells that fall
// themselves: a stone, a shell, a pinwheel, a mailbox, a big block or a covered cell holds it up. A cell that only
// such objects lead to empties once it is matched and stays empty while they stand, so a board that walls cells
// off that way drains.
#pragma once

#include <vector>

#include "board/board_types.h"
#include "level/map_data.h"

namespace stagegen {

// Whether the cell starts with something that never falls: a fixed kind or a net or crate over it.
bool startsFixed(const dorvy::MapData& area, dorvy::Cell c);

// The cells that start with a falling block (or none) and that the spawn points and warp exits of the area reach
// only through cells that start fixed.
std::vector<dorvy::Cell> walledOffCells(const dorvy::MapData& area, int areaIndex);

// The most walled-off cells a stage may have in an area.
inline constexpr int kMostWalledOffCells = 4;

}  // namespace stagegen
