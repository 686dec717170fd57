/*
 * Finds the cells that incoming blocks could reach if nothing stood fixed, but cannot reach as the
 * board starts. walledOffCells floods the area twice through reached, once passing every cell and
 * once stopping at fixed ones, and reports what the second flood misses. Cells that neither flood
 * reaches are left out, as are the fixed cells themselves.
 */
#include "reach.h"

#include <array>

#include "generator.h"

namespace stagegen {
namespace {

using dorvy::Cell;
using dorvy::MapData;

int code(const dorvy::MapLayer& layer, Cell c) {
  return layer[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)];
}
bool inMask(const MapData& d, Cell c) { return c.onBoard() && code(d.maskLayer, c) != 0; }

bool fixedCode(int block) {
  return (block >= 10 && block <= 13) || (block >= 150 && block <= 153) || block == 90 || block == 161 ||
         block == 162 || (block >= 164 && block <= 169) || (block >= 171 && block <= 176) || block == 178;
}

// The cells a block in `c` may move to next: straight on (through a warp where one starts) and the two diagonals.
std::array<Cell, 3> nextCells(const MapData& d, Cell c) {
  const auto direction = dorvy::gravityOf(code(d.gravityLayer, c));
  const Cell ahead = dorvy::fallTarget(c, direction);
  const int dx = ahead.x - c.x, dy = ahead.y - c.y;
  // Swapping dx and dy turns the step a quarter, which gives the cells on either side of ahead: a
  // step of (0, -1) yields the offsets (-1, 0) and (1, 0).
  return {downstream(d, c), ahead.offset(dy, dx), ahead.offset(-dy, -dx)};
}

// Every cell reached from the sources, moving on only from cells that `passes`.
template <class Passes>
std::array<bool, dorvy::kBoardCells> reached(const MapData& d, int areaIndex, Passes passes) {
  std::array<bool, dorvy::kBoardCells> seen{};
  std::vector<Cell> todo;
  auto visit = [&](Cell c) {
    if (!inMask(d, c) || seen[static_cast<std::size_t>(c.index())]) return;
    seen[static_cast<std::size_t>(c.index())] = true;
    todo.push_back(c);
  };
  for (const auto& p : d.createPoints) visit({static_cast<int>(p.x), static_cast<int>(p.y)});
  // Only warps from another area are sources; one that starts in this area must itself be reached
  // first.
  for (const auto& k : d.connects)
    if (k.endArea == areaIndex && k.startArea != k.endArea) visit({k.endX, k.endY});
  while (!todo.empty()) {
    const Cell c = todo.back();
    todo.pop_back();
    // The cell is already marked by now, so a fixed cell counts as reached but leads no further.
    if (!passes(c)) continue;
    for (Cell n : nextCells(d, c))
      if (n != dorvy::kNoCell) visit(n);
  }
  return seen;
}

}  // namespace

bool startsFixed(const MapData& d, Cell c) {
  const int top = code(d.topLayer, c);
  return fixedCode(code(d.blockLayer, c)) || (top >= 110 && top <= 113) || top == 120;
}

std::vector<Cell> walledOffCells(const MapData& d, int areaIndex) {
  const auto all = reached(d, areaIndex, [](Cell) { return true; });
  const auto open = reached(d, areaIndex, [&](Cell c) { return !startsFixed(d, c); });
  std::vector<Cell> out;
  dorvy::forEachCell([&](Cell c) {
    const auto i = static_cast<std::size_t>(c.index());
    if (all[i] && !open[i] && !startsFixed(d, c)) out.push_back(c);
  });
  return out;
}

}  // namespace stagegen
