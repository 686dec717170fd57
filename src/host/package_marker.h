// What makes a folder the game's package for a host: it exists and holds the English text table, which every
// language falls back to and the title reads first. A folder without it (empty, the wrong one, an unpacking that
// failed) would start a game with every picture and text missing.
#pragma once

#include <filesystem>
#include <system_error>

namespace dorvy::host {

inline constexpr const char* kPackageMarker = "Language_en.csv";

inline bool holdsPackage(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_directory(dir, ec) && std::filesystem::is_regular_file(dir / kPackageMarker, ec);
}

}  // namespace dorvy::host
