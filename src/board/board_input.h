// The board's side of touch input: a press selects a block, a drag of more than the threshold picks a direction
// and hands the selected cell and that direction to the swap, and a release without a drag fires a tapped special
// or applies the in-game item chosen on the HUD.
#pragma once

#include "board/board_context.h"
#include "board/board_services.h"
#include "board/board_stage.h"
#include "board/board_swap.h"
#include "board/rules/input_rules.h"

namespace dorvy {

class BoardInput {
 public:
  // The idle timer restarts and the items apply through the services; the tapped specials go to `stage`, the
  // drags to `swap`.
  BoardInput(BoardContext& context, HintServices& hintOps, SpecialServices& specialOps, BoardStage& stage,
             SwapDrag& swap)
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

  // The cell holds a block the player may move (row, column order).
  bool isDontMove_Block(int row, int column) const;

 private:
  BoardContext& ctx_;
  HintServices& hintOps_;
  SpecialServices& specialOps_;
  BoardStage& stage_;
  SwapDrag& swap_;
  Cell selected_ = kNoCell;
  Cell itemTarget_ = kNoCell;
  engine::Vec2 pressAt_{};

  // A world-space location in the block layer's space.
  engine::Vec2 toBoardSpace(engine::Vec2 location) const;
  // While a focus lesson runs its touch filter takes the board's touches (world space); true when it took one.
  bool focusTutorialTouch(TouchPhase phase, engine::Vec2 location);
  bool movesLeft() const;
  bool anyArmedBomb() const;
  Cell hitTest(engine::Vec2 at) const;
  void clearSelection();
};

}  // namespace dorvy
