// BoardMissionObjects: what happens to the small mission objects once something hits them. A balloon bursts and
// damages the cells around it (a neighbouring balloon bursts in turn); a pinwheel fills one wing per colour removed
// next to it and flies to the HUD when every wing of the stage's colours is filled; a vase cracks, then breaks; a
// cookie cabinet shows the cookies it still holds. Collected objects count twice: once when freed (the in-flight
// counters ending in _After) and once when their icon reaches the HUD. This class also counts the coloured blocks
// that leave the board for the colour missions.
#pragma once

#include <functional>
#include <string>

#include "board/board_context.h"
#include "board/board_services.h"
#include "board/turn_flow.h"

namespace dorvy {

class BoardMissionObjects {
 public:
  // The board settles through `turn`; a special caught in a blast fires, and the blast's removals and hits land,
  // through the services. The balloons, pinwheels and vases fly and burst on the host's effects when it has them.
  BoardMissionObjects(BoardContext& context, BlockServices& blockOps, HitServices& hitOps, SpecialServices& specialOps,
                      ObstacleServices& obstacleOps, TurnFlow& turn)
      : ctx_(context),
        blockOps_(blockOps),
        hitOps_(hitOps),
        specialOps_(specialOps),
        obstacleOps_(obstacleOps),
        turn_(turn) {}

  // ---- Balloons --------------------------------------------------------------------------------------------------
  // The end of a balloon's burst flight: the balloon goes and its blast follows.
  void CrashAction_Balloon(int x, int y);
  // The blast around (x, y): `radius` cells each way (negative: 1); removals wait `delay`.
  void Balloon_Crash(int x, int y, int radius, float delay);

  // A web cover comes off a cell with its debris and sound; the block stays.
  void Take_Web(Cell c);

  // ---- Arrivals at the HUD: the in-flight counter moves to the main one -------------------------------------------
  void UpCount_PetSnack();
  void UpCount_PinWheel();
  void UpCount_MailBox();
  void UpCount_SpecialPig();
  void UpCount_BreakCoin();
  void UpCount_BreakVase();
  void UpCount_BreakClock();
  void UpCount_BreakClock_2();
  void UpCount_BreakClock_3();
  // A coloured block of colour `kind` reached its HUD slot.
  void upCountBreakBlock(int kind);
  // The same for colour 1..6 and the balloon (7), the call a flight of that colour ends in.
  void UpCount_BreakBlock1() { upCountBreakBlock(1); }
  void UpCount_BreakBlock2() { upCountBreakBlock(2); }
  void UpCount_BreakBlock3() { upCountBreakBlock(3); }
  void UpCount_BreakBlock4() { upCountBreakBlock(4); }
  void UpCount_BreakBlock5() { upCountBreakBlock(5); }
  void UpCount_BreakBlock6() { upCountBreakBlock(6); }
  void UpCount_BreakBlock7() { upCountBreakBlock(7); }

  // A coloured block or balloon leaving (x, y) counts for the colour and balloon missions, with its icon flight.
  void getBlock_forMission(int x, int y, float delay);

  // ---- Pinwheels -------------------------------------------------------------------------------------------------
  // A pinwheel picture gets its white wings, one per colour in play.
  void Make_PinWheel_Wing_setting(engine::Node* pinwheel);
  // Fills one wing (`random`: any open one); true when the pinwheel has just been completed.
  bool Update_PinWheel_Wing_setting(BlockType* cell, int colour, bool random);
  // The world position of the centre of the cell that holds this record's sprite; zero when none does.
  engine::Vec2 getBlockOriPos_WorldPosition(const BlockType* cell) const;

  // ---- Vases and cabinets ----------------------------------------------------------------------------------------
  void Action_For_Vase(int row, int column, float delay);
  void Change_Sprite_For_Vase(int row, int column, const std::string& frame);
  void Make_Cookie_For_Cabinet(engine::Node* cabinet, int count);

 private:
  BoardContext& ctx_;
  BlockServices& blockOps_;
  HitServices& hitOps_;
  SpecialServices& specialOps_;
  ObstacleServices& obstacleOps_;
  TurnFlow& turn_;

  // The burst of a hit vase at a world position; when `broken`, the pieces fly off and `done` follows. False when
  // the host has no effects to show it on.
  bool vaseBurst(engine::Vec2 world, bool broken, std::function<void()> done);

  engine::Vec2 worldOf(Cell c) const;
  void breakBadInfection(Cell c);
  void arrive(std::int32_t& main, std::int32_t* inFlight, int missionCode);
  void shakeVase(Cell c);
};

}  // namespace dorvy
