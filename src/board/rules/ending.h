// The success ending as rules: the moves left become specials on random plain blocks, every special is then set
// off, and the skip works the rest of the ending out at once without pictures. The ending family animates the
// watched ending; the skip runs on the state alone.
#pragma once

#include <array>
#include <vector>

#include "board/board_state.h"
#include "engine/random.h"

namespace dorvy::rules {

// Mixes a list by 100 swaps of two positions drawn over the whole list; an empty list stays as it is.
template <class T>
void shuffleBy100Swaps(std::vector<T>& list, engine::Random& random) {
  if (list.size() < 2) return;
  const int last = static_cast<int>(list.size()) - 1;
  for (int i = 0; i < 100; ++i)
    std::swap(list[static_cast<std::size_t>(random.uniform(0, last))],
              list[static_cast<std::size_t>(random.uniform(0, last))]);
}

// Plain blocks of colour 1..6 without cover or special, row by row.
std::vector<Cell> endingCandidates(const BoardState& s);

// Which candidates the moves left go to. Moves beyond the candidates find no block; they are counted as used
// (`unplaced`), so the ending can still reach the win.
struct EndingBonusPlan {
  std::vector<Cell> targets;
  int unplaced = 0;
};
EndingBonusPlan planEndingBonus(const BoardState& s, int movesLeft, engine::Random& random);

// The order a firing pass visits the board: columns 0..8 mixed among themselves, rows 0..8 mixed, rows 9 and 10
// last. Each array holds 0..10; only the first nine column entries are used.
struct FiringOrder {
  std::array<int, 11> columns{};
  std::array<int, 11> rows{};
};
FiringOrder firingOrder(engine::Random& random);

// The specials of a firing pass in firing order.
std::vector<Cell> specialsInFiringOrder(const BoardState& s, const FiringOrder& order);

// The skip's bonus: a line special on a random plain block for each move left (as far as the blocks go); answers
// the lines made.
int Make_SpecialBlock_GameSuccess_Quick(BoardState& s, BoardCounters& c, engine::Random& random, int movesLeft);

// The skip: lines for the moves left, then every special set off, matches removed and cells refilled with no
// animation until the board holds no special and no empty cell. Score and scoreStep change as the skip counts.
struct SkipResult {
  int linesMade = 0;
  int passes = 0;
  bool finished = true;  // false when the pass limit ended it first
};
inline constexpr int kSkipPassLimit = 2000;
SkipResult skipEnding(BoardState& s, BoardCounters& c, engine::Random& random, int movesLeft);

}  // namespace dorvy::rules
