// BoardGun: the charged bubble gun's shot. The HUD's toss calls the search, which picks one cell by the stage's
// first open mission (a dynamite block first, a random plain block when no mission cell needs hits) and throws a
// bubble at it from the HUD along a random curve; the landing gives the cell one ordinary hit and lets the board
// settle. A board without any target throws nothing and only clears the gun's flag.
#pragma once

#include <functional>

#include "board/board_context.h"
#include "board/board_services.h"
#include "board/rules/targets.h"
#include "board/turn_flow.h"

namespace dorvy {

class BoardGun {
 public:
  // The board settles through `turn`; a landing's hit and the stone pass after it go through the services.
  // The gun sits at the HUD's first point, (0, 600) of the board; the end of its action goes to the host. The
  // mission's cells it aims at come from the services.
  BoardGun(BoardContext& context, BlockServices& blockOps, ObstacleServices& obstacleOps, MissionServices& missionOps,
           TurnFlow& turn)
      : ctx_(context), blockOps_(blockOps), obstacleOps_(obstacleOps), missionOps_(missionOps), turn_(turn) {}

  // Chooses the target and throws the shot; the gun's flag is cleared 0.5 s + 0.2 s per shot later. Returns the
  // target, none when nothing was thrown.
  std::optional<Cell> Serch_CrashBlock_for_BubbleGun();
  // The HUD character's aiming face.
  void Shot_BubbleGun();
  // A shot at a given cell, without a search.
  void Cheat_Search_CrashBlock_For_BubbleGun(Cell c);
  // The landing of a shot.
  void Delay_Remove_Block_at_BubbleGun(Cell c);
  void End_Action_BubbleGun();

 private:
  BoardContext& ctx_;
  BlockServices& blockOps_;
  ObstacleServices& obstacleOps_;
  MissionServices& missionOps_;
  TurnFlow& turn_;

  void throwShot(Cell c, float delay);
  void after(float delay, std::function<void()> fn, int tag = -1);
};

}  // namespace dorvy
