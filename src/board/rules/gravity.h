// The fall step: which block moves one cell on, along the fall direction of the cell it stands in, sliding round
// fixed obstacles diagonally; where blocks are still on their way; and the portals inside an area. The step only
// writes cell and fall records; the gravity family moves the sprites.
#pragma once

#include <optional>

#include "board/board_state.h"
#include "engine/types.h"
#include "level/map_data.h"

namespace dorvy::rules {

inline constexpr float kStepStartSpeed = 350;  // units per second of a block that starts to fall

// A block that falls: a kind that is not fixed and no cover.
bool isFallingBlock(const BlockType& b);
// A cell that shuts a diagonal's side: a fixed kind (empty included) or any cover.
bool isBlocker(const BlockType& b);

// The fall direction of a cell in an area.
ENUM_GRAVITY_DIRECTION fallDirection(const MapData& area, Cell c);
// The direction a fall-direction code names: 201 to 204 as they stand, any other code `unknown` (none: no block
// leaves the cell).
std::optional<ENUM_GRAVITY_DIRECTION> directionOfCode(int code, std::optional<ENUM_GRAVITY_DIRECTION> unknown);

// Spawn points of the area and exits of connections from another area feed a cell from outside.
bool isFedFromOutside(const MapData& area, const MapData* previous, Cell c);

// A block is still to come into the cell: it is fed from outside, or its upstream cell holds a falling block, or
// (falling down only) the empty cells above lead to one.
bool Check_Before_Blocked(const BoardState& s, const MapData& area, const MapData* previous, Cell c,
                          std::optional<ENUM_GRAVITY_DIRECTION> unknownFall = GRAVITY_DOWN);

// One step of the block in `c`. On success the target's fall record moves toward its centre, the source's record
// rests, and the two cell records are exchanged. `chained` is a block that has just reached its target.
bool setting_Moving_Block(BoardState& s, const MapData& area, const MapData* previous,
                          const Grid<engine::Vec2>& centres, Cell c, bool chained,
                          std::optional<ENUM_GRAVITY_DIRECTION> unknownFall = GRAVITY_DOWN);

// The exit of the portal inside the area that a block arriving at `entry` passes through, or kNoCell.
Cell portalExit(const BoardState& s, const MapData& area, Cell entry);

}  // namespace dorvy::rules
