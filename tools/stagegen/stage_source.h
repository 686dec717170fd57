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

// The legend of the drawings, one character a cell (see docs/content.md).
std::map<int, DrawnStage> readDrawnStages(std::string_view text, const std::string& file);
// One drawing of eleven lines, row 10 first, from line i of `text` on; i ends past it.
void readDrawnGrid(const std::vector<std::string_view>& text, std::size_t& i, const std::string& file, DrawnArea& area);

// One level of the block tutorial's demonstrations: one drawn area around the cells its script swaps and taps,
// the missions and numbers of its record, and its warps.
struct TutorialSource {
  int number = 0;  // the level's number: maps/tuto_N_*.txt
  std::string topic;
  int line = 0;
  std::vector<MissionSpec> missions;
  int moves = 30;
  int colours = 4;
  DrawnArea area;
  std::vector<dorvy::MapConnect> warps;
};

// Reads content/stages/tutorials.txt: "tutorial N TOPIC", then "goal TYPE:COUNT[,...]", "moves N", "colours N",
// "warp X Y X Y" lines in any order, "area" with its drawing and, optionally, "under" with eleven lines that give the
// colours of the blocks on floors and under covers. Numbers run 1, 2, 3, ... in file order.
std::vector<TutorialSource> readTutorialLevels(std::string_view text, const std::string& file);

}  // namespace stagegen
