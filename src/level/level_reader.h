// Parsing of the decoded level texts into a LevelSet. Each stage has three files: the mid file (board shape, spawn
// points, warps and out-gates per area), the top file (missions, the stage's numbers, and the block, floor and cover
// grids per area) and the bot file (fall directions per area). Each file counts its own "Area\t" lines: the k-th
// addresses area k, which is appended when the set has fewer. Grids are eleven lines, row 10 first.
//
// Level files are trusted for their format, not for their numbers: rectangles are clipped to the board, points and
// warps off the board are dropped (with their odds), a target type without a count is dropped, and a count that
// runs past the end of the text stops there.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string_view>

#include "level/map_data.h"

namespace dorvy {

struct LevelReadRules {
  // Stage files keep the default fall direction for a value of 200 or less; tools and tutorials store every value.
  bool filterGravity = true;
  // When set, called with a title for each grid line of the top or bot file that holds fewer than nine values and
  // for each missing "[Bottom]" or "[Top]" marker line (the map tool's size check).
  std::function<void(std::string_view title)> sizeProblem;
};

inline constexpr std::string_view kSizeAreaTitle = "MapSizeCheck [Area] error";
inline constexpr std::string_view kSizeBottomTitle = "MapSizeCheck [Bottom] error";
inline constexpr std::string_view kSizeTopTitle = "MapSizeCheck [Top] error";
inline constexpr std::string_view kSizeGravityTitle = "MapSizeCheck [Gravity] error";

void readMidText(std::string_view text, LevelSet& set);
// Fills the mission record (creating it when the set has none) and the block, floor and cover grids.
void readTopText(std::string_view text, LevelSet& set, const LevelReadRules& rules = {});
void readBotText(std::string_view text, LevelSet& set, const LevelReadRules& rules = {});

// Replaces the counts of the targets that the layers decide (ice, boxes, good infection, weeds) by counts over
// every area of the set.
void recountTargets(LevelSet& set);

using PresetQueues = std::array<std::deque<int>, kMapWidth>;
// Fills the nine column queues from a preset text: the grid after its first "Area\t" line, front = row 0, zeros
// left out. A text without an area line empties the queues and returns false.
bool readPresetText(std::string_view text, PresetQueues& queues);

}  // namespace dorvy
