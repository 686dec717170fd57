// BoardStones: stones and butterfly stones, fixed blocks of one to four hits. Every hit cracks the picture a little
// further and throws chips; the last one lets a stone vanish in a light circle and sets a butterfly stone's
// butterfly free, which flies to its mission entry. Hits come at once, after a delay (waiting on the stone's own
// picture, so that a hit which replaces the picture first drops it), or through the stone pass that applies every
// stone and box hit marked during a removal pass, one per cell.
#pragma once

#include <string>

#include "board/board_context.h"
#include "board/board_services.h"

namespace dorvy {

class BoardStones {
 public:
  // The stone pass hits marked infection areas and boxes too, through the services.
  BoardStones(BoardContext& context, HintServices& hintOps, HitServices& hitOps)
      : ctx_(context), hintOps_(hintOps), hitOps_(hitOps) {}

  // One hit on the stone or butterfly stone of the cell; nothing for other kinds.
  void Crash_Stone_Object(Cell c);
  // Schedules one hit after `delay`, unless one is already pending on the cell.
  void Crash_Stone_Object_Delay(Cell c, float delay);
  // The scheduled hit.
  void Delay_Remove_StoneBlock(Cell c);
  // One hit at once without ending the hint, clearing the cell's pending mark (a removal reaching the stone).
  void Remove_StoneBlock(Cell c);
  // Applies every marked stone, infection-area and box hit once and clears all marks; true when any was applied.
  bool Crash_Stone_Play();

  void CreateEffect_StoneCrash(engine::Vec2 position, int hpLeft);
  void CreateEffect_ButterFlyCrash(engine::Vec2 position, int hpLeft);
  // The butterfly of a broken butterfly stone flies to its mission entry.
  void Create_Butterfly_Effect(engine::Vec2 position);
  // A butterfly arrived at the HUD.
  void UpCount_BreakButterFly();

 private:
  BoardContext& ctx_;
  HintServices& hintOps_;
  HitServices& hitOps_;

  void hit(Cell c, bool endsHint);
  void hitStone(Cell c, bool endsHint);
  void hitButterflyStone(Cell c, bool endsHint);
  // Takes the picture off and puts `frame` in its place, same parent and position; returns the new picture.
  engine::Node* replacePicture(Cell c, const std::string& frame, bool endsHint);
  void clearCell(Cell c, bool endsHint);
};

}  // namespace dorvy
