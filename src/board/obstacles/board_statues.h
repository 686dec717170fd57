// BoardStatues: the treasures hidden under the floor tiles of a stage, 1 x 2, 2 x 2 or 2 x 3 cells (the board
// builder places them), and the drop items that leave the board through its exits. A statue is collected as soon
// as nothing lies on any of its cells any more: its icon flies to the mission panel while the picture on the board
// fades, and the board settles again once it has arrived. Drop items resting on an exit cell are collected when
// the board comes to rest.
#pragma once

#include "board/board_context.h"
#include "board/board_services.h"

namespace dorvy {

class BoardStatues {
 public:
  // Drop items leave through the block services; its pending settle and falling tick go on after a statue.
  BoardStatues(BoardContext& context, TurnServices& turnOps, BlockServices& blockOps)
      : ctx_(context), turnOps_(turnOps), blockOps_(blockOps) {}

  // Collects every statue of the live area whose cells are clear; true when none stays blocked.
  bool Check_Statues_GetAble();
  // A statue icon arrived: collected records leave the board, and the board settles again.
  void UpCount_Statue_Object();
  // Collects drop items resting on the live area's exit cells; true when any was.
  bool ObjectCheck_Stone_1Type();
  // Statues not yet collected.
  int getStatueCount_EndCheck() const;

 private:
  BoardContext& ctx_;
  TurnServices& turnOps_;
  BlockServices& blockOps_;

  void collect(Object_Statue& statue);
};

}  // namespace dorvy
