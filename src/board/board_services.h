// BoardServices: what the families of one board ask of each other, one operation each. The board's parts implement
// it and hand it to every family by reference, so a family reaches the hint, the specials, the stones, the removal,
// the mission objects and the block layer's geometry without knowing which family owns the step; a test gives a
// family a small fake of it instead.
#pragma once

#include "board/board_types.h"
#include "engine/types.h"

namespace dorvy {

class BoardServices {
 public:
  virtual ~BoardServices() = default;

  // The board falls and refills again (its turn flow's settle).
  virtual void settle() = 0;
  // The board's falling tick starts again at once.
  virtual void restartFalling() = 0;
  // The hint stops: guide lines, the nudged block and the pulsing blocks.
  virtual void stopHint() = 0;
  // The special of a cell goes off; true when it fired.
  virtual bool fireSpecial(Cell c) = 0;
  // The stone pass: every marked stone and box takes its one hit; true when any did.
  virtual bool stonePass() = 0;
  // One ordinary hit on a cell, as items, missiles and the gun give it.
  virtual void hitCell(Cell c) = 0;
  // Ends a colour-bomb action: the busy flag is cleared and the stone pass runs.
  virtual void colourBombEnd() = 0;
  // The block of a cell leaves with its removal after `delay`.
  virtual void remove(Cell c, float delay) = 0;
  // A block or balloon leaving a cell counts for its mission.
  virtual void collectForMission(Cell c, float delay) = 0;
  // A cell's centre in world space.
  virtual engine::Vec2 worldPosition(Cell c) const = 0;
};

// A board's own dispatcher of fired specials, for a board whose lines and colour bombs go off by rules of its own;
// the parts fire through it when one is given.
class SpecialFiring {
 public:
  virtual ~SpecialFiring() = default;
  // Fires the special of a cell after `delay`; true when it went off.
  virtual bool fire(Cell c, float delay) = 0;
};

}  // namespace dorvy
