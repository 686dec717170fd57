// Gravity: the per-step driver of the settling board. Blocks fall cell by cell along each cell's direction,
// speeding up every step, land exactly on their cell centre with a short dip, pass through portals, and new
// blocks come in at the spawn points. When nothing moved, spawned or broke in a step the board is at rest and
// the turn end runs. What each new block is comes from the board's spawn draws.
#pragma once

#include "board/board_context.h"
#include "board/board_services.h"
#include "board/spawn_draws.h"
#include "board/turn_flow.h"

namespace dorvy {

class BoardGravity {
 public:
  // Each rest of the board goes to `turn`; at rest the stone pass of the last removal runs through the services.
  // New blocks, and the statues and drop items collected at rest, come through the services; `draws` says which.
  BoardGravity(BoardContext& context, BlockServices& blockOps, ObstacleServices& obstacleOps, TurnFlow& turn,
               SpawnDraws& draws)
      : ctx_(context), blockOps_(blockOps), obstacleOps_(obstacleOps), turn_(turn), draws_(draws) {}

  // One step of the settling board; runs only while Moving is set.
  void tick_for_moving(float dt);

  // Spawns at the spawn points and the exits fed by the previous area; true when a block came in.
  bool CreateBlock_CreatePoint_forMoving();
  // The refill without the fall records: each free spawn point gets its block half a block upstream, and a move
  // action carries it onto the cell at the fall's starting speed while it grows. True when a block came in.
  bool CreateBlock_CreatePoint();
  // The portals in the same way: a resting block at an entry moves to its exit and slides in from upstream of it.
  // True when one was carried. Nothing calls it.
  bool CreateBlock_ConnectPoint();
  // Carries resting blocks through the portals of the area; true when one was carried.
  bool CreateBlock_ConnectPoint_forMoving();
  // A travelling block that reached a portal entry goes on at the exit; true when it did.
  bool ConnectPoint_Moving(Cell entry);

  // Starts the settling unless the swap's tick lock is set.
  void Switch_Tick_Moving(bool on);
  // The lowest row of the live area whose block has an empty board cell right below it in its fall direction
  // (up and down gravity only); -1 when none. Nothing in the game calls it.
  int MoveTime_at_EmptyBlock() const;
  // A moved block's check and the landing bounce of each fall direction (201 left, 202 right, 203 up, 204 down):
  // nothing calls them and each does nothing; the landing bounce is the block's own (tag 120).
  void Check_MoveBlock_for_Gravity() {}
  void Action_BlockBounce_201() {}
  void Action_BlockBounce_202() {}
  void Action_BlockBounce_203() {}
  void Action_BlockBounce_204() {}

 private:
  BoardContext& ctx_;
  BlockServices& blockOps_;
  ObstacleServices& obstacleOps_;
  TurnFlow& turn_;
  SpawnDraws& draws_;

  const MapData* area() const { return ctx_.level.area(ctx_.counters.MapSubIndex); }
  const MapData* previousArea() const { return ctx_.level.area(ctx_.counters.MapSubIndex - 1); }
  bool stepCell(const MapData& area, Cell c, float dt, bool& landed);
  void land(const MapData& area, Cell c);
  void enter(Cell c, ENUM_GRAVITY_DIRECTION d, float speed, bool grow);
  void restTidy();
  // Puts the sprite of a cell half a block upstream, small, and moves it onto the cell while it grows.
  void slideIn(const MapData& area, Cell c);
  bool carryThroughWarps(bool falling);
};

}  // namespace dorvy
