/*
 * Turns the stage sources of a content directory into built stages, checks them and renders them
 * as package files. loadStageSet parses the table, the drawings and the tutorial levels and throws
 * SourceError on a bad source; validateStageSet gathers design problems as strings instead of
 * throwing. writePackage takes its texts from stageTexts, tutorialTexts and packageTexts, and
 * encrypts the level files but not the two CSV tables. Loading and writing do not call the
 * validation, so the caller decides what a reported problem means. Rows and stages share an index,
 * and the checks lean on that.
 */
#include "stage_set.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "core/level_cipher.h"
#include "level/level_writer.h"
#include "outlines.h"
#include "plan.h"
#include "validator.h"

namespace stagegen {
namespace fs = std::filesystem;

namespace {

constexpr const char* kTable = "stages/stages.tsv";
constexpr const char* kDrawings = "stages/drawn.txt";
constexpr const char* kTutorials = "stages/tutorials.txt";
constexpr const char* kLessonScripts = "data/tutorial_info.csv";
// Mechanics that are no obstacle of their own: the gun and the items are taught, not placed.
const std::set<std::string> kStructural = {"up", "left", "right", "warp", "areas2", "areas3", "areas4"};

// Binary mode hands the bytes over as they are, so carriage returns reach the parsers, which strip
// them. The line number 0 goes with a fault of the file as a whole.
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SourceError(file.generic_string(), 0, "cannot be read");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A plain split at commas with no quoting, so a comma inside quotes still parts two cells. An
// empty cell in the middle is kept, but an empty one after the last comma is not: "a,b," gives two
// cells.
std::vector<std::string> splitCsv(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream s(line);
  std::string cell;
  while (std::getline(s, cell, ',')) {
    if (!cell.empty() && cell.back() == '\r') cell.pop_back();
    out.push_back(cell);
  }
  return out;
}

// A CSV table of whole numbers read by column name: the header line names the columns, and each later row that
// has every asked column gives its numbers in the order asked.
enum class TableRead { Read, NoFile, NoColumn };
// Column positions come from the header before any row is read, so the order of columns in the
// file does not matter, and NoColumn means that the callback has not run. At least one name must
// be asked, because the largest position is taken below.
TableRead readNumberColumns(const fs::path& file, std::initializer_list<const char*> names,
                            const std::function<void(const std::vector<int>& row)>& each) {
  std::ifstream in(file);
  if (!in) return TableRead::NoFile;
  std::string line;
  // An empty file leaves the line empty, finds no names and ends as NoColumn.
  std::getline(in, line);
  const auto header = splitCsv(line);
  std::vector<std::size_t> columns;
  for (const char* name : names) {
    auto it = std::find(header.begin(), header.end(), name);
    if (it == header.end()) return TableRead::NoColumn;
    columns.push_back(static_cast<std::size_t>(it - header.begin()));
  }
  // A row must reach the rightmost asked column: with positions 0, 3 and 5 it needs six cells, and
  // shorter rows, blank lines among them, are skipped silently.
  const std::size_t last = *std::max_element(columns.begin(), columns.end());
  // One buffer serves every row, so a callback has to copy the numbers it wants to keep.
  std::vector<int> row(columns.size());
  while (std::getline(in, line)) {
    auto cells = splitCsv(line);
    if (cells.size() <= last) continue;
    // atoi turns an empty or wordy cell into 0 instead of failing, so callers see such cells as 0.
    for (std::size_t i = 0; i < columns.size(); ++i) row[i] = std::atoi(cells[columns[i]].c_str());
    each(row);
  }
  return TableRead::Read;
}

// The swipes of the stage focus lessons: rows with a hand, from its start cell to its end cell.
std::vector<ScriptedSwap> readScriptedSwaps(const fs::path& file) {
  std::vector<ScriptedSwap> swaps;
  readNumberColumns(
      file,
      {"stage", "use_hand", "hand_start_mappos_x", "hand_start_mappos_y", "hand_end_mappos_x", "hand_end_mappos_y"},
      [&](const std::vector<int>& r) {
        // The numbers arrive in the order of the names above: r[0] is the stage, r[1] the hand
        // mark, then start x and y, then end x and y.
        if (r[1] != 0) swaps.push_back({r[0], {r[2], r[3]}, {r[4], r[5]}});
      });
  return swaps;
}

// The steps a lesson could never leave: a swipe whose step points at the missions or ends on any release takes no
// swap, and a step without a swipe or a tap ends only on any release (shape types 1 and 2).
std::vector<std::string> unendingLessonSteps(const fs::path& file) {
  std::vector<std::string> errors;
  const TableRead read =
      readNumberColumns(file, {"stage", "step", "shape_type", "hand_action"}, [&](const std::vector<int>& r) {
        // Hand action 1 is a swipe and 2 is a tap; other values count as a step without either.
        const int stage = r[0], step = r[1], shape = r[2], kind = r[3];
        const bool anyRelease = shape == 1 || shape == 2;
        if (kind == 1 && anyRelease)
          errors.push_back(fmt::format("{}: stage {} step {} shows a swipe with shape type {}, which takes no swap",
                                       kLessonScripts, stage, step, shape));
        if (kind != 1 && kind != 2 && !anyRelease)
          errors.push_back(fmt::format("{}: stage {} step {} has neither a swipe nor a tap and no touch ends it",
                                       kLessonScripts, stage, step));
      });
  // A missing file falls through and gives an empty list, while a missing column is reported.
  if (read == TableRead::NoColumn) return {fmt::format("{}: a column is missing", kLessonScripts)};
  return errors;
}

// Counts are dropped and the types sorted, so two rows compare equal whatever the order or
// amounts: 1:20,3:5 and 3:9,1:4 both give {1, 3}. A type listed twice stays twice.
std::vector<int> missionSet(const StageRow& row) {
  std::vector<int> types;
  for (const auto& m : row.missions) types.push_back(m.type);
  std::sort(types.begin(), types.end());
  return types;
}

// The result is raw bytes held in a string. It may contain zero bytes, so it has to be handled by
// its size and written in binary mode.
std::string encrypt(const std::string& plain) {
  auto bytes = dorvy::QZWXMLEncryptHelper::_instance.encodeAES(
      std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()));
  return std::string(bytes.begin(), bytes.end());
}

// Returns true only when the file was written. A file that cannot be opened for reading counts as
// changed.
bool writeIfChanged(const fs::path& file, const std::string& bytes) {
  {
    // The inner block closes this stream before the same path is opened again for truncation.
    std::ifstream in(file, std::ios::binary);
    if (in) {
      std::ostringstream s;
      s << in.rdbuf();
      if (s.str() == bytes) return false;
    }
  }
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state, so it is caught here as well.
  if (!out) throw SourceError(file.generic_string(), 0, "cannot be written");
  return true;
}

}  // namespace

