// BoardSwap: the player's swap, from the drag that asks for it to its match check or its combination. A block that
// cannot change places nudges toward the drag and back; a swap that would form nothing slides there and back and
// costs nothing. An accepted swap slides both blocks, which flash: a plain swap locks the falling tick and is
// resolved when its slide ends (one that formed nothing slides back and costs nothing), a pair of specials starts
// its combination at once, with its show. The swap counts the move it makes, once, where it stands.
#pragma once

#include "board/board_context.h"
#include "board/board_services.h"
#include "board/rules/input_rules.h"

namespace dorvy {

class BoardMatcher;

// Where the input hands the player's drag; a test of the input fakes it.
class SwapDrag {
 public:
  virtual ~SwapDrag() = default;
  // The swap of `from` with its neighbour toward `d`, tried.
  virtual void Checking_BlockMove(Cell from, rules::DragDirection d) = 0;
};

class BoardSwap : public SwapDrag {
 public:
  // The hints stop through `hintOps`, a colour bomb's show and a pair's combination go through `specialOps`, and
  // the slide's end is checked by `matcher`. The board's own node (the context's) runs the slide's wait.
  BoardSwap(BoardContext& context, HintServices& hintOps, SpecialServices& specialOps, BoardMatcher& matcher)
      : ctx_(context), hintOps_(hintOps), specialOps_(specialOps), matcher_(matcher) {}

  // The player's drag: the hints stop, then a block that cannot go is nudged, a swap that forms nothing slides
  // there and back, and any other swap exchanges the two cells' records, slides and starts.
  void Checking_BlockMove(Cell from, rules::DragDirection d) override;
  // The swap starts, its records already exchanged (a lesson's swap starts here too): a pair of specials combines
  // at once, any other swap goes to the match check when its slide ends.
  void Action_BlockChange(Cell from, Cell to);
  // The end of a plain swap's slide: the swap is checked, and counts a move unless it slides back.
  void EndAction_BlockChange(Cell a, Cell b);

 private:
  BoardContext& ctx_;
  HintServices& hintOps_;
  SpecialServices& specialOps_;
  BoardMatcher& matcher_;

  // The accepted swap's slide: each block to the other's place, the board busy meanwhile.
  void animateSwap(Cell from, Cell to);
  // The selection flash on a swapped block.
  void Make_Effect_Blocks(Cell c);
  // A refused swap: the pressed block nudges toward the drag and back.
  void BlockMoveAction_UserDrag_Moveimpossible(Cell c, rules::DragDirection d);
  // A swap that would form nothing: both blocks slide to each other's place and back.
  void BlockMoveAction_UserDrag_MoveAndOrigin(Cell c, rules::DragDirection d);
  // Ends that slide there and back: the board settles once more, no move counted.
  void BlockMoveAction_UserDrag_MoveEndCheck();
  // A checked swap that formed nothing: its records are exchanged back and both blocks slide home.
  void undoSwap(Cell a, Cell b);
  // The end of that slide-back: the tick lock and both play-action flags are off.
  void CreateAction_End();
};

}  // namespace dorvy
