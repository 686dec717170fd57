// The whole stage set: reads content/stages/ (and the lesson scripts of content/data/tutorial_info.csv), builds
// and checks every stage, checks the set as a whole (variety, the hard-stage rhythm, when each mechanic first
// appears) and writes the package files: maps/NNN_{mid,top,bot}.txt, maps/preset_NNN_top.txt,
// map/AllMap_MoveInfo.csv and TutoData.csv. The block tutorial's demonstration levels (stages/tutorials.txt) are
// built and checked with the same rules and written as maps/tuto_N_{mid,top,bot}.txt.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "generator.h"
#include "stage_source.h"

namespace stagegen {

// A demonstration level: its source and what it builds to.
struct TutorialLevel {
  TutorialSource source;
  BuiltStage built;
};

struct StageSet {
  std::vector<StageRow> rows;
  std::map<int, DrawnStage> drawn;
  std::vector<BuiltStage> stages;  // stages[i] is rows[i]
  std::vector<TutorialLevel> tutorials;
};

// A demonstration level built as a drawn stage of its own: spawn points, exits and the mission record.
BuiltStage buildTutorialLevel(const TutorialSource& source);
std::map<std::string, std::string> tutorialTexts(const TutorialLevel& level);

// Reads the sources and builds every stage. Throws SourceError on a bad source.
StageSet loadStageSet(const std::filesystem::path& contentDir);
BuiltStage buildRow(const StageSet& set, const StageRow& row);

// Every problem of the set, "stage N: ..." or "file:line: ..."; empty when all is sound.
std::vector<std::string> validateStageSet(const StageSet& set, const std::filesystem::path& contentDir);

// The plain texts of the package files, by package path.
std::map<std::string, std::string> packageTexts(const StageSet& set);
std::map<std::string, std::string> stageTexts(const BuiltStage& stage);

// Writes the files (encrypting the level files), leaving files whose bytes are unchanged alone. Returns the
// number written.
int writePackage(const StageSet& set, const std::filesystem::path& outDir);

}  // namespace stagegen
