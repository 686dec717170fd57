/*
 * Parses the tab-separated level texts into a LevelSet, line by line. The mid text gives each area
 * its mask, creation points, connections and boxes, the top text the mission and the block, bottom
 * and top layers, and the bot text the gravity layer. Areas are matched across the texts by the
 * order of their "Area" lines, since each reader counts from zero. A text that ends early stops
 * its reader and leaves what was read so far. Recounting the targets needs the layers filled
 * first.
 */
#include "level/level_reader.h"

#include <algorithm>

#include "level/level_text.h"

namespace dorvy {
namespace {

constexpr int kMaxOddsPairs = 5;

// The count that follows a section header word and its tab at the start of the line.
int headerCount(std::string_view line, std::string_view word) {
  // "Area_Mask_Total" has 15 characters, so the count is read from position 16. The min keeps
  // substr from throwing when the line ends at the word.
  return parseLevelInt(line.substr(std::min(line.size(), word.size() + 1)));
}

// Marks a rectangle with both corners included, clamped to the board: rows -2 to 3 mark rows 0 to
// 3. If the first row or column lies past the last, nothing is marked.
void readMaskLine(std::string_view line, MapData& area) {
  LineTokens t(line);
  t.next();  // the rectangle's index
  const int firstRow = std::max(t.next(), 0);
  const int firstCol = std::max(t.next(), 0);
  const int lastRow = std::min(t.next(), kMapHeight - 1);
  const int lastCol = std::min(t.next(), kMapWidth - 1);
  for (int y = firstRow; y <= lastRow; ++y) {
    for (int x = firstCol; x <= lastCol; ++x) area.maskLayer[y][x] = 1;
  }
}

// createPoints and createOdds run in parallel, so a point off the board must add to neither. The
// file gives row before column, while the stored point is (column, row).
void readCreateLine(std::string_view line, MapData& area) {
  LineTokens t(line);
  t.next();
  const int row = t.next();
  const int col = t.next();
  std::map<int, int> odds;
  // A pair is read while a tab is left: a lone kind at the end of the line has no weight and is ignored.
  for (int pair = 0; pair < kMaxOddsPairs && t.hasTab(); ++pair) {
    const int kind = t.next();
    const int weight = t.next();
    odds.emplace(kind, weight);  // the first weight of a kind wins
  }
  if (!isOnBoard(col, row)) return;
  area.createPoints.emplace_back(static_cast<float>(col), static_cast<float>(row));
  area.createOdds.push_back(std::move(odds));
}

void readConnectLine(std::string_view line, MapData& area) {
  LineTokens t(line);
  t.next();
  MapConnect c;
  c.startArea = t.next();
  c.startY = t.next();
  c.startX = t.next();
  c.endArea = t.next();
  c.endY = t.next();
  c.endX = t.next();
  // Both ends must be on the board or the whole connection is dropped; the area numbers are stored
  // unchecked.
  if (isOnBoard(c.startX, c.startY) && isOnBoard(c.endX, c.endY)) area.connects.push_back(c);
}

void readBoxLine(std::string_view line, MapData& area) {
  LineTokens t(line);
  t.next();
  const int row = t.next();
  const int col = t.next();
  if (isOnBoard(col, row)) area.boxes.emplace_back(static_cast<float>(col), static_cast<float>(row));
}

struct MidSection {
  std::string_view header;
  void (*readLine)(std::string_view, MapData&);
};

// The order matters: readMidText tests one line per section in this order, and a header out of its
// place is not tried against another section.
constexpr MidSection kMidSections[] = {
    {"Area_Mask_Total", readMaskLine},
    {"Area_Block_Create_Total", readCreateLine},
    {"Area_Block_Connect_Total", readConnectLine},
    {"Area_Block_Box_Total", readBoxLine},
};

// Reads eleven grid lines, row 10 first, into a layer. A value goes in when keep(value) says so, as its low eight
// bits; columns past the line's last value keep what they held.
template <class Keep>
void readGrid(LevelText& text, MapLayer& layer, const LevelReadRules& rules, std::string_view title, Keep keep) {
  for (int y = kMapHeight - 1; y >= 0; --y) {
    text.next();
    const std::vector<int> values = lineValues(text.line());
    const std::size_t n = std::min<std::size_t>(values.size(), kMapWidth);
    for (std::size_t x = 0; x < n; ++x) {
      if (keep(values[x])) layer[y][x] = static_cast<std::uint8_t>(values[x]);
    }
    if (rules.sizeProblem && values.size() < kMapWidth) rules.sizeProblem(title);
  }
}

void readGrid(LevelText& text, MapLayer& layer, const LevelReadRules& rules, std::string_view title) {
  readGrid(text, layer, rules, title, [](int) { return true; });
}

void readTargets(std::string_view line, MapDataLight& mission) {
  const std::vector<int> values = lineValues(line);
  // Values come in pairs of type and count; a type without its count is left out.
  for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
    mission.targetTypes.push_back(values[i]);
    mission.targetCounts.push_back(values[i + 1]);
  }
}

void readNumbers(std::string_view line, MapDataLight& mission) {
  LineTokens t(line);
  mission.blockKindCount = t.next();
  mission.moveCount = t.next();
  mission.rankScore1 = t.next();
  mission.rankScore2 = t.next();
  mission.rankScore3 = t.next();
  const std::vector<int> values = lineValues(line);
  // The last two numbers are optional, so the length of the list tells whether they are there;
  // absent ones become 0.
  mission.balloonPercent = values.size() >= 6 ? values[5] : 0;
  mission.coinPercent = values.size() >= 7 ? values[6] : 0;
}

// Expects the block grid, then "[Bottom]" and its grid, then "[Top]" and its grid. A line that is
// not the expected header is used up, its layer stays as it was, and the next line is tested for
// the next header.
void readAreaGrids(LevelText& text, MapData& area, const LevelReadRules& rules) {
  readGrid(text, area.blockLayer, rules, kSizeAreaTitle);
  text.next();
  if (contains(text.line(), "[Bottom]")) {
    readGrid(text, area.bottomLayer, rules, kSizeBottomTitle);
  } else if (rules.sizeProblem) {
    rules.sizeProblem(kSizeBottomTitle);
  }
  text.next();
  if (contains(text.line(), "[Top]")) {
    readGrid(text, area.topLayer, rules, kSizeTopTitle);
  } else if (rules.sizeProblem) {
    rules.sizeProblem(kSizeTopTitle);
  }
}

// The member pointer picks the layer to count in, and a cell counts once if its code is any of
// those given.
int countCells(const std::vector<MapData>& areas, MapLayer MapData::*layer, std::initializer_list<int> codes) {
  int n = 0;
  for (const MapData& a : areas) {
    for (const auto& row : a.*layer) {
      for (std::uint8_t v : row) n += std::find(codes.begin(), codes.end(), v) != codes.end() ? 1 : 0;
    }
  }
  return n;
}

}  // namespace

