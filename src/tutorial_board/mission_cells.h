// Which cells of the demonstration board serve a mission code: the bubble gun, the fish and the magic hat aim by
// them. A cell already aimed at by a shot or a fish never serves. A drop item is served by the cell it falls
// into next, or, where it falls nowhere, by the exits of its area.
#pragma once

#include <vector>

#include "board/board_state.h"
#include "level/map_data.h"

namespace dorvy::tuto {

// Appends, rows from the bottom and each row from the left, the cells that serve `type`. `area` is the live area
// (its directions and exits); without one a drop item is served by no cell. `hatsBreak` is whether the level's
// magic hats still take hits.
void missionCells(const BoardState& s, const MapData* area, bool hatsBreak, int type, std::vector<Cell>& out);

}  // namespace dorvy::tuto
