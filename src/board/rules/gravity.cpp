/*
 * Moves one block a single cell along gravity by swapping two cell records and handing on the fall
 * state, and finds the exit of a portal. setting_Moving_Block tries the straight way first and
 * then two diagonals. A diagonal opens only beside a blocker, and only when Check_Before_Blocked
 * sees no block still to come into the target. Both read the layer through directionOfCode, so a
 * code without a direction can hold a cell still. portalExit only names a free exit and moves
 * nothing.
 */
#include "board/rules/gravity.h"

#include <utility>

namespace dorvy::rules {

bool isFallingBlock(const BlockType& b) { return !isFixedKind(b.kind) && b.cover == COVER_NONE; }

bool isBlocker(const BlockType& b) { return isFixedKind(b.kind) || b.cover == COVER_WEB || b.cover == COVER_BOX; }

// The layer is indexed by row first, then column. `c` must be on the board, as nothing here checks
// it.
ENUM_GRAVITY_DIRECTION fallDirection(const MapData& area, Cell c) {
  return gravityOf(area.gravityLayer[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)]);
}

// The range test relies on the directions being numbered without a gap from GRAVITY_LEFT to
// GRAVITY_DOWN. A code of 0 falls outside it and answers `unknown`.
std::optional<ENUM_GRAVITY_DIRECTION> directionOfCode(int code, std::optional<ENUM_GRAVITY_DIRECTION> unknown) {
  if (code >= GRAVITY_LEFT && code <= GRAVITY_DOWN) return static_cast<ENUM_GRAVITY_DIRECTION>(code);
  return unknown;
}

// `previous` may be null, which leaves only the spawn points. A connection that starts and ends in
// the same area is a portal and does not count.
bool isFedFromOutside(const MapData& area, const MapData* previous, Cell c) {
  for (const engine::Vec2& p : area.createPoints)
    if (static_cast<int>(p.x) == c.x && static_cast<int>(p.y) == c.y) return true;
  if (previous)
    for (const MapConnect& k : previous->connects)
      if (k.startArea != k.endArea && k.endX == c.x && k.endY == c.y) return true;
  return false;
}

bool Check_Before_Blocked(const BoardState& s, const MapData& area, const MapData* previous, Cell c,
                          std::optional<ENUM_GRAVITY_DIRECTION> unknownFall) {
  while (c.onBoard()) {
    if (isFedFromOutside(area, previous, c)) return true;
    const std::optional<ENUM_GRAVITY_DIRECTION> fall =
        directionOfCode(area.gravityLayer[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)], unknownFall);
    if (!fall) return false;
    const ENUM_GRAVITY_DIRECTION d = *fall;
    Cell up = kNoCell;
    switch (d) {
      case GRAVITY_DOWN:
        if (c.y <= 9) up = c.offset(0, 1);
        break;
      case GRAVITY_UP:
        if (c.y >= 1) up = c.offset(0, -1);
        break;
      case GRAVITY_LEFT:
        if (c.x <= 7) up = c.offset(1, 0);
        break;
      case GRAVITY_RIGHT:
        if (c.x >= 1) up = c.offset(-1, 0);
        break;
    }
    if (up == kNoCell) return false;
    const BlockType& b = s.cells[up];
    if (b.hasBlock() && isFallingBlock(b)) return true;
    // Only a downward fall looks past an empty cell: from (4,5), with (4,6) empty, falling down
    // too and a falling block in (4,7), the second turn answers true. A block that cannot fall
    // ends the walk.
    if (d != GRAVITY_DOWN || b.hasBlock()) return false;
    c = up;
  }
  return false;
}

namespace {

struct Option {
  Cell target;
  Cell side;  // kNoCell for the straight way
  bool allowed;
};

// A cell without a block may still be locked or have a running fall record; neither can take a new
// block.
bool free(const BoardState& s, Cell c) {
  return s.inUse(c) && !s.cells[c].hasBlock() && !s.moveLock[c] && !s.fall[c].moving;
}

}  // namespace

