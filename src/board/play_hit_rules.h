// PlayHitRules: what a hit decided by a sweep, a blast, a fish or a combination does to a cell of the play board.
// A cover takes the hit before the block under it (a box loses one layer, a web comes off), a special fires, a
// balloon is locked, removed and bursts, a stone-like block takes a stone hit or is marked for the stone pass, and
// any other block is removed. The decisions are the defaults of rules::HitRules.
#pragma once

#include "board/rules/hit_rules.h"

namespace dorvy {

struct BoardParts;

class PlayHitRules : public rules::HitRules {
 public:
  explicit PlayHitRules(BoardParts& parts) : parts_(parts) {}

  void land(Cell c, rules::HitKind kind, float delay) override;

 protected:
  BoardParts& parts_;
};

}  // namespace dorvy