// Looks up the drawing by stage number but hands it on only for a row marked as drawn; otherwise
// buildStage gets a null pointer, even if a drawing with that number exists. The pointer leads
// into set.drawn, so the set must outlive the call.
BuiltStage buildRow(const StageSet& set, const StageRow& row) {
  auto it = set.drawn.find(row.stage);
  return buildStage(row, row.drawn() && it != set.drawn.end() ? &it->second : nullptr);
}

// Rows and drawings are both stored in the set before anything is built, because buildRow looks
// the drawing up there. The check loop runs first, so a drawn row without a drawing stops the load
// with its table line instead of reaching buildStage as a null pointer.
StageSet loadStageSet(const fs::path& contentDir) {
  StageSet set;
  const fs::path table = contentDir / kTable, drawings = contentDir / kDrawings;
  set.rows = readStageTable(readText(table), table.generic_string());
  set.drawn = readDrawnStages(readText(drawings), drawings.generic_string());
  for (const auto& row : set.rows) {
    if (row.drawn() && !set.drawn.count(row.stage))
      throw SourceError(table.generic_string(), row.line,
                        fmt::format("stage {} is drawn but has no drawing", row.stage));
    for (const auto& m : row.mechanics)
      if (!knownMechanic(mechanicName(m)))
        throw SourceError(table.generic_string(), row.line, fmt::format("unknown mechanic \"{}\"", m));
  }
  set.stages.reserve(set.rows.size());
  // Building in row order keeps the two vectors parallel; reordering or skipping here would pair
  // rows with the wrong stages in validateStageSet.
  for (const auto& row : set.rows) set.stages.push_back(buildRow(set, row));
  const fs::path tutorials = contentDir / kTutorials;
  for (auto& source : readTutorialLevels(readText(tutorials), tutorials.generic_string())) {
    // Built before the source is moved into the set, since the move may empty it.
    BuiltStage built = buildTutorialLevel(source);
    set.tutorials.push_back({std::move(source), std::move(built)});
  }
  return set;
}

