// The demonstration board's cell records and swap state. Where a record holds the same fields as the main board's,
// it is the main board's record under the demonstration board's name; what is the demonstration board's own (the
// swap pairs that use (0, 0) as "none", its random source) is declared here.
#pragma once

#include "board/board_state.h"
#include "board/board_types.h"
#include "engine/random.h"

namespace dorvy::tuto {

using BlockTypeTuto = BlockType;
using BigBlockInfoTuto = BigBlockInfo;
using Object_StatueTuto = Object_Statue;

// The board's own random source: one engine instance that the board owns and hands to its rules, so that a
// demonstration never moves the draws of the main board's seeded runs.
using TutoRandom = engine::Random;

// The cell pairs of the last move and of the swap being resolved. (0, 0) stands for "none", although it is also a
// real cell: a match that holds cell (0, 0) without a special prefers it as its special's cell.
struct TutoSwapState {
  Cell MovePos1{0, 0};
  Cell MovePos2{0, 0};
  Cell SwapTargetPos{0, 0};
  Cell SwapSourcePos{0, 0};

  bool hasSwap() const { return SwapTargetPos != Cell{0, 0} || SwapSourcePos != Cell{0, 0}; }
};

}  // namespace dorvy::tuto
