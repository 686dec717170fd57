// BoardState: everything the board knows about its cells, as plain data. The rules in board/rules/ read and write
// it without touching a node; the animating families keep their sprites in it through handles, which turn null
// once the sprite is gone. BoardCounters: the stage's tallies that the HUD, the windows and the popups read.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/board_types.h"
#include "engine/node.h"
#include "engine/types.h"

namespace engine {
class Sprite;
}

namespace dorvy {

// One cell's block.
struct BlockType {
  engine::Handle<engine::Node> sprite;    // null when the cell is empty
  engine::Handle<engine::Node> reserved;  // cleared with the sprite
  std::int32_t kind = BLOCK_EMPTY;        // ENUM_BLOCK_TYPE
  std::int32_t cover = COVER_NONE;        // ENUM_COVER
  std::int32_t special = SPECIAL_NONE;    // ENUM_SPECIAL_BLOCK_TYPE
  std::int32_t hp = 0;                    // hits left; the pinwheel's wing mask; the magic hat's 3..0
  bool skipOnce = false;                  // the next firing of the cell only clears the flag

  bool hasBlock() const { return kind != BLOCK_EMPTY; }
  bool isPlain() const { return isColourKind(kind) && special == SPECIAL_NONE; }
  // Same fields, sprites compared by the node they name.
  bool sameAs(const BlockType& o) const {
    return sprite == o.sprite && kind == o.kind && cover == o.cover && special == o.special && hp == o.hp &&
           skipOnce == o.skipOnce;
  }
};

// One cell's bottom-layer object.
struct Object_Ice_Type {
  engine::Handle<engine::Node> sprite;
  std::int32_t type = ICE_NONE;  // ENUM_OBJECT_ICE
  std::int32_t hp = 0;
};

// One cell's fall record.
struct tagBLOCKMOVEINFO {
  bool moving = false;
  float speed = 0;  // units per step, grows by the fall acceleration each step
  std::int32_t direction = GRAVITY_DOWN;
  engine::Vec2 target{};  // the centre the block falls toward

  void reset() { *this = tagBLOCKMOVEINFO{}; }
};

// One cell's hole record. No level makes holes; the builders still skip a cell whose type is 1.
struct tagMAPHOLE {
  engine::Handle<engine::Node> node;
  std::int32_t type = 0;
};

// One statue, kept in a list: type 0 = 1 x 2, 1 = 2 x 2, 2 = 2 x 3; anchored at its lower-left cell.
struct Object_Statue {
  engine::Handle<engine::Node> sprite;
  std::int32_t type = 0;
  std::int32_t width = 1;
  std::int32_t height = 2;
  Cell anchor{};
  std::int32_t area = 0;  // the area the statue belongs to
  bool collected = false;
};

// The four edge lights of one cell's special-block guide line.
struct tagSPECIALBLOCKGUIDELINE {
  std::array<engine::Handle<engine::Node>, 4> edges;
  bool shown = false;
};

// The eight sticks of a dynamite block, one bit each: 1, 2, 4, 8 the lower row, 16 .. 128 the upper row.
struct DynamiteSticks {
  std::uint8_t standing = 0xff;  // the stick's fall has not started
  std::uint8_t falling = 0;      // hit, its fall about to start
  bool bombing = false;          // the last stick was hit: the block counts down to its explosion
};

// A multi-cell obstacle (strong box, cookie oven, doughnut oven, pink box, white chocolate, cake).
struct BigBlockInfo {
  engine::Handle<engine::Node> sprite;
  std::vector<Cell> coveredCells;  // anchor first, then rows upward, columns rightward
  engine::Vec2 position{};         // centre of the picture in board space
  std::int32_t hp = 0;
  std::int32_t pendingHits = 0;  // hits aimed at the block that have not landed
  bool forceHit = false;
  std::int64_t lastHitTime = 0;  // milliseconds, for the hit debounce
  std::int32_t kind = BLOCK_EMPTY;
  std::int32_t area = 0;
  DynamiteSticks sticks;  // the cake's only

