// Where the demonstration board's falling blocks come from: the direction codes of its levels, kept as written
// (only 201 to 204 let a block leave its cell), the walk upstream that tells whether a block will still reach an
// empty cell, and the colour each spawn point draws. Cell and level records are read only.
#pragma once

#include <optional>

#include "level/map_data.h"
#include "tutorial_board/tuto_records.h"

namespace dorvy::tuto {

// The cell's direction code as the level file wrote it.
int directionCode(const MapData& area, Cell c);
// A block may leave a cell only under codes 201 to 204.
bool letsBlockLeave(const MapData& area, Cell c);
// The cell one step against the cell's own direction, or none for another code or off the grid.
std::optional<Cell> upstreamOf(const MapData& area, Cell c);

// A block will still reach the cell from upstream: the walk through empty cells of the field meets a warp exit,
// a spawn point or an entry from the previous area, or a falling block. A cell already walked ends the walk, so
// two empty cells that fall away from each other answer false.
bool Check_Before_Blocked(const BoardState& s, const MapData& area, const MapData* previous, Cell c);

// The colour a spawn point makes, 1..n: a uniform draw over the colours allowed (all n, or all but the first when
// `skipFirstColour`), the first colour when none is allowed. More than seven colours count as seven.
int drawSpawnKind(TutoRandom& random, int colourCount, bool skipFirstColour);

}  // namespace dorvy::tuto