// Wraps the source in a made-up table row and a one-area drawing, so a demonstration goes through
// the same buildStage as a drawn stage. The source line is copied to both.
BuiltStage buildTutorialLevel(const TutorialSource& source) {
  StageRow row;
  row.stage = source.number;
  row.layout = "drawn";
  row.missions = source.missions;
  row.moves = source.moves;
  row.colours = source.colours;
  row.stars = {1000, 2000, 3000};  // a demonstration is never scored
  row.line = source.line;
  DrawnStage drawn;
  drawn.stage = source.number;
  drawn.line = source.line;
  drawn.areas.push_back(source.area);
  // The parser keeps warps beside the area, so they are joined to the copied area here, before the
  // build.
  drawn.areas.back().data.connects = source.warps;
  return buildStage(row, &drawn);
}

// The number is not padded, unlike in stageTexts: level 3 gives maps/tuto_3_mid.txt, stage 3 gives
// maps/003_mid.txt.
std::map<std::string, std::string> tutorialTexts(const TutorialLevel& level) {
  const std::string base = fmt::format("maps/tuto_{}", level.source.number);
  return {{base + "_mid.txt", dorvy::writeMidText(level.built.set)},
          {base + "_top.txt", dorvy::writeTopText(level.built.set)},
          {base + "_bot.txt", dorvy::writeBotText(level.built.set)}};
}