bool setting_Moving_Block(BoardState& s, const MapData& area, const MapData* previous,
                          const Grid<engine::Vec2>& centres, Cell c, bool chained,
                          std::optional<ENUM_GRAVITY_DIRECTION> unknownFall) {
  if (!s.inUse(c) || !isFallingBlock(s.cells[c]) || !s.cells[c].hasBlock() || s.moveLock[c]) return false;
  if (s.fall[c].moving && !chained) return false;

  const int x = c.x;
  const int y = c.y;
  const bool sourceMoving = s.fall[c].moving;
  Option options[3];
  const std::optional<ENUM_GRAVITY_DIRECTION> fall =
      directionOfCode(area.gravityLayer[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], unknownFall);
  if (!fall) return false;
  switch (*fall) {
    case GRAVITY_DOWN:
      options[0] = {c.offset(0, -1), kNoCell, y >= 1};
      options[1] = {c.offset(-1, -1), c.offset(-1, 0), x >= 1 && y >= 1};
      options[2] = {c.offset(1, -1), c.offset(1, 0), x <= 7 && y >= 1};
      break;
    case GRAVITY_UP:
      options[0] = {c.offset(0, 1), kNoCell, y <= 9};
      options[1] = {c.offset(-1, 1), c.offset(-1, 0), x >= 1 && y <= 9};
      options[2] = {c.offset(1, 1), c.offset(1, 0), x <= 7 && y <= 9};
      break;
    case GRAVITY_LEFT:
      options[0] = {c.offset(-1, 0), kNoCell, x >= 1};
      options[1] = {c.offset(-1, -1), c.offset(0, -1), x >= 1 && y >= 1};
      options[2] = {c.offset(-1, 1), c.offset(0, 1), x >= 1 && y <= 9};
      break;
    case GRAVITY_RIGHT:
      // The right-falling diagonals carry two more conditions than the others, as the levels were tuned with.
      options[0] = {c.offset(1, 0), kNoCell, x <= 7};
      options[1] = {c.offset(1, -1), c.offset(0, -1), x <= 7 && y >= 1 && !sourceMoving};
      // The x test stands first so that no fall record right of column 8 is read.
      options[2] = {c.offset(1, 1), c.offset(0, 1), x <= 7 && y <= 9 && !s.fall[c.offset(1, 0)].moving};
      break;
  }

  // The first option that passes wins, so a block slides only when it cannot go straight.
  for (int i = 0; i < 3; ++i) {
    const Option& o = options[i];
    if (!o.allowed || !free(s, o.target)) continue;
    if (o.side != kNoCell) {
      if (!o.side.onBoard() || !isBlocker(s.cells[o.side])) continue;
      // Without this a sliding block would take the place of one that is about to arrive from
      // upstream.
      if (Check_Before_Blocked(s, area, previous, o.target, unknownFall)) continue;
    }
    tagBLOCKMOVEINFO& to = s.fall[o.target];
    to.moving = true;
    to.direction = GRAVITY_DOWN;
    to.target = centres[o.target];
    const bool rightFirstDiagonal = i == 1 && *fall == GRAVITY_RIGHT;
    // A chained block keeps its speed instead of starting again at 350 in each cell; it must be
    // read before the source's record is reset.
    to.speed = sourceMoving && !rightFirstDiagonal ? s.fall[c].speed : kStepStartSpeed;
    if (sourceMoving) s.fall[c].reset();
    std::swap(s.cells[c], s.cells[o.target]);
    return true;
  }
  return false;
}

Cell portalExit(const BoardState& s, const MapData& area, Cell entry) {
  const BlockType& b = s.cells[entry];
  if (b.kind == BLOCK_EMPTY || b.kind == BLOCK_STONE || b.kind == BLOCK_BUTTERFLY_STONE) return kNoCell;
  // A connection whose exit is occupied or not in use is passed over, so a later one with the same
  // entry can still serve.
  for (const MapConnect& k : area.connects) {
    if (k.startArea != k.endArea || k.startX != entry.x || k.startY != entry.y) continue;
    const Cell exit{k.endX, k.endY};
    if (s.inUse(exit) && !s.cells[exit].hasBlock()) return exit;
  }
  return kNoCell;
}

}  // namespace dorvy::rules
