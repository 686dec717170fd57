/*
 * Puts per-cell records back to their defaults by overwriting them, which drops sprite handles but
 * detaches no node; the gravity layer and the pre-play promises keep their values.
 */
#include "board/board_state.h"

namespace dorvy {

void BoardState::clearCells() {
  cells.fill(BlockType{});
  ice.fill(Object_Ice_Type{});
  fall.fill(tagBLOCKMOVEINFO{});
  holes.fill(tagMAPHOLE{});
  // Only the flag is reset; the edge handles stay.
  for (auto& g : guideLines) g.shown = false;
  cellMask.fill(false);
  targetMark.fill(false);
  stoneHitMark.fill(false);
  boxHitMark.fill(false);
  matchMark.fill(false);
  moveLock.fill(false);
  specialDelay.fill(1000.0f);
  goodInfectionMark.fill(false);
  statues.clear();
  bigBlocks.clear();
  missiles.clear();
  guideLineShown = false;
  swapFrom = swapTo = kNoCell;
  fiveMatchColours.clear();
  reservedCells.fill(false);
  hatThrown = 0;
  startItemCells.clear();
}

}  // namespace dorvy
