// The demonstration board's cell records and swap state. Where a record holds the same fields as the main board's,
// it is the main board's record under the demonstration board's name; what is the demonstration board's own (the
// swap pairs that use (0, 0) as "none", its random source) is declared here.
#pragma once

#include "board/board_state.h"
#include "board/board_types.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/types.h"

#include <array>
#include <cstdint>
#include <vector>

namespace dorvy::tuto {

using BlockTypeTuto = BlockType;
using BigBlockInfoTuto = BigBlockInfo;
using Object_StatueTuto = Object_Statue;

// The board's own random source: one engine instance that the board owns and hands to its rules, so that a
// demonstration never moves the draws of the main board's seeded runs.
using TutoRandom = engine::Random;

// No last tap: a cell off the board, so that no tap on a real cell is taken for the second of a pair.
inline constexpr Cell kNoTap{100, 100};

// The cell pairs of the last move and of the swap being resolved. (0, 0) stands for "none", although it is also a
// real cell: a match that holds cell (0, 0) without a special prefers it as its special's cell.
struct TutoSwapState {
  Cell MovePos1{0, 0};
  Cell MovePos2{0, 0};
  Cell SwapTargetPos{0, 0};
  Cell SwapSourcePos{0, 0};

  bool hasSwap() const { return SwapTargetPos != Cell{0, 0} || SwapSourcePos != Cell{0, 0}; }
};

// The demonstration board's records beside the main board's state. Its per-cell tables are the main board's
// under other names: Blocks = cells, IceObjects = ice, UseBlock = cellMask, FishTarget = targetMark, MoveLock =
// moveLock, StoneHitMark = stoneHitMark, AroundHitMark = boxHitMark, MatchChecked = matchMark, IceBuilt =
// goodInfectionMark, FallInfo = fall, Statues = statues, BigBlocks = bigBlocks, ReservedCells = reservedCells.
struct TutoBoardRecords {
  // Blocks broken per colour (index colour - 1; colours 1..7 use the first seven).
  std::array<std::int32_t, 10> BreakColorCount{};
  // Per colour, lowered by each break, never below 0; the mission test adds it to BreakColorCount.
  std::array<std::int32_t, 10> ColorLeft{};
  std::int32_t BoxKeyLeft = 0;  // box objects flying to their counter
  std::int32_t DropObjectLeft_1 = 0;
  std::int32_t DropObjectLeft_2 = 0;
  std::int32_t DropObjectLeft_3 = 0;
  std::int32_t StartShuffleCount = 0;  // start-board reshuffles made for the current area
  std::int32_t ShuffleBudget = 100;    // reshuffle draws a reshuffle may make
  bool ShuffleDone = false;
  std::int32_t ArrowStepCount = 0;
  bool HasGoodInfection = false;     // good infection is in play
  bool GoodInfectionSpread = false;  // a three-line sweep runs
  bool TouchLock = false;            // the board refuses touches
  // The level's colour theme (0..6) and its nine colours: 0 the background, 1..6 the tints, 7 and 8 the shades.
  std::int32_t ColorThemeIndex = 1;
  std::array<engine::Color3B, 9> BlockColors{};
  // Cell of the last tap (kNoTap: none, so that the next tap starts a pair) and the direction of the last drag
  // (0 none).
  Cell LastTapPos = kNoTap;
  int MoveDirection = 0;
  Cell SelectPos = kNoCell;
  // The block of the selected cell (none: nothing to swap), and the block chosen as the target of an item.
  engine::Handle<engine::Node> SelectSprite;
  engine::Handle<engine::Node> ItemTargetSprite;
  // Nodes the board keeps by handle: the idle hint's pulsing blocks, the hint arrows, the field's background and
  // outline, the warp and exit images, the ending's nodes and the bird-house birds.
  std::vector<engine::Handle<engine::Node>> MatchAbleNodes;
  std::vector<engine::Handle<engine::Node>> ArrowEffects;
  std::vector<engine::Handle<engine::Node>> MapBackNodes;
  std::vector<engine::Handle<engine::Node>> ConnectionImages;
  std::vector<engine::Handle<engine::Node>> OutGateImages;
  std::vector<engine::Handle<engine::Node>> EndingSpecials;
  std::vector<engine::Handle<engine::Node>> BirdNodes;
};

}  // namespace dorvy::tuto
