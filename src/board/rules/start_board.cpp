/*
 * Tests and repairs the opening board. Two tests decide whether a board will do, one for ready
 * matches and one for a possible move, and the settling loop alternates them with shuffle passes
 * and rebuilds until both hold or the passes run out. Recolouring the blocks of a line is a
 * separate step that the loop does not call itself. The board is changed in place, and the shuffle
 * counter belongs to the caller, so it carries over between calls.
 */
#include "board/rules/start_board.h"

#include <algorithm>
#include <utility>

#include "board/rules/moves.h"
#include "engine/log.h"

namespace dorvy::rules {

namespace {

bool joins(const BoardState& s, Cell next, int kind) {
  if (!next.onBoard()) return false;
  const BlockType& b = s.cells[next];
  return b.kind == kind && b.special == SPECIAL_NONE && b.cover != COVER_BOX;
}

// Counts the steps beyond c, so 2 steps mean a run of three. It ends at the board's edge because
// joins refuses a cell off the board.
int walk(const BoardState& s, Cell c, int dx, int dy) {
  int steps = 0;
  Cell at = c;
  const int kind = s.cells[c].kind;
  while (!s.matchMark[at] && s.cells[at].hasBlock() && joins(s, at.offset(dx, dy), kind)) {
    at = at.offset(dx, dy);
    ++steps;
  }
  return steps;
}

}  // namespace

bool Check_Block_FirstGame(const BoardState& s, Cell c) {
  const BlockType& b = s.cells[c];
  if (b.cover == COVER_BOX) return false;
  // Runs are followed only towards higher x and y, so a line is seen from its lowest cell; a
  // caller must ask about every cell to rule out a match.
  if (c.x <= 7 && walk(s, c, 1, 0) >= 2) return true;
  if (c.y <= 9 && walk(s, c, 0, 1) >= 2) return true;
  if (c.y <= 9 && c.x <= 7 && b.hasBlock()) {
    return joins(s, c.offset(1, 0), b.kind) && joins(s, c.offset(1, 1), b.kind) && joins(s, c.offset(0, 1), b.kind);
  }
  return false;
}

bool hasReadyMatch(const BoardState& s) {
  bool found = false;
  forEachCell([&](Cell c) {
    if (!found && isColourKind(s.cells[c].kind)) found = Check_Block_FirstGame(s, c);
  });
  return found;
}

namespace {

// All cells are offsets from a first cell of colour A. With that cell at (4,4), the first pattern
// wants A at (4,5) and (4,7): moving (4,7) into (4,6) completes the run 4..6.
struct StartPattern {
  Cell second;                   // the other cell of colour A
  std::vector<Cell> completing;  // tried in order
  Cell into;                     // the cell the completing block is swapped into
};

const std::vector<StartPattern>& startPatterns() {
  static const std::vector<StartPattern> k = {
      {{0, 1}, {{0, 3}}, {0, 2}},          {{0, 1}, {{1, 2}, {-1, 2}}, {0, 2}},
      {{0, 1}, {{0, -2}}, {0, -1}},        {{0, 1}, {{1, -1}, {-1, -1}}, {0, -1}},
      {{0, 2}, {{-1, 1}, {1, 1}}, {0, 1}}, {{1, 0}, {{3, 0}}, {2, 0}},
      {{1, 0}, {{2, 1}}, {2, 0}},          {{1, 0}, {{2, -1}}, {2, 0}},
      {{1, 0}, {{-2, 0}}, {-1, 0}},        {{1, 0}, {{-1, 1}, {-1, -1}}, {-1, 0}},
      {{2, 0}, {{1, -1}, {1, 1}}, {1, 0}},
  };
  return k;
}

bool plainOf(const BoardState& s, Cell c, int kind) {
  if (!c.onBoard()) return false;
  const BlockType& b = s.cells[c];
  return b.kind == kind && b.special == SPECIAL_NONE && b.cover == COVER_NONE;
}

}  // namespace

bool Find_Match_Possible_Block_forStart(const BoardState& s) {
  bool found = false;
  bool anyCell = false;
  forEachCell([&](Cell c) {
    if (!s.cellMask[c]) return;
    anyCell = true;
    const BlockType& b = s.cells[c];
    if (found || !isColourKind(b.kind) || b.cover != COVER_NONE || b.special != SPECIAL_NONE) return;
    for (const StartPattern& p : startPatterns()) {
      if (!plainOf(s, c.offset(p.second.x, p.second.y), b.kind)) continue;
      const Cell into = c.offset(p.into.x, p.into.y);
      // The cell moved into may hold another colour, but it must be able to give up its place: a
      // fixed kind or any cover rules the pattern out.
      if (!s.inUse(into) || isFixedKind(s.cells[into].kind) || s.cells[into].cover != COVER_NONE) continue;
      // The completing block is the one that moves, so a webbed one does not count: a start board whose only
      // move it were would wait for a move that cannot be made, and never reshuffle.
      for (Cell k : p.completing) {
        if (plainOf(s, c.offset(k.x, k.y), b.kind)) {
          found = true;
          return;
        }
      }
    }
  });
  // An area without cells can never show a move, so answering false could keep the settling loop
  // shuffling up to its limit.
  if (!anyCell) return true;
  return found || hasUncoveredSpecial(s);
}

void Suffle_Start_Blocks(BoardState& s, engine::Random& random) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const Cell a{random.uniform(0, 8), random.uniform(0, 10)};
    const Cell b{random.uniform(0, 8), random.uniform(0, 10)};
    auto plain = [&](Cell c) {
      const BlockType& k = s.cells[c];
      return isColourKind(k.kind) && k.cover == COVER_NONE && k.special == SPECIAL_NONE;
    };
    if (!plain(a) || !plain(b)) continue;
    const int kind = s.cells[b].kind;
    // b's colour would land between two of its own and make a line, so the whole pass ends here,
    // keeping the exchanges already made. Only the middle position is tested, so the board must
    // still be checked for matches afterwards.
    if (a.x >= 1 && a.x <= 6 && s.cells[a.offset(-1, 0)].kind == kind && s.cells[a.offset(1, 0)].kind == kind) return;
    if (a.y >= 1 && a.y <= 8 && s.cells[a.offset(0, -1)].kind == kind && s.cells[a.offset(0, 1)].kind == kind) return;
    std::swap(s.cells[a], s.cells[b]);
  }
}

