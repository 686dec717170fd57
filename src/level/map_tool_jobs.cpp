// The map tool's batch jobs: a summary of all stages, renumbering runs, a bulk change of move counts, and the
// editing steps that start a blank map and add an area. The game never runs them; tools/maptool does.
#include <fmt/format.h>

#include <iterator>
#include <system_error>

#include "core/csv_reader.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/settings.h"
#include "level/map_parser.h"

namespace dorvy {
namespace {

// The lowest number a new map can get; setting_init_mapInfos counts up from here.
constexpr int kFirstToolMapNumber = 6211;
constexpr int kMaxAreas = 3;

bool writeJobFile(const std::filesystem::path& path, std::string_view text) {
  // The error code keeps create_directories from throwing and is not looked at: if the folder
  // could not be made, the write below fails and logs the path.
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (engine::writeFileAtomic(path, text)) return true;
  engine::log("map tool: could not write {}", path.string());
  return false;
}

// Reads a table of the package; false when it is missing or empty.
bool readTable(std::string_view name, CCSVReader& table) {
  const std::optional<std::vector<std::uint8_t>> bytes = engine::Files::get().readBytes(name);
  if (!bytes || bytes->empty()) return false;
  return table.CSVRead(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

int intAt(const CCSVReader& table, int row, std::string_view column) {
  return static_cast<int>(table.getDataVal(row, column));
}

// A mission may hold fewer than three targets; a missing slot reads as 0, the same as an empty
// one.
int targetAt(const MapDataLight& m, std::size_t i) { return i < m.targetTypes.size() ? m.targetTypes[i] : 0; }

}  // namespace

// Loads the stages one after the other into `stage`, so whatever was being edited there is lost.
// An unreadable stage gets no row and makes the result false, but the run goes on.
bool CMapParser::getMapClearInfo_WriteFile(int firstStage, int lastStage) {
  std::string text = "Index,ClearIndex,MoveCount,MapCount,\n";
  bool ok = true;
  for (int n = firstStage; n <= lastStage; ++n) {
    if (!Parser_map(n)) {
      engine::log("map tool: stage {} left out of the summary", n);
      ok = false;
      continue;
    }
    const MapDataLight& m = *stage.mission;
    fmt::format_to(std::back_inserter(text), "{},{},{},{},{},{},\n", n, targetAt(m, 0), targetAt(m, 1), targetAt(m, 2),
                   m.moveCount, m.areaTotal);
  }
  // The write stands before `&& ok`, so the rows collected are saved even when some stage failed.
  return writeJobFile(workDir / "map/AllMap_MoveInfo_0228.csv", text) && ok;
}

bool CMapParser::Read_ReIndex() {
  constexpr std::string_view kName = "changemap.csv";
  engine::log("dorvyGame name = {}", kName);
  // An absent file is reported in a message box; one that is present but empty fails without a box
  // in readTable.
  if (engine::Files::get().fullPath(kName).empty()) {
    engine::messageBox("Name fail", "file name error");
    return false;
  }
  CCSVReader table(",");
  if (!readTable(kName, table)) return false;
  // Row 0 is skipped. Source and target of a row are pushed together, which keeps the two lists
  // paired by index for map_change.
  for (int row = 1; row < static_cast<int>(table.rowCount()); ++row) {
    reIndexSources.push_back(intAt(table, row, "mapindex"));
    reIndexTargets.push_back(intAt(table, row, "changemapindex"));
  }
  return true;
}

// Works through the pairs that Read_ReIndex collected, so that has to run first: with empty lists
// nothing is renumbered, yet an empty log file is still written. Each source stage is loaded into
// `stage` and saved under its target number.
bool CMapParser::map_change() {
  std::string log;
  bool ok = true;
  const std::size_t n = std::min(reIndexSources.size(), reIndexTargets.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (!Parser_map(reIndexSources[i])) {
      engine::log("map tool: stage {} could not be read, not renumbered", reIndexSources[i]);
      ok = false;
      continue;
    }
    // The save is called before `&& ok`; the other way round, one failure would keep the later
    // stages from being saved.
    ok = Save_map_Rename(reIndexTargets[i]) && ok;
    fmt::format_to(std::back_inserter(log), "{},{},\n", i, targetAt(*stage.mission, 0));
  }
  return writeJobFile(workDir / "map/AllMap_MoveInfo_new.csv", log) && ok;
}

void CMapParser::setting_init_mapInfos() {
  // Drops the areas after the first, or adds one to an empty set. An area that was already there
  // keeps its contents through the resize, which is why the layers are refilled below.
  stage.areas.resize(1);
  MapData& area = stage.areas[0];
  for (int y = 0; y < kMapHeight; ++y) {
    area.blockLayer[y].fill(0);
    area.topLayer[y].fill(0);
    area.bottomLayer[y].fill(0);
    area.gravityLayer[y].fill(kGravityDown);
    area.maskLayer[y].fill(1);
  }
  area.createPoints.clear();
  // One spawn point per column, all in row 8, which is the top row of a nine-row board.
  for (int x = 0; x < kMapWidth; ++x) area.createPoints.emplace_back(static_cast<float>(x), 8.0f);
  area.boxes.clear();
  area.connects.clear();

  if (!stage.mission) stage.mission.emplace();
  MapDataLight& m = *stage.mission;
  engine::Settings& settings = engine::Settings::get();
  const int stored = settings.getInt("MapTool_NewMapIndex");
  // The setting holds the last number given out: a stored 0 gives 6211, and a stored 6211 gives
  // 6212. The new number is stored at once, so the next blank map gets a different one even if
  // this map is not saved.
  m.mapNumber = stored < kFirstToolMapNumber ? kFirstToolMapNumber : stored + 1;
  settings.setInt("MapTool_NewMapIndex", m.mapNumber);
  settings.flushNow();

  // Slots 0 to 2 are assigned by index below, so both lists need at least three entries; a longer
  // list is not cut.
  if (m.targetTypes.size() < 3) m.targetTypes.resize(3);
  if (m.targetCounts.size() < 3) m.targetCounts.resize(3);
  m.targetTypes[0] = 1;
  m.targetTypes[1] = 0;
  m.targetTypes[2] = 0;
  m.targetCounts[0] = 20;
  m.targetCounts[1] = 0;
  m.targetCounts[2] = 0;
  m.blockKindCount = 5;
  m.moveCount = 30;
  m.rankScore1 = 500;
  m.rankScore2 = 1000;
  m.rankScore3 = 1500;
  m.areaTotal = 1;
  m.balloonPercent = 0;
  m.coinPercent = 0;
}

bool CMapParser::add_MapSubPage() {
  // There must be a first area to copy, and a set that already holds kMaxAreas areas is left as it
  // is.
  if (stage.areas.empty() || stage.areas.size() >= kMaxAreas) return false;
  // The copy is built apart from the list and moved in last: push_back may reallocate the areas,
  // after which `first` would no longer be valid.
  MapData page;
  const MapData& first = stage.areas[0];
  page.blockLayer = first.blockLayer;
  page.topLayer = first.topLayer;
  page.bottomLayer = first.bottomLayer;
  page.gravityLayer = first.gravityLayer;
  page.maskLayer = first.maskLayer;
  page.createPoints = first.createPoints;
  page.boxes = first.boxes;
  page.connects = first.connects;
  stage.areas.push_back(std::move(page));
  return true;
}

// The same load and save run as map_change, but the number pairs come straight from the table
// rather than from the two lists, and the output goes through Save_map. A stage that fails is
// passed over and only turns the result false.
bool CMapParser::MapNameChange_AllMap_ChangeIndex_Data() {
  CCSVReader table(",");
  if (!readTable("map/AllMap_ChangeIndex2.csv", table)) return false;
  bool ok = true;
  for (int row = 1; row < static_cast<int>(table.rowCount()); ++row) {
    const int from = intAt(table, row, "Index");
    if (!Parser_map(from)) {
      ok = false;
      continue;
    }
    ok = Save_map(intAt(table, row, "ChangeIndex")) && ok;
  }
  return ok;
}

bool CMapParser::MapInfoChange_MoveCount() {
  CCSVReader table(",");
  if (!readTable("map/AllMap_MoveInfo_Change_1007.csv", table)) return false;
  bool ok = true;
  for (int row = 1; row < static_cast<int>(table.rowCount()); ++row) {
    const int n = intAt(table, row, "Index");
    if (!Parser_map(n)) {
      ok = false;
      continue;
    }
    // Set after the load, because Parser_map replaces the whole mission record and would wipe an
    // earlier change. The other numbers go back out as they were read.
    stage.mission->moveCount = intAt(table, row, "MoveCount");
    ok = Save_map(n) && ok;
  }
  return ok;
}

}  // namespace dorvy
