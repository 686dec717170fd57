/*
 * Loads level files into the holder's two sets and hands out the preset drops. Each load empties
 * its set, creates a fresh mission record, describes the files in a LevelFileRead and passes that
 * to readLevelFiles; the callbacks in it decide what a missing file or a short grid line shows.
 * Preset drops take a separate path: Parser_map_preset fills the queues, and Get_BlockFromPreset
 * drains them one column at a time.
 */
#include "level/map_parser.h"

#include <fmt/format.h>

#include <array>

#include "engine/log.h"
#include "engine/platform.h"
#include "level/level_files.h"

namespace dorvy {

namespace {
constexpr std::string_view kMissingText = "Name fail";
constexpr std::string_view kMissingTitle = "file name error";

// A level's three files, its middle, top and bottom layers: `stem` followed by the part's name.
std::array<std::string, 3> levelParts(const std::string& stem) {
  return {stem + "_mid.txt", stem + "_top.txt", stem + "_bot.txt"};
}
}  // namespace

CMapParser* CMapParser::_sm_SharedMapParser = nullptr;

CMapParser::CMapParser() {
  if (!_sm_SharedMapParser) _sm_SharedMapParser = this;
}

CMapParser::~CMapParser() {
  if (_sm_SharedMapParser == this) _sm_SharedMapParser = nullptr;
}

std::string CMapParser::stageFileName(int stageNumber, std::string_view part) {
  return fmt::format("maps/{:03d}_{}.txt", stageNumber, part);
}

void CMapParser::Delete_Data() { stage.clear(); }

bool CMapParser::Parser_map(int stageNumber) { return readStage(stageNumber, false); }

bool CMapParser::readStage(int stageNumber, bool checkSize) {
  Delete_Data();
  stage.mission.emplace();
  LevelFileRead read;
  read.names = {stageFileName(stageNumber, "mid"), stageFileName(stageNumber, "top"),
                stageFileName(stageNumber, "bot")};
  read.missing = [](LevelPart) { engine::messageBox(kMissingText, kMissingTitle); };
  if (checkSize)
    read.rules.sizeProblem = [](std::string_view title) { engine::messageBox("MapSizeCheck fail", title); };
  // A failed read returns before the recount, so target counts are replaced only from a full set
  // of layers.
  if (!readLevelFiles(stage, read)) return false;
  setting_ClearCount();
  return true;
}

void CMapParser::setting_ClearCount() { recountTargets(stage); }

bool CMapParser::Parser_map_Bugchecker(int stageNumber) { return readStage(stageNumber, true); }

bool CMapParser::Parser_map_ori(int stageNumber) {
  Delete_Data();
  stage.mission.emplace();
  LevelFileRead read;
  // Stage 7 gives map/007_mid.txt and its two companions: the plain files lie under map/, the
  // encrypted ones under maps/.
  read.names = levelParts(fmt::format("map/{:03d}", stageNumber));
  read.encrypted = false;
  // Fall directions of 200 or less are kept as written here, whereas readStage leaves the default
  // of 204 in their place.
  read.rules.filterGravity = false;
  read.missing = [stageNumber](LevelPart part) {
    // Indexed by the enum value, so the order of these names must match that of LevelPart.
    static constexpr const char* kPartNames[] = {"Mid", "Top", "Bot"};
    engine::messageBox(fmt::format("# Error Map {} Index = {}", kPartNames[static_cast<int>(part)], stageNumber),
                       kMissingTitle);
  };
  if (!readLevelFiles(stage, read)) return false;
  setting_ClearCount();
  return true;
}

bool CMapParser::Parser_map_tuto(int tutorialNumber) {
  Delete_Data_tuto();
  tutorial.mission.emplace();
  LevelFileRead read;
  read.names = levelParts(fmt::format("maps/tuto_{}", tutorialNumber));
  read.midOptional = true;
  read.rules.filterGravity = false;
  read.missing = [this](LevelPart part) {
    if (part == LevelPart::Mid) {
      // Takes back the record emplaced above, since an empty one is the mark that no tutorial is
      // loaded.
      tutorial.mission.reset();  // no tutorial: silent, nothing loaded
    } else {
      engine::messageBox(kMissingText, kMissingTitle);
    }
  };
  // A tutorial keeps the target counts its top file gives: no recount.
  return readLevelFiles(tutorial, read);
}

void CMapParser::Delete_Data_tuto() { tutorial.clear(); }

void CMapParser::Parser_map_preset(int stageNumber) {
  const std::string name = fmt::format("maps/preset_{:03d}_top.txt", stageNumber);
  const std::optional<std::string> text = readLevelFileText(name, true, false);
  if (!text) {
    // Without this, drops left over from an earlier stage would still be handed out.
    for (auto& q : presetQueues) q.clear();
    return;
  }
  if (!readPresetText(*text, presetQueues)) engine::log("preset file {} has no area grid", name);
}

bool CMapParser::Is_PresetDequeEmpty(int column) const {
  // The range test has to come first, as it keeps a bad column from indexing the array. Such a
  // column counts as empty, which makes Get_BlockFromPreset return 0 for it.
  return column < 0 || column >= kMapWidth || presetQueues[column].empty();
}

int CMapParser::Get_BlockFromPreset(int column) {
  if (Is_PresetDequeEmpty(column)) return 0;
  const int code = presetQueues[column].front();
  presetQueues[column].pop_front();
  return code;
}

}  // namespace dorvy
