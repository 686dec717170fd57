// BoardSwap: the player's accepted swap, from the start of its slide to its match check or its combination. Both
// blocks flash; a plain swap locks the falling tick and is resolved when its slide ends (a swap that formed nothing
// slides back and costs nothing); a pair of specials starts its combination at once, with its show. The swap
// counts the move it makes, once, where it stands.
#pragma once

#include "board/board_context.h"
#include "board/board_services.h"

namespace dorvy {

class BoardMatcher;

// Where the input hands the player's accepted swap; a test of the input fakes it.
class AcceptedSwap {
 public:
  virtual ~AcceptedSwap() = default;
  // The player's swap, its records already exchanged.
  virtual void accepted(Cell from, Cell to) = 0;
};

class BoardSwap : public AcceptedSwap {
 public:
  // The hints stop through `hintOps`, a colour bomb's show and a pair's combination go through `specialOps`, and
  // the slide's end is checked by `matcher`. The board's own node (the context's) runs the slide's wait.
  BoardSwap(BoardContext& context, HintServices& hintOps, SpecialServices& specialOps, BoardMatcher& matcher)
      : ctx_(context), hintOps_(hintOps), specialOps_(specialOps), matcher_(matcher) {}

  // The player's swap, its records already exchanged: both blocks flash, then it starts.
  void accepted(Cell from, Cell to) override;
  // The swap starts (a lesson's swap starts here too): a pair of specials combines at once, any other swap goes
  // to the match check when its slide ends.
  void Action_BlockChange(Cell from, Cell to);
  // The end of a plain swap's slide: the swap is checked, and counts a move unless it slid back.
  void EndAction_BlockChange(Cell a, Cell b);
  // The end of the slide-back of a swap that formed nothing: the tick lock and both play-action flags are off.
  static void CreateAction_End(BoardContext& context);

 private:
  BoardContext& ctx_;
  HintServices& hintOps_;
  SpecialServices& specialOps_;
  BoardMatcher& matcher_;

  // The selection flash on a swapped block.
  void Make_Effect_Blocks(Cell c);
};

}  // namespace dorvy
