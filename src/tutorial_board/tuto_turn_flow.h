// TutoTurnFlow: the demonstration board's turn. Gravity's rests, the matcher's settles and the specials' ends come
// here and go on to the board's own turn end, which takes cascades, reshuffles a board without a move and runs
// the level's ending; nothing of it reaches the main board's turn. A board that infection areas have filled is
// not dealt again: its level is lost, and the board's host hears of it.
#pragma once

#include "board/turn_flow.h"

namespace dorvy {

class PuzzlePlaytuto;

class TutoTurnFlow : public TurnFlow {
 public:
  explicit TutoTurnFlow(PuzzlePlaytuto& board) : board_(board) {}
  void rest() override;
  void settle() override;
  bool busy() const override;
  void reshuffle() override;

 private:
  PuzzlePlaytuto& board_;
};

}  // namespace dorvy
