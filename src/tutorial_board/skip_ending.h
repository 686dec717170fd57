// The demonstration board's skip of its success ending, as rules over the cell records: the moves left become line
// specials at once, then the board is resolved with no picture, effect or delay (specials, matches, refills and
// armed bombs) until nothing is left to resolve, the score counted as it goes. Every pass calls the next, so the
// whole resolution is over when the call returns; the board then sends its result.
#pragma once

#include <vector>

#include "tutorial_board/tuto_records.h"

namespace dorvy::tuto {

// A cell kept for an ending missile that is still flying.
inline constexpr int kSpecialMissileReserved = 10;
// No board needs that many passes; the resolution stops there whatever is left.
inline constexpr int kSkipPassLimit = 2000;

class TutoSkip {
 public:
  TutoSkip(BoardState& state, BoardCounters& counters, TutoSwapState& swap, TutoRandom& random)
      : s_(state), c_(counters), swap_(swap), random_(random) {}

  // Plain blocks (and cells kept for a missile) become line specials, one for each move left, as far as the
  // candidates go; a kept cell that gets no line is a plain block again. Answers the lines made.
  int Make_SpecialBlock_GameSuccess_Quick(int movesLeft);
  // Passes until the board is settled; answers the passes run.
  int resolve();
  // One pass: refill, then the first special, else the matches of a refill, else the armed bombs. False when the
  // board is settled.
  bool Skip_BlockCreate();
  // The match pass: every line of three or more is found, then removed (its specials resolved).
  void Skip_BlockMove();
  // Finds and marks the match that starts at the cell; a shape that makes a special leaves it on one cell.
  void Skip_Check_Block(int y, int x);
  // One special at once. A fish or an armed big bomb has no resolution of its own here: its cell is cleared as a
  // plain block, so no pass finds it again.
  void Skip_SpecialCrash(Cell c);
  // The second blast of every armed bomb.
  void Skip_boomCrash2();

 private:
  BoardState& s_;
  BoardCounters& c_;
  TutoSwapState& swap_;
  TutoRandom& random_;

  void clearCell(Cell c);
  bool removable(Cell c) const;
  // A cell reached by a line, a blast or a colour bomb.
  void reach(Cell c);
  void reachNeighbours(Cell c);
  bool refill();
  std::vector<Cell> run(Cell from, int dx, int dy) const;
};

}  // namespace dorvy::tuto
