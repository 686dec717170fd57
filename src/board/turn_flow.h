// TurnFlow: what a board does between one move and the next. Gravity reports each rest of the board, the matcher
// and the specials ask it to settle when their removals are over, and the flow decides what the rest means: more
// lines to take, something still playing, the next move, or the end of the stage. Each board brings its own.
#pragma once

namespace dorvy {

class TurnFlow {
 public:
  virtual ~TurnFlow() = default;

  // The board has come to rest: nothing fell, spawned or broke in the last step.
  virtual void rest() = 0;
  // A removal is over: the board falls and refills again.
  virtual void settle() = 0;
  // Something still plays that the turn waits for before its verdict.
  virtual bool busy() const = 0;
  // The board holds no move (an infection filled the last one): the flow may deal the blocks again.
  virtual void reshuffle() {}
  // A collected coin reached its counter; a won stage may pay it at once.
  virtual void coinLanded() {}
};

}  // namespace dorvy
