// Where the bubble gun and the fish missiles aim: the cells that still serve one of the stage's open missions,
// weighted by the hits they still need, with a random plain block as the fall-back, and the mark that keeps two
// shots off one cell. Which cells serve a mission code is the board's mission-cell search, passed in as a function
// so that each board can bring its own.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "board/board_state.h"
#include "engine/random.h"
#include "engine/types.h"
#include "level/map_data.h"

namespace dorvy::rules {

// Appends the cells that serve a mission code (in scan order; marked cells are left out where the code says so).
using MissionCellFinder = std::function<void(int code, std::vector<Cell>& list)>;

// The mission-cell code an open mission asks for, or 0 when the mission is met or cannot be aimed at.
int missionSearchCode(const BoardState& s, const BoardCounters& c, int code, int target);

// The candidate cells of the open missions of the record, in the record's order. With `firstOnly` the collection
// stops at the first mission that adds a cell (the gun); otherwise every mission adds its cells (the missiles). A
// cell that serves two open missions is listed twice.
std::vector<Cell> missionCells(const BoardState& s, const BoardCounters& c, const MapDataLight* m,
                               const MissionCellFinder& find, bool firstOnly);

// The hits each candidate still needs, summed per cell. When a candidate is a dynamite block only the dynamite cells
// carry weight; otherwise every candidate with a block weighs at least 1.
struct TargetWeights {
  Grid<int> weight{0};
  bool dynamite = false;
};
TargetWeights hitWeights(const BoardState& s, const std::vector<Cell>& candidates);

// Shuffles by n transpositions of two positions drawn uniformly from the whole list; nothing for an empty list.
void shuffleCells(std::vector<Cell>& cells, engine::Random& random, int transpositions = 100);

// The fall-back target: a random plain coloured block that is not marked (code 10), now marked. None when the board
// has no such block.
std::optional<Cell> fallbackTarget(BoardState& s, const MissionCellFinder& find, engine::Random& random);

// The search with no weights: the first open mission's cells (plain blocks when none), shuffled, the first one
// marked and answered. None without a mission record or when no cell is left.
std::optional<Cell> firstOpenMissionTarget(BoardState& s, const BoardCounters& c, const MapDataLight* m,
                                           const MissionCellFinder& find, engine::Random& random);

// ---- The bubble gun ----------------------------------------------------------------------------------------------

// The gun's one shot: a random cell of the first open mission that still needs hits there (a dynamite block before
// anything else), else a random plain block. The chosen cell is marked, as the throw does. None when the board has
// neither.
std::optional<Cell> bubbleGunTarget(BoardState& s, const BoardCounters& c, const MapDataLight* m,
                                    const MissionCellFinder& find, engine::Random& random);

// The shot's flight, a cubic curve from `start` to `target` (board space) with random control points. A target
// above the start is flown to as if it were level with it, so no draw comes from an empty range.
struct ShotPath {
  engine::Vec2 start, control1, control2, end;
};
ShotPath bubbleGunPath(engine::Vec2 start, engine::Vec2 target, engine::Random& random);
// The shot's line sprite rotation in degrees, lying along the flight.
float bubbleGunRotation(engine::Vec2 start, engine::Vec2 target);
inline constexpr float kShotFlight = 0.6f;  // seconds from the throw to the landing

// ---- Fish missiles -----------------------------------------------------------------------------------------------

// What a missile carries: 0 plain, 1 a horizontal line, 2 a vertical line, 3 a bomb.
enum MissileKind : int { kMissilePlain = 0, kMissileLine = 1, kMissileColumn = 2, kMissileBomb = 3 };

// Another missile that has already chosen its cell, as the discount of a new choice sees it.
struct MissileAim {
  int kind = kMissilePlain;
  Cell target;
};

// The cells another missile's impact will reach: its row, its column, the 5 x 5 square on the board, or the cell.
std::vector<Cell> missileReach(int kind, Cell target);

// A missile's target: the open missions' cells weighted by the hits they need, less one for every cell that a
// missile already aimed will reach (a dynamite target is not discounted), chosen by what the missile carries: a
// line the best row or column, a bomb the best 5 x 5 square of blocks, a plain missile the heaviest cell, ties at
// random. The fall-back (a random plain block, marked) when that leaves nothing; none when there is no plain block
// either, and the missile then goes without an impact.
std::optional<Cell> missileTarget(BoardState& s, const BoardCounters& c, const MapDataLight* m,
                                  const MissionCellFinder& find, engine::Random& random, int kind,
                                  const std::vector<MissileAim>& others);

// ---- Big blocks --------------------------------------------------------------------------------------------------

// The first big block, in list order, covering the cell; null when none does.
const BigBlockInfo* bigBlockAt(const BoardState& s, Cell c);
// The same block with one more hit on its way (a missile aims at it); null when none covers the cell.
BigBlockInfo* aimAtBigBlock(BoardState& s, Cell c);
// The big block covering the cell still needs hits; false when none covers it.
bool bigBlockNeedsHits(const BoardState& s, Cell c);

}  // namespace dorvy::rules
