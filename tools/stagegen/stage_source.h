// The stage sources in content/stages/: the stage table (one row a stage: seed, layout, mechanics, missions,
// moves, colours, star scores, hard mark, lesson) and the drawn stages (text grids of the designed stages, with
// their preset drops). Reading fails with SourceError at the file and line of the first bad entry.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/source_error.h"
#include "level/map_data.h"

namespace stagegen {

// A bad source: file and line.
using SourceError = tools::SourceError;

// One mission of a row: the target type and its wanted count; 0 means the count follows from the layout.
struct MissionSpec {
  int type = 0;
  int count = 0;
  bool operator==(const MissionSpec&) const = default;
};

struct StageRow {
  int stage = 0;
  std::uint32_t seed = 0;
  // "drawn" for a drawn stage, "oN" for outline N of the catalogue.
  std::string layout;
  std::vector<std::string> mechanics;  // in the order they are placed
  std::vector<MissionSpec> missions;
  int moves = 0;
  int colours = 0;
  std::array<int, 3> stars{};
  bool hard = false;
  int lesson = 0;  // text index of the stage's one-line lesson, 0 for none
  int line = 0;    // where the row stands in the table

  bool drawn() const { return layout == "drawn"; }
  int outline() const;  // the catalogue number of an "oN" layout, -1 otherwise
};

std::vector<StageRow> readStageTable(std::string_view text, const std::string& file);
std::string writeStageTable(const std::vector<StageRow>& rows);
std::string formatRow(const StageRow& row);

// One drawn area: the layers as the level files hold them, plus the fall direction of every cell.
struct DrawnArea {
  dorvy::MapData data;
  std::vector<engine::Vec2> exits;
};

struct DrawnStage {
  int stage = 0;
  int line = 0;
  std::vector<DrawnArea> areas;
  std::optional<dorvy::MapLayer> preset;  // first drops per column, bottom row first
};

// The legend of the drawings, one character a cell (see content/stages/README.md).
std::map<int, DrawnStage> readDrawnStages(std::string_view text, const std::string& file);

}  // namespace stagegen
