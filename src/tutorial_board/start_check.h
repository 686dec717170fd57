// Possible moves, the start-board check and the reshuffles of the demonstration board. A freshly built area must
// hold no ready-made line and at least one move; a board in play that runs out of moves is reshuffled. These rules
// change cell records only: the board moves the sprites, stops the idle hints and rebuilds the area's blocks.
#pragma once

#include <functional>

#include "tutorial_board/tuto_records.h"

namespace dorvy::tuto {

inline constexpr int kShuffleBudget = 100;     // reshuffles a demonstration may start while it plays
inline constexpr int kShuffleDraws = 100;      // random pair draws in one reshuffle pass
inline constexpr int kStartRebuildAfter = 30;  // start passes after which the area's blocks are built anew
// Start passes after which the check gives up and plays the last board as it stands; the demonstration levels
// are laid out to settle at once.
inline constexpr int kStartPassLimit = 400;

// The hint and reshuffle members of the board, with the values a fresh board starts from.
struct TutoShuffleState {
  int ShuffleBudget = kShuffleBudget;
  bool ShuffleDone = false;
  int ArrowStepCount = 0;
  int StartShuffleCount = 0;
};

// Some swap of a block that can take a move makes a line of three. The board stops its idle hint animations
// before it asks.
bool Find_Match_Possible_Block(const BoardState& s);
// The same test as the board asks it while searching.
bool Find_Match_Possible_Block_For_Serch(const BoardState& s);
// The same test; when it finds nothing, whether an uncovered special stands on the board.
bool Find_Match_Possible_Block_forStart(const BoardState& s);
// Some cell of the board holds an uncovered special.
bool Find_SpecialBlock_For_Serch(const BoardState& s);

// The cell starts a line of three or more to its right or upward (a box starts none).
bool Check_Block_FirstGame(const BoardState& s, Cell c);

// One start pass: up to kShuffleDraws pair draws, each exchanging two plain blocks unless the first cell already
// sits between two blocks of the second's colour (then the pass's draws end).
void Suffle_Start_Blocks(BoardState& s, TutoRandom& random);

// Shuffles a freshly built area until it holds no ready line of colours 1..6 and has a move, rebuilding its blocks
// through `rebuild` after every 31 fruitless passes (`counter` is StartShuffleCount). The passes are bounded by
// kStartPassLimit: false when the limit was reached, the last board then standing as it is.
bool Check_Start_Blocks(BoardState& s, TutoRandom& random, const std::function<void()>& rebuild, int& counter);

// The reshuffle of a board in play with no move: each pass lowers the budget and exchanges plain blocks by
// kShuffleDraws pair draws, until a move exists or the budget falls below 0.
enum class ShuffleOutcome { FoundMove, BudgetSpent };
ShuffleOutcome Suffle_Normal_Block(BoardState& s, TutoRandom& random, int& budget);

}  // namespace dorvy::tuto
