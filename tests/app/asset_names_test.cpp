// Every picture, sheet, particle file, sound, font and table that the game's code names by a literal must be in the
// built package: a loose file at that path, or a frame of one of its sheets. Names put together at run time are
// checked where they are used (the playtest fails on any missing asset). Skipped when the package has not been built.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/plist.h"

namespace dorvy {
namespace {

namespace fs = std::filesystem;

// Game code only: the engine's comments show made-up names, and the map tool's batch jobs read working files.
bool scanned(const fs::path& relative) {
  const std::string s = relative.generic_string();
  return s.rfind("engine/", 0) != 0 && s != "level/map_tool_jobs.cpp";
}

// A literal that starts a concatenation (`"x_" + n + ".png"`) or ends one (`stem + "1.png"`) is part of a name.
bool partOfAName(const std::string& line, std::size_t begin, std::size_t end) {
  std::size_t before = line.find_last_not_of(' ', begin == 0 ? 0 : begin - 1);
  if (begin > 0 && before != std::string::npos && line[before] == '+') return true;
  std::size_t after = line.find_first_not_of(' ', end);
  return after != std::string::npos && line[after] == '+';
}

TEST(AssetNames, EveryNameInTheCodeIsInThePackage) {
  const char* package = std::getenv("DORVY_PACKAGE");
  if (!package || !fs::is_directory(package)) GTEST_SKIP() << "no built package";
  const fs::path root = package;

  std::set<std::string> files, frames;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    const std::string relative = fs::relative(e.path(), root).generic_string();
    files.insert(relative);
    if (e.path().extension() != ".plist") continue;
    std::ifstream in(e.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    if (auto map = engine::parsePlist(text)) {
      if (auto it = map->find("frames"); it != map->end())
        if (const engine::ValueMap* sheet = it->second.asMap())
          for (const auto& [name, frame] : *sheet) frames.insert(name);
    }
  }
  ASSERT_FALSE(frames.empty()) << "the package has no sheets";

  const std::regex literal(R"re("([A-Za-z0-9_./-]+\.(png|plist|ogg|json|fnt|ttf|otf|csv))")re");
  std::map<std::string, std::string> missing;  // name -> first place
  int names = 0;
  const fs::path sources = DORVY_SOURCE_DIR "/src";
  for (const auto& e : fs::recursive_directory_iterator(sources)) {
    const fs::path relative = fs::relative(e.path(), sources);
    if (!e.is_regular_file() || !scanned(relative)) continue;
    if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
    std::ifstream in(e.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      for (std::sregex_iterator m(line.begin(), line.end(), literal), end; m != end; ++m) {
        const auto begin = static_cast<std::size_t>(m->position(0));
        if (partOfAName(line, begin, begin + static_cast<std::size_t>(m->length(0)))) continue;
        const std::string name = (*m)[1];
        ++names;
        if (files.count(name) || frames.count(name)) continue;
        missing.emplace(name, relative.generic_string() + ":" + std::to_string(number));
      }
    }
  }
  EXPECT_GT(names, 500) << "the scan found too few names to be looking at the game's code";
  for (const auto& [name, where] : missing) ADD_FAILURE() << where << " names " << name << ", which the package lacks";
}

}  // namespace
}  // namespace dorvy
