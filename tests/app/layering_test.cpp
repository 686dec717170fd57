// Includes point down: the engine knows no game, the core and the level files know only the engine and each
// other, and the board knows nothing above it. The board reaches the HUD, the windows, the effects and the game
// manager through its host alone. This test reads every source's includes and names each one that points up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace dorvy {
namespace {

namespace fs = std::filesystem;

// The folders below src/ that each layer may include from.
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"engine", {"engine"}},
    {"core", {"engine", "core"}},
    {"level", {"engine", "core", "level"}},
    {"board", {"engine", "core", "level", "board"}},
};

TEST(Layering, IncludesPointDown) {
  const fs::path sources = DORVY_SOURCE_DIR "/src";
  const std::regex include(R"re(^\s*#\s*include\s+"([A-Za-z0-9_]+)/)re");
  std::map<std::string, int> read;  // layer -> includes read
  for (const auto& [layer, allowed] : kMayInclude) {
    for (const auto& e : fs::recursive_directory_iterator(sources / layer)) {
      if (!e.is_regular_file() || (e.path().extension() != ".cpp" && e.path().extension() != ".h")) continue;
      std::ifstream in(e.path());
      std::string line;
      std::smatch m;
      for (int number = 1; std::getline(in, line); ++number) {
        if (!std::regex_search(line, m, include)) continue;
        ++read[layer];
        if (!allowed.count(m[1]))
          ADD_FAILURE() << fs::relative(e.path(), sources).generic_string() << ":" << number << " includes from "
                        << m[1] << "/, above " << layer << "/";
      }
    }
  }
  // Each layer's scan must have found its own includes, or it was looking in the wrong place.
  for (const auto& [layer, allowed] : kMayInclude) EXPECT_GT(read[layer], 10) << layer;
}

}  // namespace
}  // namespace dorvy
