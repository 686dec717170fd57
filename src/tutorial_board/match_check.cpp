/*
 * Searches the board for lines first and for squares second, and passes each shape found through
 * one shared step that marks it, gathers infected groups and picks the cell for a special. The
 * checks influence each other through the board state: a mark keeps a cell from starting another
 * line, and a special just placed is no plain block for the checks that follow. The swap's cells
 * are used up as matches claim them. The predicates at the end classify single blocks and change
 * nothing.
 */
#include "tutorial_board/match_check.h"

#include <utility>
#include <vector>

namespace dorvy::tuto {

namespace {

// A cell touching a square joins it on kind, special and box alone; its move lock is not looked at.
bool touchesSquare(const BoardState& s, Cell c, int kind) {
  const BlockType& b = s.cells[c];
  return b.kind == kind && b.special == SPECIAL_NONE && b.cover != COVER_BOX;
}

// One of the square's own three other cells: as a line step, move lock included.
bool formsSquare(const BoardState& s, Cell c, int kind) { return touchesSquare(s, c, kind) && !s.moveLock[c]; }

}  // namespace

std::optional<rules::Shape> Check_Block(const BoardState& s, Cell c) { return rules::findLineShape(s, c); }

std::optional<rules::Shape> Check_Block_for_Square(const BoardState& s, Cell c) {
  // The square reaches one cell right and one up, so its corner stops at column 7 and row 9 of a
  // grid with columns 0..8 and rows 0..10.
  if (c.y > 9 || c.x > 7) return std::nullopt;
  const BlockType& first = s.cells[c];
  if (!first.hasBlock() || first.cover == COVER_BOX) return std::nullopt;
  const int kind = first.kind;
  for (Cell o : {c.offset(1, 0), c.offset(1, 1), c.offset(0, 1)})
    if (!formsSquare(s, o, kind)) return std::nullopt;

  rules::Shape shape;
  shape.code = ShapeCode::Square;
  shape.kind = kind;
  shape.cells = {c, c.offset(0, 1), c.offset(1, 0), c.offset(1, 1)};
  std::vector<Cell> touching;
  // Only cells that share an edge with the square are gathered, eight at most, each tested against
  // the grid's limits first. From corner (0, 0) four remain: (0, 2), (1, 2), (2, 1) and (2, 0).
  if (c.y >= 1) touching.push_back(c.offset(0, -1));
  if (c.x >= 1) {
    touching.push_back(c.offset(-1, 0));
    touching.push_back(c.offset(-1, 1));
  }
  if (c.y <= 8) touching.push_back(c.offset(0, 2));
  if (c.x <= 6) {
    if (c.y <= 8) touching.push_back(c.offset(1, 2));
    touching.push_back(c.offset(2, 1));
    touching.push_back(c.offset(2, 0));
  }
  if (c.y >= 1) touching.push_back(c.offset(1, -1));
  for (Cell t : touching)
    if (touchesSquare(s, t, kind)) shape.cells.push_back(t);
  // Square and touching cells form a single group, so one infected cell among them spreads good
  // infection to them all.
  shape.segments.push_back(shape.cells);
  return shape;
}

Cell chooseCentre(const BoardState& s, TutoSwapState& swap, const rules::Shape& shape, TutoRandom& random) {
  for (Cell c : shape.cells) {
    if (s.cells[c].special != SPECIAL_NONE) continue;
    if (c == swap.MovePos1) {
      swap.MovePos1 = {0, 0};
      return c;
    }
    if (c == swap.MovePos2) {
      swap.MovePos2 = {0, 0};
      return c;
    }
  }
  const bool rowCase = shape.horizontal && shape.code != ShapeCode::Square;
  std::vector<Cell> left = shape.cells;
  Cell drawn = left.empty() ? Cell{0, 0} : left.back();
  while (!left.empty()) {
    const int i = random.uniform(0, static_cast<int>(left.size()) - 1);
    drawn = left[static_cast<std::size_t>(i)];
    left.erase(left.begin() + i);
    const BlockType& b = s.cells[drawn];
    if (b.special == SPECIAL_NONE && (!rowCase || b.cover == COVER_NONE)) return drawn;
  }
  // Reached when every cell was refused; the caller still has to ask centreTakesSpecial before it
  // places anything here.
  return drawn;
}

bool centreTakesSpecial(const BoardState& s, const rules::Shape& shape, Cell centre) {
  return rules::canTakeSpecial(s, shape, centre);
}

namespace {

bool startsCheck(const BoardState& s, Cell c) {
  const BlockType& b = s.cells[c];
  return s.cellMask[c] && isColourKind(b.kind) && b.special == SPECIAL_NONE;
}

void takeMatch(BoardState& s, TutoSwapState& swap, TutoRandom& random, rules::Shape shape, bool fillInfection,
               std::vector<Cell>& infect, std::vector<TutoMatch>& out) {
  // Marking comes first because the centre is unmarked further down; the other way round the new
  // special would be marked for removal.
  rules::markShape(s, shape);
  if (fillInfection)
    for (const std::vector<Cell>& group : shape.segments) {
      bool infected = false;
      for (Cell g : group) infected = infected || s.goodInfectionMark[g];
      if (infected) infect.insert(infect.end(), group.begin(), group.end());
    }
  TutoMatch m;
  m.centre = chooseCentre(s, swap, shape, random);
  m.makesSpecial = shape.code != ShapeCode::Three && centreTakesSpecial(s, shape, m.centre);
  if (m.makesSpecial) {
    s.matchMark[m.centre] = false;
    s.cells[m.centre].special = specialOfShape(shape.code);
  }
  // Moved last, since the steps above still read the shape.
  m.shape = std::move(shape);
  out.push_back(std::move(m));
}

}  // namespace

std::vector<TutoMatch> findMatches(BoardState& s, TutoSwapState& swap, TutoRandom& random, bool fillInfection,
                                   std::vector<Cell>& infect) {
  std::vector<TutoMatch> out;
  forEachCell([&](Cell c) {
    // In a run over columns 2 to 5 the check at 2 marks the run, so 3 to 5 start no shorter line.
    // A centre unmarked for its special is stopped by startsCheck instead.
    if (s.matchMark[c] || !startsCheck(s, c)) return;
    if (auto shape = Check_Block(s, c)) takeMatch(s, swap, random, std::move(*shape), fillInfection, infect, out);
  });
  forEachCell([&](Cell c) {
    if (!startsCheck(s, c)) return;
    if (auto shape = Check_Block_for_Square(s, c))
      takeMatch(s, swap, random, std::move(*shape), fillInfection, infect, out);
  });
  return out;
}

bool isPossible_NormalBlock(const BlockTypeTuto& b) {
  return isColourKind(b.kind) && b.cover == COVER_NONE && b.special == SPECIAL_NONE;
}

bool isPossible_MatchPossibleBlock(const BlockTypeTuto& b) {
  // Unlike the plain test above, this lets a line special or a bomb through, as it matches by its
  // colour.
  return isColourKind(b.kind) && b.cover == COVER_NONE && b.special != SPECIAL_COLOR_BOMB;
}

bool isDontMove_Block(const BoardState& s, Cell c) {
  if (!s.inUse(c) || s.reservedCells[c]) return false;
  const BlockType& b = s.cells[c];
  if (b.cover != COVER_NONE) return false;
  const int k = b.kind;
  // Kinds outside these ranges stay put: 8 and 34 can move, 9 and 33 cannot.
  if (k >= 1 && k <= 8) return true;
  if (k >= 12 && k <= 14) return true;
  return k == 18 || k == 29 || k == 30 || k == 31 || k > 33;
}

}  // namespace dorvy::tuto
