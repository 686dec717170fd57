// Helpers for the level tests: level texts built line by line, a temporary package folder that the engine's file
// search sees, captured message boxes and log lines, and a small two-area stage.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/level_cipher.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/temp_dir.h"
#include "level/map_data.h"

namespace dorvy::test {

// Lines joined with CR LF, each ended by it.
inline std::string crlf(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

// Eleven grid lines, row 10 first, each value followed by a tab.
inline std::string grid(const std::function<int(int x, int y)>& value) {
  std::string out;
  for (int y = kMapHeight - 1; y >= 0; --y) {
    for (int x = 0; x < kMapWidth; ++x) out += std::to_string(value(x, y)) + "\t";
    out += "\r\n";
  }
  return out;
}

inline std::string constGrid(int v) {
  return grid([v](int, int) { return v; });
}

// A package folder searched by engine::Files for the length of a test.
class LevelPackage {
 public:
  LevelPackage() { engine::Files::get().setSearchPaths({dir_.path()}); }
  ~LevelPackage() { engine::Files::get().setSearchPaths({}); }
  LevelPackage(const LevelPackage&) = delete;
  LevelPackage& operator=(const LevelPackage&) = delete;

  const std::filesystem::path& root() const { return dir_.path(); }
  // Stores a file, encrypted as the package's level files are unless plain.
  void put(const std::string& name, std::string_view text, bool plain = false) const {
    const auto path = dir_ / name;
    std::filesystem::create_directories(path.parent_path());
    if (plain) {
      engine::writeFileAtomic(path, text);
      return;
    }
    const auto image =
        QZWXMLEncryptHelper::_instance.encodeBuffer({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    engine::writeFileAtomic(path, std::string(image.begin(), image.end()));
  }
  // Encrypts a plain file of the folder into another name.
  void encryptInto(const std::string& plainName, const std::string& name) const {
    put(name, engine::readWholeFile(dir_ / plainName).value_or(""));
  }

 private:
  engine::TempDir dir_;
};

// Records message boxes and log lines while alive.
class Capture {
 public:
  Capture() {
    engine::installPlatformHooks({[this](std::string_view text, std::string_view title) {
                                    boxes.emplace_back(std::string(text), std::string(title));
                                  },
                                  nullptr});
    engine::setLogSink([this](std::string_view line) { logs.emplace_back(line); });
    engine::clearMissingAssets();
  }
  ~Capture() {
    engine::installPlatformHooks({});
    engine::setLogSink(nullptr);
  }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  std::vector<std::string> logsWith(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& l : logs) {
      if (l.starts_with(prefix)) out.push_back(l);
    }
    return out;
  }
  std::vector<std::string> boxTitles() const {
    std::vector<std::string> out;
    for (const auto& b : boxes) out.push_back(b.second);
    return out;
  }

  std::vector<std::pair<std::string, std::string>> boxes;  // text, title
  std::vector<std::string> logs;
};

// A two-area stage that uses every kind of record: masks of two shapes, spawn points with and without odds, a warp
// between the areas, out-gates, ice, boxes, covers and sideways gravity.
inline LevelSet sampleStage() {
  LevelSet set;
  MapDataLight& m = set.mission.emplace();
  m.targetTypes = {20, 100, 1};
  m.targetCounts = {99, 99, 30};
  m.blockKindCount = 6;
  m.moveCount = 25;
  m.rankScore1 = 1000;
  m.rankScore2 = 2000;
  m.rankScore3 = 3500;
  m.areaTotal = 2;
  m.balloonPercent = 3;
  m.coinPercent = 4;

  MapData& a = set.area(0);
  for (int y = 0; y < kMapHeight; ++y) {
    for (int x = 0; x < kMapWidth; ++x) {
      a.maskLayer[y][x] = (y <= 4 || (x >= 3 && x <= 5)) ? 1 : 0;
      a.blockLayer[y][x] = static_cast<std::uint8_t>(a.maskLayer[y][x] ? 1 + (x + y) % 5 : 0);
    }
  }
  a.blockLayer[2][2] = 100;
  a.bottomLayer[0][0] = 20;
  a.bottomLayer[0][1] = 22;
  a.topLayer[3][4] = 51;
  a.gravityLayer[1][0] = 201;
  a.gravityLayer[1][8] = 202;
  a.createPoints = {{3, 10}, {4, 10}, {5, 10}};
  a.createOdds = {{{1, 50}, {2, 30}}, {}, {{7, 5}}};
  a.connects = {{0, 4, 0, 1, 4, 10}};
  a.boxes = {{6, 0}};

  MapData& b = set.area(1);
  for (int y = 0; y < kMapHeight; ++y) {
    for (int x = 0; x < kMapWidth; ++x) b.maskLayer[y][x] = ((x + y) % 3 != 0) ? 1 : 0;
  }
  b.bottomLayer[5][5] = 21;
  b.blockLayer[6][6] = 100;
  b.gravityLayer[10][3] = 203;
  b.createPoints = {{1, 9}};
  b.createOdds = {{{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}}};
  return set;
}

}  // namespace dorvy::test
