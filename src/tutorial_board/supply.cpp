/*
 * Follows the direction codes backwards from a cell to learn whether a block can still arrive, and
 * draws the colour of new blocks. Check_Before_Blocked steps with upstreamOf and asks
 * isSupplyPoint at each cell.
 */
#include "tutorial_board/supply.h"

#include <algorithm>

#include "board/rules/gravity.h"

namespace dorvy::tuto {

namespace {

// A warp's exit in the area, a spawn point, or an entry from the area before.
bool isSupplyPoint(const MapData& area, const MapData* previous, Cell c) {
  for (const MapConnect& k : area.connects)
    if (k.startArea == k.endArea && k.endX == c.x && k.endY == c.y) return true;
  return rules::isFedFromOutside(area, previous, c);
}

}  // namespace

int directionCode(const MapData& area, Cell c) {
  return area.gravityLayer[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)];
}

bool letsBlockLeave(const MapData& area, Cell c) {
  const int code = directionCode(area, c);
  return code >= GRAVITY_LEFT && code <= GRAVITY_DOWN;
}

std::optional<Cell> upstreamOf(const MapData& area, Cell c) {
  Cell up;
  switch (directionCode(area, c)) {
    // The code says where a block goes, so the source lies on the opposite side: a block moving
    // left came from x + 1. Rows count upward, hence y + 1 for down.
    case GRAVITY_LEFT:
      up = c.offset(1, 0);
      break;
    case GRAVITY_RIGHT:
      up = c.offset(-1, 0);
      break;
    case GRAVITY_UP:
      up = c.offset(0, -1);
      break;
    case GRAVITY_DOWN:
      up = c.offset(0, 1);
      break;
    default:
      return std::nullopt;
  }
  if (!up.onBoard()) return std::nullopt;
  return up;
}

bool Check_Before_Blocked(const BoardState& s, const MapData& area, const MapData* previous, Cell c) {
  if (!c.onBoard()) return false;
  Grid<bool> walked(false);
  for (Cell at = c; !walked[at];) {
    walked[at] = true;
    if (isSupplyPoint(area, previous, at)) return true;
    const std::optional<Cell> up = upstreamOf(area, at);
    if (!up) return false;
    const BlockType& b = s.cells[*up];
    // A falling block settles the answer; another block, or a cell outside the field, shuts the
    // way.
    if (b.hasBlock() && rules::isFallingBlock(b)) return true;
    if (!s.cellMask[*up] || b.hasBlock()) return false;
    at = *up;
  }
  return false;
}

int drawSpawnKind(TutoRandom& random, int colourCount, bool skipFirstColour) {
  const int n = std::min(colourCount, 7);
  const int lowest = skipFirstColour ? 1 : 0;
  // With 3 colours and the first skipped, the draw is 1..2, so kinds 2..3; with 1 colour nothing
  // is left.
  if (n - 1 < lowest) return BLOCK_COLOR_1;
  return random.uniform(lowest, n - 1) + 1;
}

}  // namespace dorvy::tuto
