// The board's side of touch input and the swap: a press selects a block, a drag of more than the threshold picks
// a direction and tries the swap with that neighbour, and a release without a drag fires a tapped special or
// applies the in-game item chosen on the HUD. A refused swap nudges the block; a swap that forms nothing slides
// both blocks back. Neither costs a move.
#pragma once

#include <functional>

#include "board/board_context.h"
#include "board/rules/input_rules.h"

namespace dorvy {

class BoardInput {
 public:
  // What input hands on to the other families.
  struct Hooks {
    std::function<bool()> stageComplete;                   // every mission is met
    std::function<void()> restartSettle;                   // let the board settle once more
    std::function<void(Cell cell)> fireSpecial;            // a tapped special goes off
    std::function<void(int item, Cell target)> applyItem;  // an in-game item goes to its target
    std::function<bool(int item, Cell target)> itemTakes;  // whether the item applies to this target
    std::function<void(Cell from, Cell to)> swapAccepted;  // an accepted swap, records already exchanged
    std::function<void()> stopHints;
    std::function<void()> resetIdleTimer;
  };

  BoardInput(BoardContext& context, Hooks hooks) : ctx_(context), hooks_(std::move(hooks)) {}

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

 private:
  BoardContext& ctx_;
  Hooks hooks_;
  Cell selected_ = kNoCell;
  Cell itemTarget_ = kNoCell;
  engine::Vec2 pressAt_{};
  rules::DragDirection direction_ = rules::DragDirection::None;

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
