// Hit rules: which hit a cell takes when a sweep, a blast or a fish reaches it, and what a decided hit does to the
// cell. When and in which order the specials reach their cells is the same on every board (board/rules/blasts.h,
// BoardSpecials, BoardCombinations); the per-cell rules are the board's own, so a board hands its rules to the
// specials and may decide, say, that a sweep takes a stone off outright.
#pragma once

#include "board/board_state.h"
#include "board/board_types.h"

namespace dorvy::rules {

// What a hit does to one cell, as decided by a sweep, a fish or a blast.
enum class HitKind {
  Ground,       // nothing on top to break: only the cell's ground hits (stone, infection; a sweep's box check)
  TakeWeb,      // the web comes off; the block stays
  HitBox,       // one box layer comes off; the block stays
  FireSpecial,  // the special of the cell fires at once (delay 0)
  Remove,       // the block is removed (or takes its kind's hit)
  Balloon,      // a balloon: lock the cell, start its burst, then remove it
  Passed,       // a move-locked cell: nothing
  MarkStone,    // an armed-bomb blast marks a stone-like block for the stone pass
  StoneHit,     // a stone-like block takes one stone hit now
};

class HitRules {
 public:
  virtual ~HitRules() = default;

  // The hit of one sweep step, one bomb-blast cell and one fish neighbour. The defaults are the play board's: a
  // sweep and a fish leave stones, infection areas and armed bombs to the ground hits, a blast passes over them,
  // and each takes a web or a box layer before the block under it.
  virtual HitKind sweepHit(const BoardState& s, Cell c) const;
  virtual HitKind blastHit(const BoardState& s, Cell c) const;
  virtual HitKind fishHit(const BoardState& s, Cell c) const;

  // Lands a decided hit on a cell. `delay` is a blast's own for removals and 0 otherwise.
  virtual void land(Cell c, HitKind kind, float delay) = 0;
};

}  // namespace dorvy::rules