// Goes on after a problem so that one run lists as many as it can. The main loop walks the rows in
// stage order and carries what it has seen so far in the sets and maps; the checks on totals after
// it depend on those being complete. Needs set.stages to match set.rows index for index.
std::vector<std::string> validateStageSet(const StageSet& set, const fs::path& contentDir) {
  std::vector<std::string> errors;
  const std::string table = (contentDir / kTable).generic_string();
  // The opposite case, a drawn row without a drawing, has already stopped loadStageSet.
  for (const auto& [n, d] : set.drawn) {
    bool used = false;
    for (const auto& r : set.rows) used = used || (r.stage == n && r.drawn());
    if (!used)
      errors.push_back(fmt::format("{}:{}: stage {} is drawn but its row is not \"drawn\"",
                                   (contentDir / kDrawings).generic_string(), d.line, n));
  }
  std::set<std::string> seen;
  std::set<int> outlines;
  std::map<std::string, int> firstUse;
  std::map<int, int> firstMission;
  int hard = 0;
  std::map<int, int> outlineUsed;  // the last stage on each outline of the catalogue
  for (std::size_t i = 0; i < set.rows.size(); ++i) {
    const StageRow& row = set.rows[i];
    const BuiltStage& st = set.stages[i];
    auto at = [&](const std::string& what) {
      return fmt::format("{}:{}: stage {}: {}", table, row.line, row.stage, what);
    };
    for (const auto& e : validateStage(st)) errors.push_back(at(e));
    // No two stages alike.
    std::string key = dorvy::writeTopText(st.set) + dorvy::writeMidText(st.set) + dorvy::writeBotText(st.set);
    // insert reports false when the same joined text is already held, so the later of two equal
    // stages gets the error.
    if (!seen.insert(key).second) errors.push_back(at("the same stage as an earlier one"));
    // Drawn rows have no outline number and add nothing to the variety count, nor does the second
    // outline of a combined layout.
    if (row.outline() >= 0) outlines.insert(row.outline());
    if (const auto v = parseLayout(row.layout))
      for (int n : {v->outline, v->other}) {
        // A negative number means that the layout has no such outline.
        if (n < 0) continue;
        if (outlineUsed.count(n) && row.stage - outlineUsed[n] <= kOutlineRest)
          errors.push_back(at(fmt::format("outline {} comes back {} stages after stage {}", n,
                                          row.stage - outlineUsed[n], outlineUsed[n])));
        // Overwritten after the check, so the gap is measured from the latest use. An outline used
        // on stages 10 and 40 and again on 45 has a gap of 5, not 35.
        outlineUsed[n] = row.stage;
      }
    // No generated field like one of the stages just before (the drawn stages differ in what they hold).
    for (std::size_t j = i >= kFieldsApart - 1 ? i - (kFieldsApart - 1) : 0; j < i && !row.drawn(); ++j)
      if (set.stages[j].set.areas.front().maskLayer == st.set.areas.front().maskLayer) {
        // The window holds the kFieldsApart - 1 stages before this one, and its start is held at 0
        // because the index is unsigned. It runs from the oldest stage up, and the break leaves
        // one error a row.
        errors.push_back(at(fmt::format("the field of stage {} again", set.rows[j].stage)));
        break;
      }
    // The first row has no predecessor to compare with.
    if (i > 0) {
      const StageRow& prev = set.rows[i - 1];
      if (!row.drawn() && row.layout == prev.layout) errors.push_back(at("the same outline as the stage before"));
      if (missionSet(row) == missionSet(prev)) errors.push_back(at("the same missions as the stage before"));
      if (row.hard && prev.hard) errors.push_back(at("a hard stage right after a hard stage"));
    }
    if (row.hard) {
      ++hard;
      if (row.stage <= 20) errors.push_back(at("no stage up to 20 is hard"));
    }
    int fresh = 0;
    for (const auto& token : row.mechanics) {
      const std::string m = mechanicName(token);
      if (firstUse.count(m)) continue;
      // Recorded before the checks, so a mechanic that breaks a rule is reported on its first row
      // and not again on later ones.
      firstUse[m] = row.stage;
      ++fresh;
      if (row.lesson == 0) errors.push_back(at(fmt::format("\"{}\" first appears without a lesson", m)));
      // A structural mechanic may first appear beside others that are already known, but it still
      // counts as fresh, so two new ones on a row are reported below.
      if (row.mechanics.size() > 1 && !kStructural.count(m))
        errors.push_back(at(fmt::format("\"{}\" first appears beside others", m)));
      if (row.hard) errors.push_back(at(fmt::format("\"{}\" first appears on a hard stage", m)));
    }
    if (fresh > 1) errors.push_back(at("two mechanics appear for the first time together"));
    for (const auto& mission : row.missions) {
      if (firstMission.count(mission.type)) continue;
      firstMission[mission.type] = row.stage;
      // Missions 1 to 6 may start without a lesson. Mission 7 on a row with lesson 0, or on a hard
      // row, is reported once, at its first use.
      if (mission.type > 6 && (row.lesson == 0 || row.hard))
        errors.push_back(at(fmt::format("mission {} first appears without a lesson on an easy stage", mission.type)));
    }
  }
  for (const auto& m : mechanicTable()) {
    auto it = firstUse.find(m.name);
    // Of the area mechanics just areas2 has to be in use; areas3 and areas4 are optional.
    const bool severalAreas = std::string(m.name).starts_with("areas") && std::string(m.name) != "areas2";
    if (severalAreas) continue;
    if (it == firstUse.end() || it->second > 600)
      errors.push_back(fmt::format("{}: \"{}\" is not in use by stage 600", table, m.name));
  }
  // Applies only once the table reaches 600 rows. The count test comes before the index, so the
  // lookup does not add empty entries to the map.
  if (set.rows.size() >= 600)
    for (int t = 1; t <= 181; ++t)
      if (missionWithIcon(t) && (!firstMission.count(t) || firstMission[t] > 600))
        errors.push_back(fmt::format("{}: mission {} is not in use by stage 600", table, t));
  if (set.rows.size() >= 600 && static_cast<int>(outlines.size()) < 150)
    errors.push_back(fmt::format("{}: {} different outlines; at least 150 are wanted", table, outlines.size()));
  if (set.rows.size() >= 200) {
    // The first 20 stages may not be hard, so they are left out of the divisor. With 200 rows that
    // leaves 180: 16 hard stages give 0.089 and are reported, 17 give 0.094 and pass, 30 give
    // 0.167 and pass, 31 give 0.172 and are reported.
    const double share = static_cast<double>(hard) / static_cast<double>(set.rows.size() - 20);
    if (share < 0.09 || share > 0.17)
      errors.push_back(fmt::format("{}: {} hard stages, about one in eight is wanted", table, hard));
  }
  const std::string tutorials = (contentDir / kTutorials).generic_string();
  for (const auto& level : set.tutorials) {
    auto at = [&](const std::string& what) {
      return fmt::format("{}:{}: level {} ({}): {}", tutorials, level.source.line, level.source.number,
                         level.source.topic, what);
    };
    for (const auto& e : validateStage(level.built)) errors.push_back(at(e));
    // A demonstration plays the same board on every loop: no cell is left to a random colour.
    const dorvy::MapData& d = level.built.set.areas.front();
    // Block code 0 on a board cell means an open colour. Floor and cover characters in a drawing
    // leave that 0 too, so such cells need their colour from the "under" grid of the source.
    dorvy::forEachCell([&](dorvy::Cell c) {
      if (d.maskLayer[c.y][c.x] && d.blockLayer[c.y][c.x] == 0)
        errors.push_back(at(fmt::format("({}, {}) holds a random colour", c.x, c.y)));
    });
  }
  for (auto& e : unendingLessonSteps(contentDir / kLessonScripts)) errors.push_back(std::move(e));
  for (const auto& swap : readScriptedSwaps(contentDir / kLessonScripts)) {
    if (swap.stage < 1 || swap.stage > static_cast<int>(set.stages.size())) {
      errors.push_back(fmt::format("{}: a lesson for stage {}, which does not exist", kLessonScripts, swap.stage));
      continue;
    }
    // The table is forced to run 1, 2, 3 without gaps, so stage n sits at index n - 1. The range
    // test above has to come first.
    const BuiltStage& st = set.stages[static_cast<std::size_t>(swap.stage - 1)];
    for (const auto& e : validateScriptedSwap(st, swap)) errors.push_back(fmt::format("{}: {}", kLessonScripts, e));
    // A stage whose lesson is not 0 gets a row in TutoData.csv from packageTexts, so it must not
    // have a scripted swipe as well.
    if (st.lesson)
      errors.push_back(fmt::format("stage {} has a guide row, which would suppress its lesson", swap.stage));
  }
  return errors;
}

