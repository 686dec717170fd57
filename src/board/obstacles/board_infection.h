// BoardInfection: the two infections that grow over the board. Infection areas are blocks that never move; a hit
// removes one whole, and at the end of a turn in which none was hit one colour block beside an area becomes an area
// too. Bad infection lies under the blocks and spreads the same way to one neighbour's floor. Good infection is the
// player's: the fill mission asks for it under every cell, and matches, blasts and line crashes spread it from the
// cells that already hold it.
#pragma once

#include "board/board_context.h"
#include "board/board_services.h"
#include "board/turn_flow.h"

namespace dorvy {

class BoardInfection {
 public:
  // The hint is taken off the board (through the services) before a block sprite is replaced or removed; the plain
  // blocks are dealt again through the turn flow when no area could spread and few blocks are left.
  BoardInfection(BoardContext& context, HintServices& hintOps, TurnFlow& turn)
      : ctx_(context), hintOps_(hintOps), turn_(turn) {}

  // One hit on the infection area of (x, y): counted at once, the area goes after `delay`.
  void Crash_Stone_Infection_Object(Cell c, float delay);
  // The end of that delay: the area leaves its cell, unless an earlier hit already took it.
  void Delay_Remove_InfectBlock(Cell c);
  // The chips of an infection area.
  void CreateEffect_InfectStoneCrash(engine::Vec2 position);

  // Good infection from (x, y) by fill mode: 0 the cell, 100 its row, 101 its column, 2..99 a square.
  void Create_Fill_Infection_Object(Cell c, int mode);
  // The fill of one cell that a line crash passes (100 rows, 101 columns).
  void Check_Fill_Infection_Object(Cell c, int mode);

  // The turn end's spreads: one block becomes an infection area, one floor takes bad infection.
  void Create_Stone_Infection_Object();
  void Create_Ice_Infection_Object();
  // The good infection's mark on a mission icon: nothing is added to the node.
  void Make_GoodInfection_Effect(engine::Node* /*icon*/) {}

 private:
  BoardContext& ctx_;
  HintServices& hintOps_;
  TurnFlow& turn_;

  void fillOne(Cell c);
  // A new tile takes the floor slot of a cell; a picture already there (another floor object) goes with it.
  void takeSlot(Cell c, engine::Node* tile, int type);
};

}  // namespace dorvy
