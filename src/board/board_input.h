// The board's side of touch input and the swap: a press selects a block, a drag of more than the threshold picks
// a direction and tries the swap with that neighbour, and a release without a drag fires a tapped special or
// applies the in-game item chosen on the HUD. A refused swap nudges the block; a swap that forms nothing slides
// both blocks back. Neither costs a move.
#pragma once

#include "board/board_context.h"
#include "board/board_services.h"
#include "board/board_stage.h"
#include "board/board_swap.h"
#include "board/rules/input_rules.h"

namespace dorvy {

class BoardInput {
 public:
  // The hints stop and the items apply through the services; the tapped specials go to `stage`, the accepted swaps
  // to `swap`.
  BoardInput(BoardContext& context, HintServices& hintOps, SpecialServices& specialOps, BoardStage& stage,
             AcceptedSwap& swap)
      : ctx_(context), hintOps_(hintOps), specialOps_(specialOps), stage_(stage), swap_(swap) {}

  // The board's touches in world space: a running focus lesson takes them first, the rest go to press, drag and
  // release. True when the touch was taken.
  bool touchBegan(engine::Vec2 location);
  void touchMoved(engine::Vec2 location);
  void touchEnded(engine::Vec2 location);

  // Board-space locations. Results say whether the touch was taken.
  bool press(engine::Vec2 at);
  bool drag(engine::Vec2 at);
  void release();

  Cell selected() const { return selected_; }
  Cell itemTarget() const { return itemTarget_; }
  rules::DragDirection direction() const { return direction_; }

  // The swap of the selected cell toward the drag direction.
  void Checking_BlockMove();
  // Ends the slide-back: the board settles once more, no move counted.
  void BlockMoveAction_UserDrag_MoveEndCheck();
  // The cell holds a block the player may move (row, column order).
  bool isDontMove_Block(int row, int column) const;

 private:
  BoardContext& ctx_;
  HintServices& hintOps_;
  SpecialServices& specialOps_;
  BoardStage& stage_;
  AcceptedSwap& swap_;
  Cell selected_ = kNoCell;
  Cell itemTarget_ = kNoCell;
  engine::Vec2 pressAt_{};
  rules::DragDirection direction_ = rules::DragDirection::None;

  // A world-space location in the block layer's space.
  engine::Vec2 toBoardSpace(engine::Vec2 location) const;
  // While a focus lesson runs its touch filter takes the board's touches (world space); true when it took one.
  bool focusTutorialTouch(TouchPhase phase, engine::Vec2 location);
  bool movesLeft() const;
  bool anyArmedBomb() const;
  Cell hitTest(engine::Vec2 at) const;
  void clearSelection();
  // A refused swap: the pressed block nudges toward the drag and back.
  void BlockMoveAction_UserDrag_Moveimpossible(Cell c, rules::DragDirection d);
  // A swap that makes no match: both blocks slide to each other's place and back.
  void BlockMoveAction_UserDrag_MoveAndOrigin(Cell c, rules::DragDirection d);
  void animateSwap(Cell from, Cell to);
};

}  // namespace dorvy
