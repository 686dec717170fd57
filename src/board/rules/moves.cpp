/*
 * Answers which swaps are allowed and which ones remain on the board. The Check_Block functions
 * judge two given cells on the board as it stands, whereas the hint functions try a table of
 * sixteen swap shapes around each cell without moving anything. hasPossibleMove joins the shape
 * search with a look for uncovered specials. The board is only read, except that the colour bomb
 * check records colours in fiveMatchColours.
 */
#include "board/rules/moves.h"

#include <algorithm>

#include "board/rules/special_creation.h"

namespace dorvy::rules {

bool isPossible_MoveBlock(const BlockType& b) {
  const int k = b.kind;
  const bool fixed = k == BLOCK_STONE || k == BLOCK_BUTTERFLY_STONE || k == BLOCK_INFECTION_AREA ||
                     k == BLOCK_PINWHEEL || k == BLOCK_MAILBOX ||
                     (k >= BLOCK_STRONG_BOX && k <= BLOCK_WHITE_CHOCOLATE_1) || k == BLOCK_CAKE ||
                     k == BLOCK_BIG_PART_33;
  return !fixed && b.cover != COVER_WEB && b.cover != COVER_BOX;
}

namespace {

// Same-kind run neighbours in one direction, at most two.
int runCount(const BoardState& s, Cell c, int dx, int dy, int kind) {
  int n = 0;
  // Two steps are enough, since two neighbours and the block itself make a line of three.
  for (int step = 1; step <= 2; ++step) {
    Cell at = c.offset(dx * step, dy * step);
    if (!at.onBoard()) break;
    const BlockType& b = s.cells[at];
    // A web does not end the run, so a webbed block still counts towards a match; a box, a special
    // or another kind does.
    if (b.special != SPECIAL_NONE || b.cover == COVER_BOX || b.kind > BLOCK_BALLOON || b.kind != kind) break;
    ++n;
  }
  return n;
}

bool diagonalMatches(const BoardState& s, Cell c, int kind) {
  if (!s.inUse(c)) return false;
  const BlockType& b = s.cells[c];
  return b.special == SPECIAL_NONE && b.cover != COVER_BOX && b.kind == kind && kind <= BLOCK_BALLOON;
}

}  // namespace

// Looks for a match around the cell's present block, so to judge a swap the board must already
// hold the two blocks in their new places.
bool Check_Block_MoveAble_Match3(const BoardState& s, Cell c) {
  const BlockType& b = s.cells[c];
  if (!isColourKind(b.kind) || b.cover == COVER_BOX || b.special != SPECIAL_NONE) return false;
  const int left = runCount(s, c, -1, 0, b.kind);
  const int right = runCount(s, c, 1, 0, b.kind);
  const int up = runCount(s, c, 0, 1, b.kind);
  const int down = runCount(s, c, 0, -1, b.kind);
  if (left + right >= 2 || up + down >= 2) return true;
  // The first pair of counted neighbours decides the square.
  if (left && up) return diagonalMatches(s, c.offset(-1, 1), b.kind);
  // Each axis has at most one neighbour by now, otherwise the line test would have returned, so at
  // most one of the four pairs can apply. With one neighbour left and one below, the cell at (-1,
  // -1) must complete the 2 x 2 square.
  if (left && down) return diagonalMatches(s, c.offset(-1, -1), b.kind);
  if (right && down) return diagonalMatches(s, c.offset(1, -1), b.kind);
  if (right && up) return diagonalMatches(s, c.offset(1, 1), b.kind);
  return false;
}

bool Check_Block_MoveAble(const BoardState& s, Cell ca, Cell cb) {
  if (!s.inUse(ca) || !s.inUse(cb)) return false;
  const BlockType& a = s.cells[ca];
  const BlockType& b = s.cells[cb];
  if (!a.hasBlock() || !b.hasBlock() || a.cover != COVER_NONE || b.cover != COVER_NONE) return false;
  if (a.special != SPECIAL_NONE) {
    if (isColourKind(b.kind)) return true;
    // The other block is not a colour here. A colour bomb needs a colour or another special to act
    // on, so it is refused with a plain non-colour block, while the other specials may swap with
    // one.
    return !(a.special == SPECIAL_COLOR_BOMB && b.special == SPECIAL_NONE);
  }
  if (b.special != SPECIAL_NONE) {
    if (isColourKind(a.kind)) return true;
    // Block `a` has no special at this point, so this is the same rule seen from the other side.
    return b.special != SPECIAL_COLOR_BOMB;
  }
  // One side is enough: a swap is valid if either of the two blocks ends in a match.
  return Check_Block_MoveAble_Match3(s, ca) || Check_Block_MoveAble_Match3(s, cb);
}

bool Check_Block_MoveAble_for_FiveMatch(BoardState& s, const BlockType& a, const BlockType& b) {
  const bool bombA = a.special == SPECIAL_COLOR_BOMB;
  const bool bombB = b.special == SPECIAL_COLOR_BOMB;
  // Two colour bombs, or none, pass without touching the recorded colours.
  if (bombA == bombB) return true;
  const int colour = bombA ? b.kind : a.kind;
  // The first bomb swap with a colour passes and records it; a second one with that colour is
  // refused for as long as the entry stays in the set.
  if (Check_EnumType_for_FiveMatch(s.fiveMatchColours, colour)) return false;
  setEnumType_for_FiveMatch(s.fiveMatchColours, colour);
  return true;
}

namespace {

struct Pattern {
  int px, py;  // the partner the mover is swapped with
  int ax, ay;  // the two cells that complete the line
  int bx, by;
};

// Offsets from the mover. The first entry moves it up one, with its matches two and three above.
// The first row lists such straight lines, the second puts the mover in the middle of a line, and
// the last two put it at an end. Squares are not among the shapes.
constexpr Pattern kPatterns[16] = {
    {0, 1, 0, 2, 0, 3},      {-1, 0, -2, 0, -3, 0},   {0, -1, 0, -2, 0, -3},  {1, 0, 2, 0, 3, 0},
    {0, 1, -1, 1, 1, 1},     {-1, 0, -1, 1, -1, -1},  {0, -1, -1, -1, 1, -1}, {1, 0, 1, -1, 1, 1},
    {0, 1, 1, 1, 2, 1},      {1, 0, 1, 1, 1, 2},      {-1, 0, -1, 1, -1, 2},  {0, 1, -1, 1, -2, 1},
    {0, -1, -1, -1, -2, -1}, {-1, 0, -1, -1, -1, -2}, {1, 0, 1, -1, 1, -2},   {0, -1, 1, -1, 2, -1},
};

bool isMover(const BoardState& s, Cell c) {
  const BlockType& b = s.cells[c];
  return b.sprite && isColourKind(b.kind) && b.cover == COVER_NONE && b.special == SPECIAL_NONE && s.cellMask[c] &&
         s.holes[c].type != 1;
}

bool isPartner(const BoardState& s, Cell c) {
  // The bounds test has to come first, since the offsets can leave the board and the grids are
  // indexed by cell.
  if (!c.onBoard() || !s.cellMask[c] || s.holes[c].type == 1) return false;
  const BlockType& b = s.cells[c];
  // The partner needs no block or colour of its own: an empty cell or a special will do, as long
  // as it is uncovered and not of a fixed kind.
  return b.cover == COVER_NONE && !isFixedKind(b.kind);
}

bool completes(const BoardState& s, Cell c, int kind) {
  if (!c.onBoard()) return false;
  const BlockType& b = s.cells[c];
  // A web is accepted here but not on the mover or partner, because this block stays where it is.
  return b.sprite && b.special == SPECIAL_NONE && b.kind == kind && (b.cover == COVER_NONE || b.cover == COVER_WEB);
}

}  // namespace

bool hasUncoveredSpecial(const BoardState& s) {
  bool found = false;
  forEachCell([&](Cell c) {
    const BlockType& b = s.cells[c];
    if (s.cellMask[c] && b.special != SPECIAL_NONE && b.cover == COVER_NONE) found = true;
  });
  return found;
}

HintMove findLineMove(const BoardState& s) {
  HintMove found;
  forEachCell([&](Cell c) {
    // The scan cannot be broken off, so once a move is found the remaining cells return at once.
    // The result is the first by cell order, then by table order.
    if (found.mover != kNoCell || !isMover(s, c)) return;
    const int kind = s.cells[c].kind;
    for (const Pattern& p : kPatterns) {
      if (isPartner(s, c.offset(p.px, p.py)) && completes(s, c.offset(p.ax, p.ay), kind) &&
          completes(s, c.offset(p.bx, p.by), kind)) {
        found = {c, c.offset(p.px, p.py), c.offset(p.ax, p.ay), c.offset(p.bx, p.by)};
        return;
      }
    }
  });
  return found;
}

// Uses the same test as findLineMove but keeps going, so one mover can appear several times with
// different shapes. An empty list means no line move.
std::vector<HintMove> allLineMoves(const BoardState& s) {
  std::vector<HintMove> out;
  forEachCell([&](Cell c) {
    if (!isMover(s, c)) return;
    const int kind = s.cells[c].kind;
    for (const Pattern& p : kPatterns)
      if (isPartner(s, c.offset(p.px, p.py)) && completes(s, c.offset(p.ax, p.ay), kind) &&
          completes(s, c.offset(p.bx, p.by), kind))
        out.push_back({c, c.offset(p.px, p.py), c.offset(p.ax, p.ay), c.offset(p.bx, p.by)});
  });
  return out;
}

// A single uncovered special counts as a move whatever stands beside it, and the board is scanned
// for one only if no line move exists.
bool hasPossibleMove(const BoardState& s) { return findLineMove(s).mover != kNoCell || hasUncoveredSpecial(s); }

}  // namespace dorvy::rules
