// Match shapes: lines of three or more blocks of one kind, the L, T and cross shapes where two lines meet, and
// 2 x 2 squares with the same-kind blocks beside them. These functions only look at the state; the removal
// family marks, scores and animates what they find.
#pragma once

#include <optional>
#include <vector>

#include "board/board_state.h"
#include "board/board_types.h"
#include "engine/random.h"

namespace dorvy::rules {

struct Shape {
  ShapeCode code = ShapeCode::Three;
  int kind = BLOCK_EMPTY;
  bool horizontal = true;  // a square counts as horizontal
  // Every cell in the order the special cell is chosen from: for each run cell its arms (above then below, or
  // right then left, each side near to far), then the run from the start. A square: its four cells, then extras.
  std::vector<Cell> cells;
  // The run and each arm on their own (a square is one segment): good infection spreads segment by segment.
  std::vector<std::vector<Cell>> segments;
};

// Steps a scan can take from `from` in direction (dx, dy): onto same-kind neighbours without special, box or move
// lock, never out of a match-marked cell.
int scanLength(const BoardState& s, Cell from, int dx, int dy);

// The line shape that starts at `start` (a run to the right, else upward), or none.
std::optional<Shape> findLineShape(const BoardState& s, Cell start);

// The 2 x 2 square whose lower-left cell is `start`, with its extra cells, or none.
std::optional<Shape> findSquareShape(const BoardState& s, Cell start);

// The cell that becomes the shape's special: the first listed cell that is a cell of the last swap and holds no
// special; otherwise cells are drawn at random until one is accepted (a horizontal shape wants no special and no
// cover, a vertical one or a square no special), the last drawn being used when none is.
Cell chooseSpecialCell(const BoardState& s, const Shape& shape, engine::Random& random);

// Whether a shape's chosen cell can take its special: vertical lines and squares make none on a cell that holds a
// special or any cover.
bool canTakeSpecial(const BoardState& s, const Shape& shape, Cell chosen);

// Marks the shape's cells as matched, with their stone-hit and box-hit marks. True when none was marked before.
bool markShape(BoardState& s, const Shape& shape);

}  // namespace dorvy::rules
