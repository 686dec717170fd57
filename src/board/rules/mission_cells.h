// The board's mission-cell search: for a mission target type, the cells that serve it, scanned row by row from the
// bottom and left to right. The gun, the fish missiles, the magic hat, the butler and the start boosters all pick
// their cells from here. A cell already aimed at (targetMark) is passed over unless the type says otherwise.
#pragma once

#include <optional>
#include <vector>

#include "board/board_state.h"
#include "level/map_data.h"

namespace dorvy::rules {

// Target type of a colour block that no mission asks for (start boosters, the butler).
inline constexpr int kUnaskedPlainBlock = 1000;
// Steps a drop item's way out is walked before the search gives up on it.
inline constexpr int kDropWalkSteps = 30;

// What the search reads besides the cells: the stage's missions (null: none) and the current area (null: the
// board's own gravity grid and no exits).
struct MissionCellSource {
  const BoardState& state;
  const BoardCounters& counters;
  const MapDataLight* mission = nullptr;
  const MapData* area = nullptr;
};

// Whether cell `c` serves a mission that asks for what lies under or on the cell whatever its block's colour or
// special (ice and the statues' tiles, bad infection, infection areas, boxes, the good-infection fill, butterfly
// stones), the same on every board. Empty for any other type, which each board's own rule decides.
std::optional<bool> groundServes(const BoardState& s, int type, Cell c);

// Appends every cell that serves `type` to `list`; the list is not cleared first, and an unknown type adds nothing.
void findMissionCells(const MissionCellSource& source, int type, std::vector<Cell>& list);

}  // namespace dorvy::rules
