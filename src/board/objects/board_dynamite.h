// BoardDynamite: the 2 x 2 dynamite block. Its cake picture carries eight sticks, two for each of the colours 1
// to 4; a match of a stick's colour next to the block, or any blast, knocks one down. A fallen stick lies with a
// spark on its fuse; when the last one is down the sparks turn to alarms, and a second later the block explodes:
// every cell of the board is hit, from the block outward, and the block leaves the board. Each stick counts for
// the dynamite mission. Making the block, the hit debounce and the shake belong to the big-block rules; this
// class keeps the sticks, the count-down and the explosion.
#pragma once

#include <functional>

#include "board/board_context.h"
#include "board/board_services.h"
#include "board/rules/blasts.h"
#include "board/turn_flow.h"

namespace dorvy {

class BoardDynamite {
 public:
  // The board settles through `turn`; the explosion's colour-bomb action ends through the services (the busy flag is
  // cleared and the stone pass runs).
  // The explosion's removals and its web, box and stone hits go through the services too.
  BoardDynamite(BoardContext& context, BlockServices& blockOps, HitServices& hitOps, SpecialServices& specialOps,
                TurnFlow& turn)
      : ctx_(context), blockOps_(blockOps), hitOps_(hitOps), specialOps_(specialOps), turn_(turn) {}

  // A new block: all sticks stand on its cake picture.
  void Init(BigBlockInfo& block);
  // A hit of `colour` (0 for a blast, an item, a missile or a gun shot). True when a stick falls; the big-block
  // rules then take a hit point and shake the cake.
  bool Crash(BigBlockInfo& block, int colour);
  // A block counts down to its explosion; the board is busy meanwhile.
  bool IsBombing() const;
  // The explosion centred on cell c.
  void CrashAction_Dynamite_CallBack(Cell c);
  // The block whose cake picture this is leaves the board: its last stick is counted and its cells cleared.
  void delete_this(const engine::Node* cake);
  // One more stick (or a whole cake) counts as broken.
  void IncreaseBreakDynamiteCount() { ++ctx_.counters.BreakDynamiteCount; }

 private:
  BoardContext& ctx_;
  BlockServices& blockOps_;
  HitServices& hitOps_;
  SpecialServices& specialOps_;
  TurnFlow& turn_;

  BigBlockInfo* blockOf(const engine::Node* cake);
  // The fall of one stick.
  void action(engine::Node* cake, int bit, bool last);
  void change_Texture(engine::Node* stick, int bit);
  void change_Spark(engine::Node* cake);
  void explosionFlash(engine::Vec2 centre);
};

}  // namespace dorvy
