// BoardButler: the butler's bonus at a stage's start. After a run of cleared stages a basket swings onto the board
// with one item per butler step; the items fly out to random plain blocks and become a fish, a line and a bomb,
// and the basket swings off to the right. Cells promised to a start booster are left alone, and the pre-play
// phase ends once, after every delivery of the start has ended.
#pragma once

#include <array>
#include <functional>

#include "board/board_context.h"

namespace dorvy {

class BoardButler {
 public:
  struct Hooks {
    // The special of a shape code is made on a cell, as a player's special (scored and counted).
    std::function<void(Cell cell, ShapeCode shape)> makeSpecial;
    // The basket's pictures for the butler step: a child "basket" holding "Missile", "Boom" and "59".
    std::function<void(engine::Node* container, int step)> fillBasket;
    std::function<int()> butlerStep;
    // Some cell serves "a plain block whose colour no mission asks for".
    std::function<bool()> anyFreeCell;
    // This delivery has ended (the pre-play phase ends when it was the last one).
    std::function<void()> deliveryEnded;
  };

  // The item names in the basket, in the order they fly, with the shape each makes.
  static constexpr std::array<const char*, 3> kItems{"Missile", "Boom", "59"};
  static constexpr float kBasketSize = 322;

  BoardButler(BoardContext& context, engine::Node* board, Hooks hooks)
      : ctx_(context), board_(board ? board->handle() : engine::Handle<engine::Node>{}), hooks_(std::move(hooks)) {}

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
  Hooks hooks_;
  engine::Handle<engine::Node> basket_;
  std::array<engine::Handle<engine::Node>, 3> slots_;
  std::vector<Cell> targets_;

  void endWithoutItems();
  float visibleWidth() const;
  engine::Vec2 visibleCentre() const;
};

}  // namespace dorvy
