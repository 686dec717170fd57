// Expands a stage row (and, for the designed stages, its drawing) into the stage's level data: the areas with
// their outlines, fall directions, warps, spawn points and exits, the mechanics placed in mirror-symmetric
// patterns, and the mission record with the counts that follow from what was placed. The same row gives the same
// stage on every machine.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/board_types.h"
#include "level/map_data.h"
#include "stage_source.h"

namespace stagegen {

struct BuiltStage {
  int stage = 0;
  dorvy::LevelSet set;
  std::optional<dorvy::MapLayer> preset;
  bool hard = false;
  int lesson = 0;                           // text index of the one-line lesson
  int lessonType = 0;                       // the guide's step kind: 1 a cell, 2 no target, 50..53 the gun and items
  dorvy::Cell lessonCell = dorvy::kNoCell;  // the cell the lesson points at
  std::vector<std::string> mechanics;
};

// The mechanics the generator knows, each with the mission it brings (0 for none).
struct MechanicInfo {
  const char* name;
  int mission;
};
const std::vector<MechanicInfo>& mechanicTable();
bool knownMechanic(const std::string& name);
// A mechanic token may carry an amount: "ice:18". The name alone and the amount (0 when absent).
std::string mechanicName(const std::string& token);
int mechanicAmount(const std::string& token);

BuiltStage buildStage(const StageRow& row, const DrawnStage* drawn);

// The most objects of a mechanic that one area can take, as the generator places them: a cell each anywhere on the
// field for floors, covers and one-cell objects; for drop items, the cells of the field's top three rows, where they
// start. 0 for a mechanic whose amount is no count of cells (coins are a share of the new blocks, big blocks and
// statues are placed by the pair where they fit).
int fieldHolds(const dorvy::MapData& area, const std::string& mechanic);

// The cells upstream of each cell are followed to a spawn point or a warp exit; cells with nothing upstream get a
// spawn point. Exposed for the validator's tests.
void addSpawnPoints(dorvy::MapData& area);

// The fall target of a cell, or kNoCell when the block would leave the area there.
dorvy::Cell downstream(const dorvy::MapData& area, dorvy::Cell c);

}  // namespace stagegen
