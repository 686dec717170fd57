/*
 * Finds matched shapes from a start cell, chooses the cell for a special, and marks the result.
 * Both finders use joinsScan to decide whether a neighbour belongs: findLineShape walks along
 * runs, while findSquareShape tests fixed offsets. markShape writes the marks that later line
 * scans stop at, so the order of finding and marking affects what is found next.
 */
#include "board/rules/shapes.h"

#include <algorithm>

namespace dorvy::rules {

namespace {

bool joinsScan(const BoardState& s, Cell c, int kind) {
  if (!c.onBoard()) return false;
  const BlockType& b = s.cells[c];
  return b.kind == kind && b.special == SPECIAL_NONE && b.cover != COVER_BOX && !s.moveLock[c];
}

// The cells a scan reaches, nearest first.
std::vector<Cell> scanCells(const BoardState& s, Cell from, int dx, int dy) {
  std::vector<Cell> out;
  const int kind = s.cells[from].kind;
  Cell at = from;
  // The mark is tested on the cell the scan stands on, not on the next one: a marked cell can end
  // a run but is never passed, and a marked start gives no cells.
  while (!s.matchMark[at] && s.cells[at].hasBlock()) {
    Cell next = at.offset(dx, dy);
    if (!joinsScan(s, next, kind)) break;
    out.push_back(next);
    at = next;
  }
  return out;
}

}  // namespace

int scanLength(const BoardState& s, Cell from, int dx, int dy) {
  return static_cast<int>(scanCells(s, from, dx, dy).size());
}

std::optional<Shape> findLineShape(const BoardState& s, Cell start) {
  const BlockType& first = s.cells[start];
  if (first.cover == COVER_BOX) return std::nullopt;

  Shape shape;
  shape.kind = first.kind;
  std::vector<Cell> run;
  if (start.x <= 7) {
    run = scanCells(s, start, 1, 0);
    if (run.size() < 2) run.clear();
  }
  // The upward run is tried only when the rightward one falls short, so a horizontal line wins
  // over a vertical one from the same start.
  if (run.empty() && start.y <= 9) {
    run = scanCells(s, start, 0, 1);
    if (run.size() < 2) return std::nullopt;
    shape.horizontal = false;
  }
  if (run.empty()) return std::nullopt;
  run.insert(run.begin(), start);

  // Arms across the run: up and down for a horizontal run, right and left for a vertical one.
  const int ax = shape.horizontal ? 0 : 1;
  const int ay = shape.horizontal ? 1 : 0;
  bool hasArms = false;
  bool longArm = false;
  for (Cell r : run) {
    std::vector<Cell> one = scanCells(s, r, ax, ay);
    std::vector<Cell> other = scanCells(s, r, -ax, -ay);
    const std::size_t total = one.size() + other.size();
    // The total leaves out the run's own cell: one block above and one below give 2, a line of
    // three across.
    if (total < 2) continue;
    hasArms = true;
    longArm = longArm || total >= 4;
    std::vector<Cell> arm = one;
    arm.insert(arm.end(), other.begin(), other.end());
    shape.cells.insert(shape.cells.end(), arm.begin(), arm.end());
    shape.segments.push_back(std::move(arm));
  }
  shape.cells.insert(shape.cells.end(), run.begin(), run.end());
  shape.segments.push_back(run);

  // The length leaves out the start, so five in a row give 4. Arms outrank a run of four: a row of
  // four with an arm total of 2 is a Cross, with 4 a Five.
  const std::size_t length = run.size() - 1;
  if (length >= 4)
    shape.code = ShapeCode::Five;
  else if (hasArms)
    shape.code = longArm ? ShapeCode::Five : ShapeCode::Cross;
  else if (length == 3)
    shape.code = shape.horizontal ? ShapeCode::RowOfFour : ShapeCode::ColumnOfFour;
  else
    shape.code = ShapeCode::Three;
  return shape;
}

std::optional<Shape> findSquareShape(const BoardState& s, Cell start) {
  if (start.y > 9 || start.x > 7) return std::nullopt;
  const BlockType& first = s.cells[start];
  if (!first.hasBlock() || first.cover == COVER_BOX) return std::nullopt;
  const int kind = first.kind;
  const Cell others[] = {start.offset(0, 1), start.offset(1, 0), start.offset(1, 1)};
  for (Cell c : others)
    if (!joinsScan(s, c, kind)) return std::nullopt;

  Shape shape;
  shape.code = ShapeCode::Square;
  shape.kind = kind;
  shape.cells = {start, start.offset(0, 1), start.offset(1, 0), start.offset(1, 1)};
  // The eight cells along the square's sides join if they match; the search goes no further out,
  // and the diagonal corners are not tested.
  const Cell extras[] = {start.offset(0, -1), start.offset(-1, 0), start.offset(-1, 1), start.offset(0, 2),
                         start.offset(1, 2),  start.offset(2, 1),  start.offset(2, 0),  start.offset(1, -1)};
  for (Cell c : extras)
    if (joinsScan(s, c, kind)) shape.cells.push_back(c);
  shape.segments.push_back(shape.cells);
  return shape;
}

Cell chooseSpecialCell(const BoardState& s, const Shape& shape, engine::Random& random) {
  for (Cell c : shape.cells)
    if ((c == s.swapFrom || c == s.swapTo) && s.cells[c].special == SPECIAL_NONE) return c;

  // Without a usable swapped cell, cells are drawn without replacement until one qualifies. When
  // none does, the last one drawn is returned, so the result alone does not prove that the cell is
  // free.
  const bool wantsNoCover = shape.horizontal && shape.code != ShapeCode::Square;
  std::vector<Cell> left = shape.cells;
  Cell drawn = left.empty() ? kNoCell : left.back();
  while (!left.empty()) {
    const int i = random.uniform(0, static_cast<int>(left.size()) - 1);
    drawn = left[static_cast<std::size_t>(i)];
    left.erase(left.begin() + i);
    const BlockType& b = s.cells[drawn];
    if (b.special == SPECIAL_NONE && (!wantsNoCover || b.cover == COVER_NONE)) return drawn;
  }
  return drawn;
}

// chooseSpecialCell ignores covers for vertical shapes and squares, so the chosen cell is checked
// for them here.
bool canTakeSpecial(const BoardState& s, const Shape& shape, Cell chosen) {
  if (shape.horizontal && shape.code != ShapeCode::Square) return true;
  const BlockType& b = s.cells[chosen];
  return b.special == SPECIAL_NONE && b.cover == COVER_NONE;
}

bool markShape(BoardState& s, const Shape& shape) {
  bool fresh = true;
  for (Cell c : shape.cells) {
    // The old mark is read before it is overwritten; an overlap gives false, yet all cells are
    // still marked.
    fresh = fresh && !s.matchMark[c];
    s.matchMark[c] = true;
    s.stoneHitMark[c] = true;
    s.boxHitMark[c] = true;
  }
  return fresh;
}

}  // namespace dorvy::rules