  bool needsHits() const { return hp > pendingHits; }
  bool covers(Cell c) const {
    for (const Cell& k : coveredCells)
      if (k == c) return true;
    return false;
  }
};

// A homing fish missile in flight.
struct MissileInfo {
  engine::Handle<engine::Node> sprite;
  Cell target = kNoCell;
  engine::Vec2 velocity{};
  float age = 0;
  std::int32_t special = SPECIAL_NONE;  // what the missile fires on impact
};

// Every per-cell record and flag of the board.
struct BoardState {
  Grid<BlockType> cells;
  Grid<Object_Ice_Type> ice;
  Grid<tagBLOCKMOVEINFO> fall;
  Grid<tagMAPHOLE> holes;
  Grid<tagSPECIALBLOCKGUIDELINE> guideLines;
  Grid<std::uint8_t> gravity{std::uint8_t{GRAVITY_DOWN}};  // the area's gravity layer

  Grid<bool> cellMask;                // the cell is part of the board area
  Grid<bool> targetMark;              // a missile or gun shot is aimed at the cell
  Grid<bool> stoneHitMark;            // hits waiting for the delayed stone pass
  Grid<bool> boxHitMark;              // hits waiting for the box pass
  Grid<bool> matchMark;               // found by the current match check
  Grid<bool> moveLock;                // neither swapped nor moved by gravity
  Grid<float> specialDelay{1000.0f};  // when a queued special of the cell fires
  Grid<bool> goodInfectionMark;       // the cell holds good infection

  std::vector<Object_Statue> statues;
  std::vector<BigBlockInfo> bigBlocks;
  std::vector<MissileInfo> missiles;
  bool guideLineShown = false;

  // Stage and turn state.
  int colourCount = 0;          // block colours in play, 1..6
  int scoreStep = 10;           // what each removed block adds to the score
  bool isPlaying = false;       // play-ready: touches and hints run only while set
  bool tickLock = false;        // the swap slide runs; the falling tick waits
  bool itemBusy = false;        // an in-game item plays
  bool colourBombBusy = false;  // a colour bomb plays
  bool shuffling = false;       // a reshuffle runs
  int shuffleBudget = 0;        // reshuffle attempts left
  bool singleSpecialSwap = false;
  bool fillInfectionActive = false;  // the stage has the fill-the-board mission
  bool fillInfectionForced = false;  // a three-line crash runs: its cells fill with good infection
  bool badInfectionBroken = false;
  bool infectionAreaBroken = false;
  Cell swapFrom = kNoCell;  // the touched cell of the last accepted swap
  Cell swapTo = kNoCell;    // the neighbour it was dragged onto
  // Removed blocks of kind 1..9 (index kind - 1): icons that reached the HUD, and icons still flying there.
  std::array<int, 9> collected{};
  std::array<int, 9> inFlight{};
  int removedOfKind(int kind) const {
    if (kind < 1 || kind > 9) return 0;
    return collected[static_cast<std::size_t>(kind - 1)] + inFlight[static_cast<std::size_t>(kind - 1)];
  }
  std::vector<int> fiveMatchColours;  // colours a colour bomb claimed this move

  // Thrown objects (magic-hat blocks, bird-house drop items): cells promised to one in flight, which keep their
  // move lock when their block is removed, and the hat blocks thrown and not yet landed.
  Grid<bool> reservedCells;
  int hatThrown = 0;
  bool freeItemUse = false;  // the next in-game item is not taken from the stock
  // The start boosters' cells of this stage, in delivery order; other pre-play specials keep off them.
  std::vector<Cell> startItemCells;

  // The pre-play phase: the deliveries (butler, start boosters) that still have to end before play starts, and
  // the cells they promised a special, so that no two deliveries take one cell.
  int prePlayPending = 0;
  std::vector<Cell> prePlayCells;
  bool promised(Cell c) const {
    for (const Cell& p : prePlayCells)
      if (p == c) return true;
    return false;
  }

