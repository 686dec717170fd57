/*
 * Lists the swaps worth suggesting by testing each cell of the board against neighbouring specials
 * or against fixed shape patterns. guideRules sends the two pair searches to pairRules and the
 * rest to shapeRules, which takes its patterns from patternsOf. Both drop what the used list
 * already holds and leave the board and that list unchanged. The order of the scan, of the
 * neighbours and of the patterns is the order of the result.
 */
#include "board/rules/guide_search.h"

#include <algorithm>
#include <span>

namespace dorvy::rules {

namespace {

struct Offset {
  int x, y;
};

// A swap along `move` that completes a shape with `partners` (offsets from the moving block).
struct Pattern {
  Offset move;
  // Counted from the cell the block leaves, not from where it lands. With move (0,-1) a block in
  // (4,5) lands on (4,4), and the partner (-2,-1) is (2,4).
  std::vector<Offset> partners;
};

// The tables are built once and returned by reference, so they stay valid for the whole run.
const std::vector<Pattern>& patternsOf(GuideType type) {
  // The block lands in the middle of the five, with two partners on each side, across its move.
  static const std::vector<Pattern> five = {
      {{0, -1}, {{-2, -1}, {-1, -1}, {1, -1}, {2, -1}}},
      {{0, 1}, {{-2, 1}, {-1, 1}, {1, 1}, {2, 1}}},
      {{-1, 0}, {{-1, 2}, {-1, 1}, {-1, -1}, {-1, -2}}},
      {{1, 0}, {{1, 2}, {1, 1}, {1, -1}, {1, -2}}},
  };
  // Each pattern has two partners straight ahead of the move; the other two cross at the landing
  // cell, both on one side for an L or one on each side for a T.
  static const std::vector<Pattern> cross = {
      {{-1, 0}, {{-1, 1}, {-1, 2}, {-2, 0}, {-3, 0}}},   {{-1, 0}, {{-1, -1}, {-1, -2}, {-2, 0}, {-3, 0}}},
      {{1, 0}, {{1, 1}, {1, 2}, {2, 0}, {3, 0}}},        {{1, 0}, {{1, -1}, {1, -2}, {2, 0}, {3, 0}}},
      {{0, 1}, {{-1, 1}, {1, 1}, {0, 2}, {0, 3}}},       {{0, -1}, {{-1, -1}, {1, -1}, {0, -2}, {0, -3}}},
      {{-1, 0}, {{-1, -1}, {-1, 1}, {-2, 0}, {-3, 0}}},  {{1, 0}, {{1, -1}, {1, 1}, {2, 0}, {3, 0}}},
      {{0, 1}, {{-2, 1}, {-1, 1}, {0, 2}, {0, 3}}},      {{0, 1}, {{2, 1}, {1, 1}, {0, 2}, {0, 3}}},
      {{0, -1}, {{-2, -1}, {-1, -1}, {0, -2}, {0, -3}}}, {{0, -1}, {{2, -1}, {1, -1}, {0, -2}, {0, -3}}},
  };
  // The line lies across the move, with two partners on one side of the landing cell and one on
  // the other: from (3,3) a step left fills (2,3) between (2,4) and (2,2), (2,1).
  static const std::vector<Pattern> four = {
      {{-1, 0}, {{-1, 1}, {-1, -1}, {-1, -2}}}, {{1, 0}, {{1, 1}, {1, -1}, {1, -2}}},
      {{-1, 0}, {{-1, 2}, {-1, 1}, {-1, -1}}},  {{1, 0}, {{1, 2}, {1, 1}, {1, -1}}},
      {{0, 1}, {{-2, 1}, {-1, 1}, {1, 1}}},     {{0, -1}, {{-2, -1}, {-1, -1}, {1, -1}}},
      {{0, 1}, {{-1, 1}, {1, 1}, {2, 1}}},      {{0, -1}, {{-1, -1}, {1, -1}, {2, -1}}},
  };
  // The square lies wholly ahead of the start cell, which is not part of it.
  static const std::vector<Pattern> square = {
      {{-1, 0}, {{-1, 1}, {-2, 1}, {-2, 0}}},   {{-1, 0}, {{-1, -1}, {-2, -1}, {-2, 0}}},
      {{1, 0}, {{1, 1}, {2, 1}, {2, 0}}},       {{1, 0}, {{1, -1}, {2, -1}, {2, 0}}},
      {{0, 1}, {{-1, 1}, {-1, 2}, {0, 2}}},     {{0, 1}, {{1, 1}, {1, 2}, {0, 2}}},
      {{0, -1}, {{-1, -1}, {-1, -2}, {0, -2}}}, {{0, -1}, {{1, -1}, {1, -2}, {0, -2}}},
  };
  static const std::vector<Pattern> none;
  switch (type) {
    case GuideType::Five:
      return five;
    case GuideType::Cross:
      return cross;
    case GuideType::Four:
      return four;
    case GuideType::Square:
      return square;
    default:
      return none;
  }
}

bool freeCover(const BlockType& b) { return b.cover == COVER_NONE || b.cover == 3; }

// A block that may be swapped for a suggestion: not a fixed obstacle, no cover.
bool movable(const BoardState& s, Cell c) {
  if (!s.inUse(c)) return false;
  const BlockType& b = s.cells[c];
  const int k = b.kind;
  // The range tests depend on the numbering of the kinds: a kind added inside one of them becomes
  // fixed here as well.
  const bool fixed = k == BLOCK_EMPTY || (k >= BLOCK_STONE && k <= BLOCK_INFECTION_AREA) || k == BLOCK_PINWHEEL ||
                     k == BLOCK_MAILBOX || (k >= BLOCK_STRONG_BOX && k <= BLOCK_WHITE_CHOCOLATE_1) || k == BLOCK_CAKE ||
                     k == BLOCK_BIG_PART_33;
  return !fixed && b.cover == COVER_NONE;
}

// Kind 0 takes any colour but also asks that the block be movable; a given colour asks only for
// that kind.
bool startBlock(const BoardState& s, Cell c, int kind) {
  const BlockType& b = s.cells[c];
  if (!b.sprite || !freeCover(b) || !isColourKind(b.kind)) return false;
  return kind == 0 ? movable(s, c) : b.kind == kind;
}

bool pairFirst(const BoardState& s, Cell c, GuideType type) {
  if (!s.inUse(c)) return false;
  const BlockType& b = s.cells[c];
  if (!b.sprite || !freeCover(b)) return false;
  if (type == GuideType::ColourBombPair) return b.special == SPECIAL_COLOR_BOMB;
  return b.special != SPECIAL_NONE && b.special != SPECIAL_COLOR_BOMB && b.special != 10;
}

// Beside a colour bomb the partner may be a second colour bomb; in the other pair search neither
// may be one.
bool pairSecond(const BoardState& s, Cell c, GuideType type) {
  if (!s.inUse(c)) return false;
  const BlockType& b = s.cells[c];
  if (!b.sprite || !freeCover(b) || b.special == SPECIAL_NONE || b.special == 10) return false;
  return type == GuideType::ColourBombPair || b.special != SPECIAL_COLOR_BOMB;
}

// A webbed block counts toward a shape although movable refuses it, so it can be a partner but not
// the landing cell.
bool sameShapeCell(const BoardState& s, Cell c, int kind) {
  if (!c.onBoard()) return false;
  const BlockType& b = s.cells[c];
  return b.sprite && b.special == SPECIAL_NONE && b.kind == kind && (b.cover == COVER_NONE || b.cover == COVER_WEB);
}

std::vector<GuideRule> pairRules(const BoardState& s, GuideType type, const std::vector<UsedGuide>& used) {
  std::vector<GuideRule> out;
  forEachCell([&](Cell c) {
    if (!pairFirst(s, c, type)) return;
    for (Cell n : {c.offset(0, 1), c.offset(1, 0), c.offset(0, -1), c.offset(-1, 0)}) {
      if (!pairSecond(s, n, type)) continue;
      // Two specials that both qualify as first are found from either end, so both orders are
      // compared: showing one hides the other.
      const bool shown = std::any_of(used.begin(), used.end(), [&](const UsedGuide& u) {
        return u.type == type && u.cells.size() == 1 &&
               ((u.start == c && u.cells[0] == n) || (u.start == n && u.cells[0] == c));
      });
      if (!shown) out.push_back({c, {0, 0}, {n}});
    }
  });
  return out;
}

std::vector<GuideRule> shapeRules(const BoardState& s, GuideType type, const std::vector<UsedGuide>& used, int kind) {
  std::vector<GuideRule> out;
  forEachCell([&](Cell c) {
    if (!startBlock(s, c, kind)) return;
    const int colour = s.cells[c].kind;
    for (const Pattern& p : patternsOf(type)) {
      const Cell land = c.offset(p.move.x, p.move.y);
      // The block in the landing cell is swapped back, so it has to be movable too; an empty cell
      // does not qualify.
      if (!land.onBoard() || !movable(s, land)) continue;
      const int landSpecial = s.cells[land].special;
      if (landSpecial != SPECIAL_NONE && landSpecial != 10) continue;
      if (!sameShapeCell(s, c, colour)) continue;
      GuideRule rule{c, {p.move.x, p.move.y}, {}};
      bool fits = true;
      for (const Offset& o : p.partners) {
        const Cell q = c.offset(o.x, o.y);
        if (!sameShapeCell(s, q, colour)) {
          fits = false;
          break;
        }
        rule.cells.push_back(q);
      }
      if (!fits) continue;
      // The partners of a pattern are distinct, so equal size and every cell found mean the same
      // set in whatever order it was stored.
      const bool shown = std::any_of(used.begin(), used.end(), [&](const UsedGuide& u) {
        return u.type == type && u.start == c && u.cells.size() == rule.cells.size() &&
               std::all_of(u.cells.begin(), u.cells.end(), [&](Cell x) {
                 return std::find(rule.cells.begin(), rule.cells.end(), x) != rule.cells.end();
               });
      });
      if (!shown) out.push_back(std::move(rule));
    }
  });
  return out;
}

}  // namespace

// `kind` has no effect on the pair searches.
std::vector<GuideRule> guideRules(const BoardState& s, GuideType type, const std::vector<UsedGuide>& used, int kind) {
  if (type == GuideType::ColourBombPair || type == GuideType::SpecialPair) return pairRules(s, type, used);
  return shapeRules(s, type, used, kind);
}

}  // namespace dorvy::rules
