// Invariants that the fuzz targets demand of what the level readers build; a broken one aborts the run.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "level/level_reader.h"
#include "level/map_data.h"

namespace dorvy::fuzz {

inline void require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

inline void checkSet(const LevelSet& set) {
  for (const MapData& a : set.areas) {
    require(a.createPoints.size() == a.createOdds.size(), "create points and odds stay aligned");
    for (const auto& p : a.createPoints)
      require(isOnBoard(static_cast<int>(p.x), static_cast<int>(p.y)), "point on board");
    for (const auto& p : a.boxes) require(isOnBoard(static_cast<int>(p.x), static_cast<int>(p.y)), "box on board");
    for (const auto& c : a.connects) {
      require(isOnBoard(c.startX, c.startY) && isOnBoard(c.endX, c.endY), "warp cells on board");
    }
    for (const auto& odds : a.createOdds) require(odds.size() <= 5, "at most five odds pairs");
    for (const auto& row : a.maskLayer) {
      for (auto v : row) require(v <= 1, "mask is 0 or 1");
    }
  }
  if (set.mission) {
    require(set.mission->targetTypes.size() == set.mission->targetCounts.size(), "targets come in pairs");
  }
}

// Splits an input into up to three texts at the bytes 0x01, for the mid, top and bot files.
struct ThreeTexts {
  std::string_view part[3];
};

inline ThreeTexts splitThree(std::string_view in) {
  ThreeTexts t;
  for (int i = 0; i < 3; ++i) {
    const std::size_t cut = i < 2 ? in.find('\x01') : std::string_view::npos;
    t.part[i] = in.substr(0, cut);
    if (cut == std::string_view::npos) break;
    in.remove_prefix(cut + 1);
  }
  return t;
}

}  // namespace dorvy::fuzz
