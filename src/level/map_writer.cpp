// The map tool's writers: the stage set as plain level files, which the packer then encrypts.
#include <fmt/format.h>

#include <system_error>

#include "engine/files.h"
#include "engine/log.h"
#include "level/level_writer.h"
#include "level/map_parser.h"

namespace dorvy {
namespace {

// The level files a tool writes: written beside and renamed over the old file, so a failed write keeps it.
bool writeToolFile(const std::filesystem::path& path, std::string_view text) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (engine::writeFileAtomic(path, text)) return true;
  engine::log("map tool: could not write {}", path.string());
  return false;
}

}  // namespace

bool CMapParser::saveStage(const std::filesystem::path& root, std::string_view nameFormat, int stageNumber,
                           bool lowerKinds, bool writeOdds, int rows) {
  setting_ClearCount();
  if (!stage.mission) stage.mission.emplace();
  // Seven or more colours are not played: such a stage is written with five.
  if (lowerKinds && stage.mission->blockKindCount >= 7) stage.mission->blockKindCount = 5;
  const LevelWriteOptions options{rows, writeOdds};
  const std::string texts[] = {writeTopText(stage, options), writeMidText(stage, options),
                               writeBotText(stage, options)};
  static constexpr std::string_view kParts[] = {"top", "mid", "bot"};
  bool ok = true;
  for (int i = 0; i < 3; ++i) {
    const std::string name = fmt::format(fmt::runtime(nameFormat), stageNumber, kParts[i]);
    ok = writeToolFile(root / name, texts[i]) && ok;
  }
  return ok;
}

bool CMapParser::Save_map(int stageNumber) {
  return saveStage(resourceRoot, "map/{:03d}_{}.txt", stageNumber, true, true, kMapHeight);
}

bool CMapParser::Save_map_9x9(int stageNumber) {
  return saveStage(resourceRoot, "map/{:03d}_{}.txt", stageNumber, true, true, 9);
}

bool CMapParser::Save_map_Rename(int stageNumber) {
  return saveStage(workDir, "mapchange2/{:03d}_{}.txt", stageNumber, false, false, kMapHeight);
}

bool CMapParser::Save_PresetMap(int stageNumber) {
  return saveStage(resourceRoot, "map/preset_{:03d}_{}.txt", stageNumber, false, true, kMapHeight);
}

}  // namespace dorvy
