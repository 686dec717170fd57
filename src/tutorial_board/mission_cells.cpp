#include "tutorial_board/mission_cells.h"

#include "board/rules/mission_cells.h"
#include "tutorial_board/supply.h"

namespace dorvy::tuto {

namespace {

bool isColour16(int kind) { return kind >= BLOCK_COLOR_1 && kind <= BLOCK_COLOR_6; }
bool isDrop(int kind) { return kind == BLOCK_DROP_1 || kind == BLOCK_DROP_2 || kind == BLOCK_DROP_3; }

// A colour block of 1..6 without a cover, holding `special`.
bool colourWith(const BlockType& b, int special) {
  return isColour16(b.kind) && b.cover == COVER_NONE && b.special == special;
}

// The cells a drop item is served by: the next cell along its direction (a step off the grid is no step), else
// every exit of the area.
void dropCells(const MapData* area, Cell c, std::vector<Cell>& out) {
  if (!area) return;
  int dx = 0;
  int dy = 0;
  switch (directionCode(*area, c)) {
    case GRAVITY_LEFT:
      dx = -1;
      break;
    case GRAVITY_RIGHT:
      dx = 1;
      break;
    case GRAVITY_UP:
      dy = 1;
      break;
    case GRAVITY_DOWN:
      dy = -1;
      break;
    default:
      break;
  }
  if (!Cell{c.x + dx, 0}.onBoard()) dx = 0;
  if (!Cell{0, c.y + dy}.onBoard()) dy = 0;
  if (dx != 0 || dy != 0) {
    out.push_back(c.offset(dx, dy));
    return;
  }
  for (const engine::Vec2& e : area->boxes) out.push_back({static_cast<int>(e.x), static_cast<int>(e.y)});
}

bool serves(const BoardState& s, bool hatsBreak, int type, Cell c) {
  const BlockType& b = s.cells[c];
  if (const std::optional<bool> ground = rules::groundServes(s, type, c)) return *ground;
  if (type >= 1 && type <= 9) return b.kind == type && b.cover == COVER_NONE && b.special == SPECIAL_NONE;
  switch (type) {
    case MISSION_LINE_VERTICAL:
      return colourWith(b, SPECIAL_LINE_VERTICAL);
    case MISSION_LINE_HORIZONTAL:
      return colourWith(b, SPECIAL_LINE_HORIZONTAL);
    case MISSION_BOMB:
      return colourWith(b, SPECIAL_BOMB);
    case MISSION_COLOR_BOMB:
      return colourWith(b, SPECIAL_COLOR_BOMB);
    // The hat gives colour 6: it throws onto the other colours and the balloons.
    case CODE_MAGIC_HAT:
      return hatsBreak && !s.moveLock[c] && isColourKind(b.kind) && b.kind != BLOCK_COLOR_6 && b.cover == COVER_NONE &&
             b.special == SPECIAL_NONE;
    default:
      return false;
  }
}

}  // namespace

void missionCells(const BoardState& s, const MapData* area, bool hatsBreak, int type, std::vector<Cell>& out) {
  const bool drops = type >= MISSION_DROP_1 && type <= MISSION_DROP_3;
  if (type == MISSION_SCORE) {
    // The specials first; the plain colour blocks when there is none.
    const std::size_t from = out.size();
    forEachCell([&](Cell c) {
      const BlockType& b = s.cells[c];
      if (!s.targetMark[c] && isColour16(b.kind) && b.cover == COVER_NONE && b.special != SPECIAL_NONE)
        out.push_back(c);
    });
    if (out.size() == from)
      forEachCell([&](Cell c) {
        if (!s.targetMark[c] && colourWith(s.cells[c], SPECIAL_NONE)) out.push_back(c);
      });
    return;
  }
  forEachCell([&](Cell c) {
    if (s.targetMark[c]) return;
    if (drops) {
      if (isDrop(s.cells[c].kind)) dropCells(area, c, out);
    } else if (serves(s, hatsBreak, type, c)) {
      out.push_back(c);
    }
  });
}

}  // namespace dorvy::tuto
