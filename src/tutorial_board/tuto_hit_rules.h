// TutoHitRules: what a hit decided by a sweep or a blast does to a cell of the demonstration board. A sweep takes
// a web or a box layer, or fires a special, or removes any other block outright (a stone or an infection area
// goes whole, with no stone hit) and checks the box once more, so a boxed cell loses two layers; a balloon in a
// sweep's path is removed as a block. A blast takes the cover and then the block under it in the same pass: a
// web-covered block loses its web and goes, a box whose last layer comes off lets its block go too. Specials that
// a hit reaches fire by the board's own dispatcher. The landing of the other kinds is the play board's.
#pragma once

#include "board/play_hit_rules.h"

namespace dorvy::tuto {

class TutoSpecials;

class TutoHitRules : public PlayHitRules {
 public:
  // `specials` fires what a hit reaches; without it the parts' own specials do.
  TutoHitRules(BoardParts& parts, TutoSpecials* specials) : PlayHitRules(parts), specials_(specials) {}

  void setSpecials(TutoSpecials* specials) { specials_ = specials; }

  rules::HitKind sweepHit(const BoardState& s, Cell c) const override;
  rules::HitKind blastHit(const BoardState& s, Cell c) const override;
  void land(Cell c, rules::HitKind kind, float delay) override;

 private:
  TutoSpecials* specials_;

  // The block of a cell whose cover is gone (or never was) takes the hit: a special fires, a balloon bursts, any
  // other block is removed after `delay`.
  void hitBlock(Cell c, float delay);
  // One hit on the cell's box (a sweep's check lands as Ground), the layer it takes marked as gone.
  void hitBox(Cell c, rules::HitKind hitKind);
};

}  // namespace dorvy::tuto
