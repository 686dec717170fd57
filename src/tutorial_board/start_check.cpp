/*
 * Answers whether a board has a move and shuffles it until it does. The move tests share
 * patternMove, which looks for a pair of one colour that a single swap completes.
 * Check_Start_Blocks alternates between a scan for ready lines and moves and shuffle passes by
 * Suffle_Start_Blocks, while Suffle_Normal_Block looks for a move only and accepts ready lines.
 * The pass counter and the budget belong to the caller and carry over between calls.
 */
#include "tutorial_board/start_check.h"

#include <utility>

namespace dorvy::tuto {

namespace {

// Matchable with colour k: kind k (1..7), no cover, not a colour bomb.
bool matches(const BoardState& s, Cell c, int k) {
  // Pattern offsets reach up to three cells away, so the bounds test has to come before the record
  // is read.
  if (!c.onBoard()) return false;
  const BlockType& b = s.cells[c];
  return b.kind == k && isColourKind(k) && b.cover == COVER_NONE && b.special != SPECIAL_COLOR_BOMB;
}

// Fixed kinds that no swap moves: empty cells, stones, infection areas and the standing objects.
bool isFixedForMove(int k) {
  return k == 0 || k == 9 || k == 10 || k == 11 || k == 15 || k == 16 || k == 17 || (k >= 19 && k <= 28) || k == 32 ||
         k == 33;
}

bool takesMove(const BoardState& s, Cell c) {
  if (!c.onBoard() || !s.cellMask[c] || s.reservedCells[c]) return false;
  const BlockType& b = s.cells[c];
  return b.cover == COVER_NONE && !isFixedForMove(b.kind);
}

// A pair (first offset) completed by a move into the gap (second offset) from the third offset.
struct Pattern {
  int px, py, vx, vy, mx, my;
};
// Pairs are listed upward and to the right only, since each cell takes its turn as the base.
// Example {0,1, 0,2, 1,2} from base (3,4): the pair is (3,5), the gap (3,6), and the block at
// (4,6) moves in to complete the column.
constexpr Pattern kPatterns[] = {
    {0, 1, 0, 2, 0, 3},   {0, 1, 0, 2, 1, 2},    {0, 1, 0, 2, -1, 2}, {0, 1, 0, -1, 0, -2},
    {0, 1, 0, -1, 1, -1}, {0, 1, 0, -1, -1, -1}, {0, 2, 0, 1, -1, 1}, {0, 2, 0, 1, 1, 1},
    {1, 0, 2, 0, 3, 0},   {1, 0, 2, 0, 2, 1},    {1, 0, 2, 0, 2, -1}, {1, 0, -1, 0, -2, 0},
    {1, 0, -1, 0, -1, 1}, {1, 0, -1, 0, -1, -1}, {2, 0, 1, 0, 1, -1}, {2, 0, 1, 0, 1, 1},
};

bool patternMove(const BoardState& s) {
  for (int y = 0; y < kBoardHeight; ++y)
    for (int x = 0; x < kBoardWidth; ++x) {
      const Cell b{x, y};
      const int k = s.cells[b].kind;
      if (!s.cellMask[b] || !matches(s, b, k)) continue;
      for (const Pattern& p : kPatterns)
        if (matches(s, b.offset(p.px, p.py), k) && takesMove(s, b.offset(p.vx, p.vy)) &&
            matches(s, b.offset(p.mx, p.my), k))
          return true;
    }
  return false;
}

// A chain step of the start check: the next cell has the kind, is no armed bomb or colour bomb and no box.
int firstGameRun(const BoardState& s, Cell c, int dx, int dy, int last) {
  int count = 0;
  // `last` is the last cell that looks ahead, so cells up to last + 1 are read. The result counts
  // steps, not cells: kinds 4 4 4 2 give 2, a line of three.
  for (Cell at = c; (dx ? at.x : at.y) <= last; at = at.offset(dx, dy)) {
    const BlockType& b = s.cells[at];
    const BlockType& n = s.cells[at.offset(dx, dy)];
    if (s.matchMark[at] || b.kind == BLOCK_EMPTY || n.kind != b.kind) break;
    if (n.special == SPECIAL_BOMB_ARMED || n.special == SPECIAL_COLOR_BOMB || n.cover == COVER_BOX) break;
    ++count;
  }
  return count;
}

bool hasStartLine(const BoardState& s) {
  for (int y = 0; y < kBoardHeight; ++y)
    for (int x = 0; x < kBoardWidth; ++x) {
      const int k = s.cells[{x, y}].kind;
      if (k >= BLOCK_COLOR_1 && k <= BLOCK_COLOR_6 && Check_Block_FirstGame(s, {x, y})) return true;
    }
  return false;
}

bool isShufflable(const BlockType& b) {
  return isColourKind(b.kind) && b.cover == COVER_NONE && b.special == SPECIAL_NONE;
}

// Two cells drawn uniformly (column, row, column, row); both must hold plain uncovered colour blocks.
bool drawPair(const BoardState& s, TutoRandom& random, Cell& a, Cell& b) {
  // All four numbers are drawn whether or not the first cell is fit, so each draw uses the same
  // amount of randomness. Both cells may be the same one; the swap then changes nothing.
  a.x = random.uniform(0, kBoardWidth - 1);
  a.y = random.uniform(0, kBoardHeight - 1);
  b.x = random.uniform(0, kBoardWidth - 1);
  b.y = random.uniform(0, kBoardHeight - 1);
  return isShufflable(s.cells[a]) && isShufflable(s.cells[b]);
}

}  // namespace

bool Find_Match_Possible_Block(const BoardState& s) { return patternMove(s); }

bool Find_Match_Possible_Block_For_Serch(const BoardState& s) { return patternMove(s); }

bool Find_Match_Possible_Block_forStart(const BoardState& s) {
  return patternMove(s) || Find_SpecialBlock_For_Serch(s);
}

bool Find_SpecialBlock_For_Serch(const BoardState& s) {
  for (int y = 0; y < kBoardHeight; ++y)
    for (int x = 0; x < kBoardWidth; ++x) {
      const Cell c{x, y};
      if (s.cellMask[c] && s.cells[c].special != SPECIAL_NONE && s.cells[c].cover == COVER_NONE) return true;
    }
  return false;
}

bool Check_Block_FirstGame(const BoardState& s, Cell c) {
  if (s.cells[c].cover == COVER_BOX) return false;
  if (c.x <= 7 && firstGameRun(s, c, 1, 0, 7) >= 2) return true;
  return c.y <= 9 && firstGameRun(s, c, 0, 1, 9) >= 2;
}

void Suffle_Start_Blocks(BoardState& s, TutoRandom& random) {
  for (int i = 0; i < kShuffleDraws; ++i) {
    Cell a, b;
    if (!drawPair(s, random, a, b)) continue;
    const int k2 = s.cells[b].kind;
    const auto kindAt = [&](int dx, int dy) { return s.cells[a.offset(dx, dy)].kind; };
    // The range test comes first so that both neighbours exist when they are read. With 3 on
    // either side of `a` and a 3 at `b`, the swap would make 3 3 3. Lines formed in other ways are
    // left for hasStartLine to find.
    const bool betweenRow = a.x >= 1 && a.x <= 6 && kindAt(-1, 0) == k2 && kindAt(1, 0) == k2;
    const bool betweenColumn = a.y >= 1 && a.y <= 8 && kindAt(0, -1) == k2 && kindAt(0, 1) == k2;
    if (betweenRow || betweenColumn) return;
    std::swap(s.cells[a], s.cells[b]);
  }
}

bool Check_Start_Blocks(BoardState& s, TutoRandom& random, const std::function<void()>& rebuild, int& counter) {
  const auto rebuildArea = [&] {
    if (rebuild) rebuild();
    counter = 0;
  };
  bool checking = true;  // at the check's scan; false while the shuffle passes run
  for (int pass = 0; pass < kStartPassLimit;) {
    if (checking) {
      if (!hasStartLine(s) && Find_Match_Possible_Block_forStart(s)) return true;
      // Reached when shuffles found moves but ready lines remained. A shuffle pass follows in any
      // case, so a rebuilt area is not accepted before it has been shuffled.
      if (counter > kStartRebuildAfter) rebuildArea();
      checking = false;
      continue;
    }
    Suffle_Start_Blocks(s, random);
    ++pass;
    // `before` is the count without this pass: from 0, the 31st pass sees 30, which is above 29,
    // and rebuilds if it found no move.
    const int before = counter++;
    if (Find_Match_Possible_Block_forStart(s))
      checking = true;
    else if (before > kStartRebuildAfter - 1)
      rebuildArea();
  }
  // The last pass ends the loop before its board is scanned, so the result is tested once more
  // here.
  return !hasStartLine(s) && Find_Match_Possible_Block_forStart(s);
}

ShuffleOutcome Suffle_Normal_Block(BoardState& s, TutoRandom& random, int& budget) {
  for (;;) {
    --budget;
    for (int i = 0; i < kShuffleDraws; ++i) {
      Cell a, b;
      if (drawPair(s, random, a, b)) std::swap(s.cells[a], s.cells[b]);
    }
    // The budget is tested before the move, so the pass that takes it below 0 reports BudgetSpent
    // even if it made a move. A budget of 1 allows one pass that can succeed, then a last one that
    // cannot.
    if (budget < 0) return ShuffleOutcome::BudgetSpent;
    if (Find_Match_Possible_Block_For_Serch(s)) return ShuffleOutcome::FoundMove;
  }
}

}  // namespace dorvy::tuto
