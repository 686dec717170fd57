// Reading a stage's three level files (mid, top, bot) from the package into a LevelSet, shared by the stage,
// tutorial and map-tool readers.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "level/level_reader.h"

namespace dorvy {

enum class LevelPart { Mid = 0, Top = 1, Bot = 2 };

struct LevelFileRead {
  std::array<std::string, 3> names;  // mid, top, bot
  bool encrypted = true;             // package files are; the map tool's own files are plain
  bool midOptional = false;          // a missing optional file is not reported as a missing asset
  LevelReadRules rules;
  // Called when a file is missing; the read then stops.
  std::function<void(LevelPart)> missing;
};

// The text of a package level file, decoded when encrypted, up to its first zero byte; empty when the file was
// found but could not be read. Nullopt when it is missing (reported as a missing asset when required).
std::optional<std::string> readLevelFileText(std::string_view name, bool encrypted, bool required);

// Reads the three files in order into the set, logging each name first. Stops at the first missing file and
// returns false then; true when all three were read.
bool readLevelFiles(LevelSet& set, const LevelFileRead& read);

}  // namespace dorvy
