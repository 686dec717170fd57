// The first board of an area must hold no ready-made line or square and at least one possible move. These rules
// test that and shuffle the plain blocks until it holds, rebuilding the area's blocks when shuffling gets nowhere.
#pragma once

#include <functional>
#include <vector>

#include "board/board_state.h"
#include "engine/random.h"

namespace dorvy::rules {

// Shuffle passes after which the blocks are built anew from the level.
inline constexpr int kStartRebuildAfter = 30;
// Passes after which the check gives up and plays the board as it is; the level data never comes near it.
inline constexpr int kStartPassLimit = 400;

// A line of three or a 2 x 2 square of one colour starts at the cell.
bool Check_Block_FirstGame(const BoardState& s, Cell c);
bool hasReadyMatch(const BoardState& s);

// One swap of blocks free to move can make a line of three (the start patterns), or an uncovered special stands on
// the board; a board with no cell counts as having a move.
bool Find_Match_Possible_Block_forStart(const BoardState& s);

// One pass of up to 100 random exchanges of plain blocks.
void Suffle_Start_Blocks(BoardState& s, engine::Random& random);

// Shuffles until the board has no ready match and a possible move. `rebuild` makes the area's blocks anew;
// `counter` is the start-shuffle counter. False when the pass limit was reached first.
bool settleStartBoard(BoardState& s, engine::Random& random, const std::function<void()>& rebuild, int& counter);

// When shuffling gets nowhere: plain uncovered blocks of colour 1..6 that stand in a line or square take, row by
// row, a colour of 1..n that joins none of the blocks left of and below them. Returns the cells recoloured.
std::vector<Cell> breakStartLines(BoardState& s, engine::Random& random, int colourCount);

// A colour index 0..n-1 whose colour is none of the first three colour missions (types 9 or less). When every
// colour is a mission the first draw stands.
int drawSelectMissionIndex(engine::Random& random, int colourCount, const std::vector<int>& targetTypes);

}  // namespace dorvy::rules