void readMidText(std::string_view textView, LevelSet& set) {
  LevelText text(textView);
  std::size_t k = 0;
  while (text.hasLineFeed()) {
    // The tab keeps names such as "Area_Mask_Total" from matching. The number on the line is not
    // used; `k` alone picks the area.
    if (contains(text.line(), "Area\t")) {
      MapData& area = set.area(k++);
      for (const MidSection& section : kMidSections) {
        if (!text.next()) return;
        if (!contains(text.line(), section.header)) continue;  // the line is used up all the same
        const int n = headerCount(text.line(), section.header);
        for (int i = 0; i < n; ++i) {
          if (!text.next()) return;
          section.readLine(text.line(), area);
        }
      }
    }
    if (!text.next()) return;
  }
}

void readTopText(std::string_view textView, LevelSet& set, const LevelReadRules& rules) {
  // An existing mission is kept, and readTargets appends to it, so reading a second top text into
  // the same set adds its targets to the first ones.
  if (!set.mission) set.mission.emplace();
  MapDataLight& mission = *set.mission;
  LevelText text(textView);
  std::size_t k = 0;
  while (text.hasLineFeed()) {
    if (contains(text.line(), "Target_Type_0")) {
      if (!text.next()) return;
      readTargets(text.line(), mission);
      if (!text.next()) return;
      if (contains(text.line(), "Block_Kind_Count")) {
        if (!text.next()) return;
        readNumbers(text.line(), mission);
      }
      // Moves on to a fresh line and falls through, so an "Area_Total" line directly after the
      // numbers is still seen in this pass.
      if (!text.next()) return;
    }
    if (contains(text.line(), "Area_Total")) {
      const std::string_view line = text.line();
      // 11 is the length of "Area_Total" plus its tab.
      mission.areaTotal = parseLevelInt(line.substr(std::min<std::size_t>(line.size(), 11)));
      if (!text.next()) return;
    }
    if (contains(text.line(), "Area\t")) readAreaGrids(text, set.area(k++), rules);
    if (!text.next()) return;
  }
}

