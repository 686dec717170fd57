// The records of a stage's level data: one MapData per board area (five cell layers, spawn points, out-gates,
// warps and spawn odds) and one MapDataLight for the stage's missions and numbers. The board has 9 columns and 11
// rows; cell (x, y) has column x from 0 and row y from 0 at the bottom, and layers are indexed [y][x].
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/types.h"

namespace dorvy {

inline constexpr int kMapWidth = 9;
inline constexpr int kMapHeight = 11;
inline constexpr std::uint8_t kGravityDown = 204;  // the fall direction of a cell the level does not set

using MapLayer = std::array<std::array<std::uint8_t, kMapWidth>, kMapHeight>;

constexpr bool isOnBoard(int x, int y) { return x >= 0 && x < kMapWidth && y >= 0 && y < kMapHeight; }

// A warp: blocks falling into the entry cell of one area come out at the exit cell, possibly in another area.
struct MapConnect {
  int startArea = 0;
  int startX = 0;
  int startY = 0;
  int endArea = 0;
  int endX = 0;
  int endY = 0;
  bool operator==(const MapConnect&) const = default;
};

// One board area.
struct MapData {
  MapLayer blockLayer{};    // block code of each cell
  MapLayer topLayer{};      // cover code
  MapLayer bottomLayer{};   // floor code: ice, infection, hidden tiles, weeds
  MapLayer gravityLayer{};  // fall direction: 201 toward x-1, 202 toward x+1, 203 toward y+1, 204 toward y-1
  MapLayer maskLayer{};     // 1 where the cell belongs to the board
  std::vector<engine::Vec2> createPoints;  // cells where new blocks enter (x = column, y = row)
  std::vector<engine::Vec2> boxes;         // out-gates: a drop item standing on one leaves the board
  std::vector<MapConnect> connects;
  std::vector<std::map<int, int>> createOdds;  // per create point: block kind -> weight

  MapData() {
    for (auto& row : gravityLayer) row.fill(kGravityDown);
  }
  bool operator==(const MapData&) const = default;
};

// The stage's missions and numbers.
struct MapDataLight {
  int mapNumber = 0;              // the number the map tool gave a new map
  std::vector<int> targetTypes;   // mission target types; 0 or less marks an empty slot
  std::vector<int> targetCounts;  // the count wanted for the type at the same position
  int blockKindCount = 0;         // block colours in play
  int moveCount = 0;              // move limit
  int rankScore1 = 0;             // score for the first star
  int rankScore2 = 0;
  int rankScore3 = 0;
  int areaTotal = 1;       // areas played one after the other
  int balloonPercent = 0;  // chance that the refill makes a balloon instead
  int coinPercent = 0;     // chance that the refill makes a coin instead
  bool operator==(const MapDataLight&) const = default;
};

// The areas and mission record of one stage (or of a tutorial). The mission record is empty until a read starts.
struct LevelSet {
  std::vector<MapData> areas;
  std::optional<MapDataLight> mission;

  // The area that the k-th area line of a file addresses, appended when the list is shorter.
  MapData& area(std::size_t k) {
    while (areas.size() <= k) areas.emplace_back();
    return areas[k];
  }
  void clear() {
    areas.clear();
    mission.reset();
  }
  bool operator==(const LevelSet&) const = default;
};

}  // namespace dorvy