std::map<std::string, std::string> stageTexts(const BuiltStage& st) {
  std::map<std::string, std::string> out;
  const std::string base = fmt::format("maps/{:03d}", st.stage);
  out[base + "_mid.txt"] = dorvy::writeMidText(st.set);
  out[base + "_top.txt"] = dorvy::writeTopText(st.set);
  out[base + "_bot.txt"] = dorvy::writeBotText(st.set);
  if (st.preset) {
    dorvy::LevelSet preset;
    preset.mission = st.set.mission;
    // The mission comes from the stage, which may have several areas, while the preset fills area
    // 0 alone.
    preset.mission->areaTotal = 1;
    preset.area(0).blockLayer = *st.preset;
    out[fmt::format("maps/preset_{:03d}_top.txt", st.stage)] = dorvy::writeTopText(preset);
  }
  return out;
}

// Every stage gets a row in the move table, but only stages with a lesson get one in the guide
// table. Each stage must have its mission record, which is read without a test.
std::map<std::string, std::string> packageTexts(const StageSet& set) {
  std::map<std::string, std::string> out;
  std::string info = "Stage,ClearIndex,IsHard,MoveCount\r\n";
  std::string guide =
      "MapIndex,PlayType_1,PlayType_2,PlayType_3,Target_1_X,Target_2_X,Target_3_X,Target_1_Y,Target_2_Y,"
      "Target_3_Y,TextIndex_1,TextIndex_2,TextIndex_3\r\n";
  for (const auto& st : set.stages) {
    const auto& m = *st.set.mission;
    info += fmt::format("{},{},{},{}\r\n", st.stage, m.targetTypes.empty() ? 0 : m.targetTypes[0], st.hard ? 1 : 0,
                        m.moveCount);
    if (!st.lesson) continue;
    // A negative coordinate, meaning no cell, is written as 0.
    const int x = st.lessonCell.x < 0 ? 0 : st.lessonCell.x, y = st.lessonCell.y < 0 ? 0 : st.lessonCell.y;
    // The item step fills the first slot and the cell the second, with the next text index. Stage
    // 12 with type 51, lesson 40 and cell (3, 5) gives 12,51,1,0,0,3,0,0,5,0,40,41,0.
    if (st.lessonType >= 51)  // an item: its button, then the cell it is used on
      guide +=
          fmt::format("{},{},1,0,0,{},0,0,{},0,{},{},0\r\n", st.stage, st.lessonType, x, y, st.lesson, st.lesson + 1);
    else
      guide += fmt::format("{},{},0,0,{},0,0,{},0,0,{},0,0\r\n", st.stage, st.lessonType, x, y, st.lesson);
  }
  out["map/AllMap_MoveInfo.csv"] = info;
  out["TutoData.csv"] = guide;
  return out;
}

// Change is judged on the encrypted bytes, so an unchanged stage is skipped only while encodeAES
// gives the same bytes for the same text. Nothing is deleted, and a failed write throws with the
// earlier files already in place.
int writePackage(const StageSet& set, const fs::path& outDir) {
  int written = 0;
  for (const auto& st : set.stages)
    for (const auto& [name, text] : stageTexts(st)) written += writeIfChanged(outDir / name, encrypt(text)) ? 1 : 0;
  for (const auto& level : set.tutorials)
    for (const auto& [name, text] : tutorialTexts(level))
      written += writeIfChanged(outDir / name, encrypt(text)) ? 1 : 0;
  for (const auto& [name, text] : packageTexts(set)) written += writeIfChanged(outDir / name, text) ? 1 : 0;
  return written;
}

}  // namespace stagegen
