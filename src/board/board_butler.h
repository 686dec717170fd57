// BoardButler: the butler's bonus at a stage's start. After a run of cleared stages a basket swings onto the board
// with one item per butler step; the items fly out to random plain blocks and become a fish, a line and a bomb,
// and the basket swings off to the right. Cells promised to a start booster are left alone, and the pre-play
// phase ends once, after every delivery of the start has ended.
#pragma once

#include <array>

#include "board/board_context.h"
#include "board/board_services.h"
#include "board/board_stage.h"

namespace dorvy {

class BoardButler {
 public:
  // The item names in the basket, in the order they fly, with the shape each makes.
  static constexpr std::array<const char*, 3> kItems{"Missile", "Boom", "59"};
  static constexpr float kBasketSize = 322;

  // The basket swings on `board`; the items become specials through the block services, the basket's pictures and the
  // butler step are the host's, and the free cells and the end of the delivery are the stage's.
  BoardButler(BoardContext& context, engine::Node* board, BlockServices& blockOps, BoardStage& stage)
      : ctx_(context),
        board_(board ? board->handle() : engine::Handle<engine::Node>{}),
        blockOps_(blockOps),
        stage_(stage) {}

  void fnButlerApply();
  void fnButlerActionStep1();
  // Chooses the cells and flies the items; returns how many fly.
  int fnButlerActionStep2();
  void fnButlerActionStep3(Cell cell, ShapeCode shape);
  void fnBasketsEffect();

  engine::Node* basket() const { return basket_.get(); }
  // The cells the items of this start fly to, in flight order.
  const std::vector<Cell>& targets() const { return targets_; }

 private:
  BoardContext& ctx_;
  engine::Handle<engine::Node> board_;
  BlockServices& blockOps_;
  BoardStage& stage_;
  engine::Handle<engine::Node> basket_;
  std::array<engine::Handle<engine::Node>, 3> slots_;
  std::vector<Cell> targets_;

  void endWithoutItems();
  float visibleWidth() const;
  engine::Vec2 visibleCentre() const;
};

}  // namespace dorvy
