// Which blocks may be swapped, whether a swap is accepted, and whether the board has any possible move. Pure
// functions of the state: the input and hint families act on their answers.
#pragma once

#include <vector>

#include "board/board_state.h"
#include "board/board_types.h"

namespace dorvy::rules {

// May this block be swapped at all: not a fixed obstacle, no web and no box.
bool isPossible_MoveBlock(const BlockType& b);

// Does the block now at `c` form a line of three or a 2 x 2 square with its neighbours.
bool Check_Block_MoveAble_Match3(const BoardState& s, Cell c);

// Is the swap of a (now at `a`) and b (now at `b`) accepted, evaluated on the exchanged records.
bool Check_Block_MoveAble(const BoardState& s, Cell a, Cell b);

// The colour reservation of a colour bomb: false when exactly one of the two is a colour bomb and the other's
// colour is already being cleared; otherwise true, and that colour joins the list.
bool Check_Block_MoveAble_for_FiveMatch(BoardState& s, const BlockType& a, const BlockType& b);

// Some block completes a line of three by one swap (the sixteen line patterns; squares are not looked for), or
// else some cell in use holds an uncovered special.
bool hasPossibleMove(const BoardState& s);

// The first line move found: the block that moves and the two blocks it lines up with (kNoCell when none).
struct HintMove {
  Cell mover = kNoCell;
  Cell partner = kNoCell;  // the neighbour it is swapped with
  Cell first = kNoCell;
  Cell second = kNoCell;
};
HintMove findLineMove(const BoardState& s);
// Every line move, in scan order and pattern order.
std::vector<HintMove> allLineMoves(const BoardState& s);

// Some cell in use holds a special block without a cover.
bool hasUncoveredSpecial(const BoardState& s);

}  // namespace dorvy::rules
