/*
 * Turns the chosen boosters into shapes, picks random cells for them and tests an item's target.
 * The shape and cell lists are built separately, and the cell list may be the shorter one.
 */
#include "board/rules/boosters.h"

#include <algorithm>

#include "board/rules/targets.h"

namespace dorvy::rules {
namespace {

ShapeCode randomLine(engine::Random& random) {
  return random.uniform(1, 2) == 1 ? ShapeCode::RowOfFour : ShapeCode::ColumnOfFour;
}

}  // namespace

std::vector<ShapeCode> boosterShapes(const BoosterChoice& choice, engine::Random& random) {
  std::vector<ShapeCode> shapes;
  if (choice.line) shapes.push_back(randomLine(random));
  if (choice.bomb) shapes.push_back(ShapeCode::Cross);
  if (choice.colour) shapes.push_back(ShapeCode::Five);
  // A video booster adds to the chosen ones, so a line from both gives two lines, each with its
  // own random direction.
  switch (choice.video) {
    case 1:
      shapes.push_back(randomLine(random));
      break;
    case 2:
      shapes.push_back(ShapeCode::Cross);
      break;
    case 3:
      shapes.push_back(ShapeCode::Five);
      break;
    default:
      break;
  }
  return shapes;
}

std::vector<Cell> boosterCells(std::vector<Cell> candidates, int boosters, engine::Random& random) {
  shuffleCells(candidates, random);
  // The clamp keeps resize from adding cells: 3 boosters with 2 candidates give 2 cells, and a
  // negative count gives none.
  candidates.resize(static_cast<std::size_t>(std::clamp(boosters, 0, static_cast<int>(candidates.size()))));
  return candidates;
}

bool itemTakes(const BoardState& s, int item, Cell target) {
  if (!target.onBoard() || item < 1 || item > 3) return false;
  if (item != 3) return true;
  const BlockType& b = s.cells[target];
  return isColourKind(b.kind) && b.cover == COVER_NONE;
}

}  // namespace dorvy::rules
