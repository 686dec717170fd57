// The reshuffle of a board without moves: random exchanges of plain blocks, then a new deal of colours, and when
// re-deals keep failing, one pet snack, pig or coin taken off as collected. Everything here changes cell records
// only; the hints family moves the sprites and makes the new blocks' pictures.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "board/board_state.h"
#include "engine/random.h"

namespace dorvy::rules {

inline constexpr int kReshuffleBudget = 100;      // reshuffle rounds one end of turn may start
inline constexpr int kExchangeAttempts = 100;     // random exchanges per round
inline constexpr int kRedealPasses = 10;          // colour passes per re-deal
inline constexpr int kRedealsBeforeTakeOff = 10;  // fruitless re-deals in a row before an object is taken off

// One random exchange: two cells drawn (column, row, column, row); exchanged when both hold plain blocks (with
// coins counted as plain when `coinsToo`). True when they were exchanged. `marks`, when given, are exchanged with
// the blocks.
bool exchangeAttempt(BoardState& s, engine::Random& random, bool coinsToo, Grid<bool>* marks = nullptr);

// Some colour 1..6 has more than two plain blocks.
bool isBlockCountThree(const BoardState& s);

// Deals new colours (1..n) to plain blocks row by row until some colour has three; at most kRedealPasses passes.
// Returns the cells that got a new colour, in order.
std::vector<Cell> redealColours(BoardState& s, engine::Random& random, int colourCount);

struct ReshuffleResult {
  bool foundMove = false;
  bool budgetSpent = false;  // the budget ran out without a move
  // The cells, as the board is left, whose block must be made anew: blocks dealt a new colour and those that took
  // an object's place, wherever later exchanges moved them. Each still holds its old picture.
  std::vector<Cell> recoloured;
  // Mission objects replaced by a plain block (the cell it was taken off and its kind), in order.
  std::vector<std::pair<Cell, int>> takenOff;
  // While the reshuffle runs: the blocks to make anew, marked where they stand (exchanges carry the marks along).
  Grid<bool> remake = Grid<bool>(false);
};

// The whole reshuffle from one call: rounds of exchanges and re-deals until a move exists or the budget is spent.
// `redealCount` counts fruitless re-deals across calls; `objectCells` lists the pet snack, pig and coin cells
// (in mission order) that a re-deal may take off.
ReshuffleResult reshuffle(BoardState& s, engine::Random& random, int& budget, int& redealCount, int colourCount,
                          const std::function<std::vector<Cell>()>& objectCells);

// The re-deal of a round that found no move: after too many fruitless re-deals one object is taken off first,
// then new colours are dealt and blocks exchanged, coins too. True when a move exists afterwards; the blocks to
// make anew are marked in `out.remake` and the objects taken off added to `out.takenOff`.
bool Shuffle_ChangeNormalBlock(BoardState& s, engine::Random& random, int& redealCount, int colourCount,
                               const std::function<std::vector<Cell>()>& objectCells, ReshuffleResult& out);

}  // namespace dorvy::rules
