// BoardCovers: the covers that sit over a single block. A box holds its block in up to four layers (ribbon, lid
// band, lid and bottom), one taken off by each hit; the block under it can neither move nor match until the last
// one is gone, and a box key freed that way flies to its mission entry. A layer that is still fading out is still
// on the box, so a hit that comes meanwhile goes to that same layer. A web (lock) comes off in one hit; its removal
// is the removal's, its chips are here.
#pragma once

#include "board/board_context.h"
#include "board/board_services.h"

namespace dorvy {

class BoardCovers {
 public:
  BoardCovers(BoardContext& context, HintServices& hintOps) : ctx_(context), hintOps_(hintOps) {}

  // One hit on the box cover of the cell: the outermost layer comes off.
  void CrashObject_Box(Cell c);
  // The chips of a box layer: stage 0 the bottom, 1 the lid, 2 the lid band, 3 the ribbon.
  void CreateEffect_BoxCrash(engine::Vec2 position, int stage);
  // The chips of a web.
  void CreateEffect_LockCrash(engine::Vec2 position);
  // The chips of a large line piece, unseen for `delay`.
  void CreateEffect_LineBoomCrash(engine::Vec2 position, float delay);
  // A box key arrived at the HUD.
  void UpCount_BreakBoxKey();

 private:
  BoardContext& ctx_;
  HintServices& hintOps_;

  void freeBlock(Cell c);
};

}  // namespace dorvy
