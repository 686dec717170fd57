// TutoCombinations: two swapped specials of the demonstration board fire together. Two colour bombs beam to every
// uncovered block in a stirred order and then empty the board in a diagonal wave from its lower left; a colour
// bomb with a line or a bomb turns the partner's colour into lines or bombs and, 1.6 s later, fires every special of
// that colour as a relay; two lines sweep the row and the column of the target; a line and a bomb sweep three rows
// and three columns after the line-bomb glow; two bombs blast the square of one bomb. The colour bomb with a plain
// block and the two fish are the specials' own (TutoSpecials). Cell A is the swap's target, cell B the cell the
// drag began on; by the time a combination runs, the two blocks have exchanged cells. Removals, sweeps, blasts and
// ground hits are the board's own operations, so each hit lands by the board's rules.
#pragma once

#include <vector>

#include "board/board_types.h"
#include "board/rules/combinations.h"
#include "engine/random.h"
#include "engine/types.h"

namespace dorvy {
class PuzzlePlaytuto;
}

namespace dorvy::tuto {

// The beam phase of two colour bombs: one beam a step, 1.7 s spread over a full board of 81 cells.
inline constexpr float kPairBeamStep = 1.7f / 81;
// The waits of each combination, from its start to its refill (or to its next phase).
inline constexpr float kPairClearRefill = 1.2f;
inline constexpr float kConversionWait = 1.6f;
inline constexpr float kLineBombStart = 1.7f;
inline constexpr float kLineBombRefill = 2.3f;
inline constexpr float kLineLineRefill = 0.8f;
inline constexpr float kBombBombRefill = 0.4f;
// A cell's delay in the clearing wave, per column and per row from the lower-left corner.
inline constexpr float kWaveStep = 0.05f;

// The beam delays of `n` cells: k times the step for k = 1..n, stirred by 200 exchanges of an entry of the first
// half with one of the second. Cells take them from the back.
std::vector<float> pairBeamDelays(int n, engine::Random& random);

class TutoCombinations {
 public:
  explicit TutoCombinations(PuzzlePlaytuto& board) : board_(board) {}

  // Runs the combination of the swap (A, B) now.
  void run(rules::Combination c, Cell a, Cell b);

  // Two colour bombs: the beams from A, then the board's clearing.
  void colourBombPair(Cell a);
  void colourBombPairBeams(Cell centre);
  void colourBombPairClear();
  // A colour bomb with a line (`lines`) or a bomb: the conversion, and the relay that fires what it made.
  void colourBombConversion(Cell a, Cell b, bool lines);
  void colourBombRelay(Cell a, Cell b, bool lines);
  void lineAndBomb(Cell a, Cell b);
  void lineAndLine(Cell a, Cell b);
  void bombAndBomb(Cell a, Cell b);

  // The water beam from `origin` (board space) to a cell's block; nothing for an empty cell.
  void beam(Cell c, engine::Vec2 origin, float delay, float hold);
  // A box loses its outer layer without debris: ribbon, string, lid, then the box itself (and the key of a
  // mission box flies to its counter).
  void peelBox(Cell c);

  // The colour-bomb cell of a pair (B when it holds the colour bomb, else A) and its partner.
  Cell colourBombCell(Cell a, Cell b) const;
  Cell partnerOf(Cell a, Cell b) const { return colourBombCell(a, b) == a ? b : a; }

 private:
  PuzzlePlaytuto& board_;

  void webOrBox(Cell c);
};

}  // namespace dorvy::tuto
