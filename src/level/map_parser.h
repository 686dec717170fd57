// CMapParser: the one holder of level data for the whole run. It keeps the stage being played (its areas and its
// mission record), the nine preset drop queues, a separate set for the tutorial board, and the map tool's
// renumbering lists. The readers fill it from the package's encrypted level files; the map tool's writers and jobs
// turn it back into plain level files. Users read the records directly from the shared holder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "level/level_reader.h"
#include "level/map_data.h"

namespace dorvy {

class CMapParser {
 public:
  // The first holder built; later ones do not replace it. Cleared when that holder goes.
  static CMapParser* _sm_SharedMapParser;

  CMapParser();
  ~CMapParser();
  CMapParser(const CMapParser&) = delete;
  CMapParser& operator=(const CMapParser&) = delete;

  // The stage being played. stage.mission is empty until the first stage read and set after it.
  LevelSet stage;
  // The tutorial board's level data; its mission record is empty while no tutorial is loaded.
  LevelSet tutorial;
  // Predetermined drops per board column, front first.
  PresetQueues presetQueues;
  // The map tool's renumbering lists, source and target stage numbers pairwise.
  std::vector<int> reIndexSources;
  std::vector<int> reIndexTargets;
  // Where the map tool's writers put "map/..." files (its resource folder) and where the renumbering output and
  // job tables go. Empty means the working directory.
  std::filesystem::path resourceRoot;
  std::filesystem::path workDir;

  // The stage's level files: "maps/%03d_mid.txt", "_top.txt" and "_bot.txt", encrypted.
  static std::string stageFileName(int stage, std::string_view part);

  // Frees the stage set: no areas and no mission record.
  void Delete_Data();
  // Replaces the stage set by the stage's level files. A missing file shows "Name fail" ("file name error") and
  // returns false: the stage cannot be played and nothing of it should be used. True when all three were read.
  [[nodiscard]] bool Parser_map(int stageNumber);
  // The target recount on the stage set (ice, boxes, good infection and weeds counted from the layers).
  void setting_ClearCount();

  // Preset drops of a stage ("maps/preset_%03d_top.txt"): fills the queues, or empties them when there is none.
  void Parser_map_preset(int stageNumber);
  bool Is_PresetDequeEmpty(int column) const;
  // Takes the next preset drop of a column; 0 when the column has none.
  int Get_BlockFromPreset(int column);

  // Map-tool writers: the stage set as plain level files. Each runs the target recount first and returns false
  // (and logs) when a file could not be written; files are replaced safely, never deleted first.
  bool Save_map(int stageNumber);
  bool Save_map_9x9(int stageNumber);
  bool Save_map_Rename(int stageNumber);
  bool Save_PresetMap(int stageNumber);

  // Map-tool readers: the plain files under "map/" (true when all three were found), and the stage reader with
  // message boxes for short grid lines and missing markers.
  bool Parser_map_ori(int stageNumber);
  [[nodiscard]] bool Parser_map_Bugchecker(int stageNumber);

  // The tutorial board's level files ("maps/tuto_%d_*.txt"). A missing mid file leaves the tutorial set empty
  // without a message; a missing top or bot file shows "Name fail". True when all three were read.
  bool Parser_map_tuto(int tutorialNumber);
  void Delete_Data_tuto();

  // Map-tool batch jobs. Each returns false when something could not be read or written.
  bool getMapClearInfo_WriteFile(int firstStage = 1, int lastStage = 2100);
  bool Read_ReIndex();
  bool map_change();
  void setting_init_mapInfos();
  bool add_MapSubPage();
  bool MapNameChange_AllMap_ChangeIndex_Data();
  bool MapInfoChange_MoveCount();

 private:
  // Reads a stage's three files; with `checkSize` each short grid line and missing marker line is reported.
  bool readStage(int stageNumber, bool checkSize);
  bool saveStage(const std::filesystem::path& root, std::string_view nameFormat, int stageNumber, bool lowerKinds,
                 bool writeOdds, int rows);
};

}  // namespace dorvy