void readBotText(std::string_view textView, LevelSet& set, const LevelReadRules& rules) {
  LevelText text(textView);
  std::size_t k = 0;
  const bool filter = rules.filterGravity;
  while (text.hasLineFeed()) {
    if (contains(text.line(), "Area\t")) {
      // With the filter on, only values above 200 are written; 200 itself and lower ones leave the
      // cell as it was.
      readGrid(text, set.area(k++).gravityLayer, rules, kSizeGravityTitle,
               [filter](int v) { return !filter || v > 200; });
    }
    if (!text.next()) return;
  }
}

// Replaces the file's counts with what the layers really hold, for the four target types below;
// other types keep theirs. Run it after the mid and top texts are read, as the mask comes from one
// and the block and bottom layers from the other.
void recountTargets(LevelSet& set) {
  if (!set.mission) return;
  MapDataLight& m = *set.mission;
  const std::size_t n = std::min(m.targetTypes.size(), m.targetCounts.size());
  for (std::size_t i = 0; i < n; ++i) {
    switch (m.targetTypes[i]) {
      case 20:  // ice
        // Three codes count alike, one per cell: cells 20, 21 and 22 make a count of 3.
        m.targetCounts[i] = countCells(set.areas, &MapData::bottomLayer, {20, 21, 22});
        break;
      case 100:  // boxes
        m.targetCounts[i] = countCells(set.areas, &MapData::blockLayer, {100});
        break;
      case 130:  // fill the board with good infection: every board cell
        m.targetCounts[i] = countCells(set.areas, &MapData::maskLayer, {1});
        break;
      case 181:  // weeds
        m.targetCounts[i] = countCells(set.areas, &MapData::bottomLayer, {181, 182, 183});
        break;
      default:
        break;
    }
  }
}

// Builds one queue per column from the first area's grid only. Earlier contents of the queues are
// lost even when there is no area and the result is false.
bool readPresetText(std::string_view textView, PresetQueues& queues) {
  for (auto& q : queues) q.assign(kMapHeight, 0);
  const std::size_t start = textView.find("Area\t");
  if (start == std::string_view::npos) {
    for (auto& q : queues) q.clear();
    return false;
  }
  LevelText text(textView.substr(start));
  for (int row = kMapHeight - 1; row >= 0; --row) {
    text.next();
    const std::vector<int> values = lineValues(text.line());
    const std::size_t n = std::min<std::size_t>(values.size(), kMapWidth);
    // The row is the index, so the grid's last line lands at the front of each queue.
    for (std::size_t col = 0; col < n; ++col) queues[col][row] = values[col];
  }
  // Removes empty cells and closes the gaps: a column with 3 in row 0, 0 in row 1 and 5 in row 2
  // becomes 3, 5. Positions no longer equal rows after this.
  for (auto& q : queues) std::erase(q, 0);
  return true;
}

}  // namespace dorvy