bool settleStartBoard(BoardState& s, engine::Random& random, const std::function<void()>& rebuild, int& counter) {
  int passes = 0;
  while (true) {
    if (!hasReadyMatch(s) && Find_Match_Possible_Block_forStart(s)) return true;
    // Reached with a high counter when shuffling did find a move but a ready match remained; the
    // inner loop handles the boards without a move.
    if (counter > kStartRebuildAfter) {
      rebuild();
      counter = 0;
    }
    while (true) {
      // Rebuilding resets counter but not passes, so this limit bounds the whole call even when
      // rebuilt boards keep failing.
      if (++passes > kStartPassLimit) {
        engine::log("start board still unsettled after {} shuffle passes; playing it as it is", kStartPassLimit);
        return false;
      }
      Suffle_Start_Blocks(s, random);
      const int before = counter++;
      if (Find_Match_Possible_Block_forStart(s)) break;
      // Starting from 0, the 31st pass without a move sees before at 30 and rebuilds.
      if (before >= kStartRebuildAfter) {
        rebuild();
        counter = 0;
      }
    }
  }
}

std::vector<Cell> breakStartLines(BoardState& s, engine::Random& random, int colourCount) {
  std::vector<Cell> recoloured;
  const int n = std::min(colourCount, 6);
  auto kindAt = [&](Cell c) { return c.onBoard() && s.cellMask[c] ? s.cells[c].kind : 0; };
  forEachCell([&](Cell c) {
    BlockType& b = s.cells[c];
    if (!s.cellMask[c] || b.kind < BLOCK_COLOR_1 || b.kind > BLOCK_COLOR_6 || b.special != SPECIAL_NONE ||
        b.cover != COVER_NONE)
      return;
    // Looks only left and down, which relies on those cells being visited first: a new colour then
    // cannot disturb a cell already settled. In a row 1 1 1 the first two stay and the third
    // changes.
    auto joins = [&](int kind) {
      const bool row = kindAt(c.offset(-1, 0)) == kind && kindAt(c.offset(-2, 0)) == kind;
      const bool column = kindAt(c.offset(0, -1)) == kind && kindAt(c.offset(0, -2)) == kind;
      const bool square =
          kindAt(c.offset(-1, 0)) == kind && kindAt(c.offset(-1, -1)) == kind && kindAt(c.offset(0, -1)) == kind;
      return row || column || square;
    };
    if (!joins(b.kind)) return;
    std::vector<int> free;
    for (int k = 1; k <= n; ++k)
      if (!joins(k)) free.push_back(k);
    // Each test above needs the colour of the left or the lower neighbour, so at most two colours
    // are ruled out and this happens only with fewer than three colours.
    if (free.empty()) return;
    b.kind = free[static_cast<std::size_t>(random.uniform(0, static_cast<int>(free.size()) - 1))];
    recoloured.push_back(c);
  });
  return recoloured;
}

int drawSelectMissionIndex(engine::Random& random, int colourCount, const std::vector<int>& targetTypes) {
  const int n = std::max(1, colourCount);
  auto isMission = [&](int colour) {
    for (std::size_t i = 0; i < targetTypes.size() && i < 3; ++i)
      if (targetTypes[i] <= 9 && targetTypes[i] == colour) return true;
    return false;
  };
  // Without this the redraw below would never end when every colour is a mission. With five
  // colours and missions 1 and 3, the indices left are 1, 3 and 4.
  bool anyFree = false;
  for (int c = 1; c <= n; ++c) anyFree = anyFree || !isMission(c);
  int i = random.uniform(0, n - 1);
  while (anyFree && isMission(i + 1)) i = random.uniform(0, n - 1);
  return i;
}

}  // namespace dorvy::rules
