// The guide searches of an idle board: swaps that fire two specials together or make a new special, in order of
// value, and the record of suggestions already shown so that the next idle periods show others. Pure rules: which
// swaps qualify and which are left out; the board shows one of them.
#pragma once

#include <vector>

#include "board/board_state.h"

namespace dorvy::rules {

// The searches in their order of value.
enum class GuideType : int {
  ColourBombPair = 1,  // a colour bomb beside any special
  Five = 2,            // a swap that lines up five: a colour bomb
  SpecialPair = 3,     // two specials beside each other, neither a colour bomb
  Cross = 4,           // an L or a T: a bomb
  Four = 5,            // a line of four: a line special
  Square = 6,          // a 2 x 2 square: a fish
};
inline constexpr int kGuideTypes = 6;

// One suggestion: the block that moves (or the first of a pair), the step it is swapped along ((0, 0) for a
// pair) and the other cells (the pair's partner, or the blocks that complete the shape).
struct GuideRule {
  Cell start;
  Cell move{0, 0};
  std::vector<Cell> cells;
  bool operator==(const GuideRule&) const = default;
};

// A suggestion that was shown.
struct UsedGuide {
  GuideType type;
  Cell start;
  std::vector<Cell> cells;
};

// The suggestions of one search, in scan order (rows from the bottom, columns from the left) and pattern order,
// without those the used list already holds. `kind` limits the moving block to one colour (0: any).
std::vector<GuideRule> guideRules(const BoardState& s, GuideType type, const std::vector<UsedGuide>& used,
                                  int kind = 0);

// The landing cell of a rule (start + move).
inline Cell landing(const GuideRule& r) { return r.start.offset(r.move.x, r.move.y); }

// The order in which the idle board tries the searches, given which of them find something: the first type that
// finds a suggestion, with the used list emptied (`cleared`) where the order says so. `finds(type, used)` answers
// whether a search finds a rule with the used list as it stands. Returns 0 when none does (the plain line search
// follows).
struct GuideChoice {
  int type = 0;
  bool cleared = false;
};
template <class Finds>
GuideChoice chooseGuide(std::vector<UsedGuide>& used, Finds finds);

template <class Finds>
GuideChoice chooseGuide(std::vector<UsedGuide>& used, Finds finds) {
  GuideChoice choice;
  for (int k = 1; k <= kGuideTypes; ++k) {
    if (finds(static_cast<GuideType>(k))) return {k, choice.cleared};
    if (k < kGuideTypes && used.size() >= 7) {
      // A long record hides too much: forget it and try the more valuable searches again.
      used.clear();
      choice.cleared = true;
      for (int j = 1; j <= k; ++j)
        if (finds(static_cast<GuideType>(j))) return {j, true};
    }
  }
  if (!used.empty()) {
    used.clear();
    for (int j = 1; j <= kGuideTypes; ++j)
      if (finds(static_cast<GuideType>(j))) return {j, true};
    return {0, true};
  }
  return {0, choice.cleared};
}

}  // namespace dorvy::rules