  const BlockType& at(Cell c) const { return cells[c]; }
  BlockType& at(Cell c) { return cells[c]; }
  bool inUse(Cell c) const { return c.onBoard() && cellMask[c]; }

  // Empties every per-cell record and list, as a board reset does. Stage numbers and counters are not touched.
  void clearCells();

  // Empties the cells and their per-cell tables for a new area: blocks, bottom layer, falls, the field mask and the
  // marks of a removal pass.
  void clearCellTables() {
    cells.fill(BlockType{});
    ice.fill(Object_Ice_Type{});
    fall.fill(tagBLOCKMOVEINFO{});
    cellMask.fill(false);
    targetMark.fill(false);
    stoneHitMark.fill(false);
    boxHitMark.fill(false);
    goodInfectionMark.fill(false);
  }
};

// The stage's tallies. Getters and setters of the board only read and write these fields.
struct BoardCounters {
  std::int32_t BreakBalloonCount = 0;
  std::int32_t BreakPetSnackCount = 0;
  std::int32_t BreakPinWheelCount = 0;
  std::int32_t BreakMailBoxCount = 0;
  std::int32_t BreakBirdCount = 0;
  std::int32_t BreakCabinetCount = 0;
  std::int32_t BreakSpecialPigCount = 0;
  std::int32_t BreakCoinCount = 0;
  std::int32_t BreakVaseCount = 0;
  std::int32_t BreakDynamiteCount = 0;
  std::int32_t BreakPetSnackCount_After = 0;
  std::int32_t BreakPinWheelCount_After = 0;
  std::int32_t BreakMailBoxCount_After = 0;
  std::int32_t BreakBirdCount_After = 0;
  std::int32_t BreakCoinCount_After = 0;
  std::int32_t BreakVaseCount_After = 0;
  bool IsCanBreakMagicHat = false;
  bool IsExistBush = false;
  bool IsCoinMission = false;
  std::int32_t MapIndex = 1;
  std::int32_t MapSubIndex = 0;
  std::int32_t Score = 0;
  std::int32_t BreakIceObject = 0;
  std::int32_t BreakIceInfectionObject = 0;
  std::int32_t BreakStoneInfectionObject = 0;
  std::int32_t BreakDropObject_1 = 0;
  std::int32_t BreakDropObject_2 = 0;
  std::int32_t BreakDropObject_3 = 0;
  std::int32_t BreakBoxObject_1 = 0;
  std::int32_t InfectionFillMap = 0;
  std::int32_t BreakSpecialLineHeight = 0;
  std::int32_t BreakSpecialLineWidth = 0;
  std::int32_t BreakSpecialBoom = 0;
  std::int32_t BreakSpecialFiveCrash = 0;
  std::int32_t BreakSpecialFish = 0;
  std::int32_t BreakButterFly = 0;
  std::int32_t BreakButterFly_After = 0;
  std::int32_t UseItemCount_1 = 0;
  std::int32_t UseItemCount_2 = 0;
  std::int32_t UseItemCount_3 = 0;
  std::int32_t UseItemCount_4 = 0;
  std::int32_t DeleteBlockCount = 0;
  std::int32_t BubbleShotPoint = 0;  // 1 from the gun's toss until the gun throws its shot
  std::int32_t SelectMissionIndex = 0;
  std::int32_t BreakBoxObject_1After = 0;
  std::int32_t BreakDropObject_1After = 0;
  std::int32_t BreakDropObject_2After = 0;
  std::int32_t BreakDropObject_3After = 0;
  std::int32_t BreakStoneStatueObject = 0;
  std::int32_t UserMoveCount = 0;
  bool IsEnddingAction = false;
  bool IsEnddingCrash = false;
  std::int32_t UseItemIndex = 0;
  std::int32_t TutoIndex = 0;
  bool IsRetry = false;
  bool Moving = false;
  bool IsMakeEnding = false;
  bool IsStatueAction = false;
  bool ButlerApply = false;
  std::int32_t UserFailCount = 0;
  bool IsBalloonAction = false;
  bool BlockPDGuideLock = false;
};

}  // namespace dorvy
