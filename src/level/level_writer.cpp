/*
 * Turns a LevelSet into the three level texts and cuts a board mask into the rectangles that the
 * mid text lists. The three writers take their number of areas from writtenAreas, so their "Area"
 * lines match one to one for the same set. Each writer appends to one string in file order, with a
 * total line ahead of the entries it counts. The set is only read: target counts go out as they
 * stand, so a recount has to come before.
 */
#include "level/level_writer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <iterator>

namespace dorvy {
namespace {

constexpr std::string_view kEnd = "\r\n";

void line(std::string& out, std::string_view text) {
  out += text;
  out += kEnd;
}

// Rows go out from the top down: with rows = 9 the first line is row 8, and rows 9 and 10 are not
// written. The value indexes the layer directly, so it must not exceed kMapHeight.
void writeGrid(std::string& out, const MapLayer& layer, int rows) {
  for (int y = rows - 1; y >= 0; --y) {
    for (int x = 0; x < kMapWidth; ++x) fmt::format_to(std::back_inserter(out), "{}\t", static_cast<int>(layer[y][x]));
    out += kEnd;
  }
}

std::size_t writtenAreas(const LevelSet& set) {
  const int total = set.mission ? set.mission->areaTotal : 0;
  // An areaTotal of 3 with two stored areas gives 2. A negative total is raised to 0 first, as the
  // cast would otherwise wrap it to a huge size.
  return std::min(set.areas.size(), static_cast<std::size_t>(std::max(total, 0)));
}

int at(const std::vector<int>& v, std::size_t i) { return i < v.size() ? v[i] : 0; }

}  // namespace

std::vector<MaskRect> maskRectangles(const MapLayer& mask, int rows) {
  rows = std::clamp(rows, 0, kMapHeight);
  // Marks the cells already scanned or taken by a rectangle, so that the scan skips the part of an
  // upper row that a lower run has grown into.
  std::array<std::array<bool, kMapWidth>, kMapHeight> covered{};
  std::vector<MaskRect> rects;
  const auto board = [&](int y, int x) { return mask[y][x] != 0; };
  // Grows the run upward while its whole width stays on the board, then marks and stores it. The
  // cells above need no test against `covered`: an earlier rectangle could hold one only by rising
  // through this row, and its cells here would have ended the run.
  const auto close = [&](int y, int first, int last) {
    int top = y;
    while (top + 1 < rows) {
      bool full = true;
      for (int x = first; x <= last; ++x) full = full && board(top + 1, x);
      if (!full) break;
      ++top;
    }
    for (int r = y; r <= top; ++r) {
      for (int x = first; x <= last; ++x) covered[r][x] = true;
    }
    rects.push_back({y, first, top, last});
  };
  for (int y = 0; y < rows; ++y) {
    int runStart = -1;
    for (int x = 0; x < kMapWidth; ++x) {
      if (covered[y][x]) continue;
      covered[y][x] = true;
      if (!board(y, x)) {
        if (runStart >= 0) close(y, runStart, x - 1);
        runStart = -1;
        continue;
      }
      if (runStart < 0) runStart = x;
      // The run also ends at the right edge or before a taken cell. With row 0 on the board in
      // columns 0-2 and 5-8, row 1 in all nine and row 2 empty, row 0 gives {0,0,1,2} and
      // {0,5,1,8}; in row 1 only columns 3 and 4 are left, and the run stops before column 5 as
      // {1,3,1,4}.
      if (x + 1 == kMapWidth || covered[y][x + 1]) {
        close(y, runStart, x);
        runStart = -1;
      }
    }
  }
  return rects;
}

std::string writeTopText(const LevelSet& set, const LevelWriteOptions& options) {
  const MapDataLight mission = set.mission.value_or(MapDataLight{});
  std::string out;
  line(out, "Target_Type_0\tTarget_Count_0\tTarget_Type_1\tTarget_Count_1\tTarget_Type_2\tTarget_Count_2");
  const auto& types = mission.targetTypes;
  const auto& counts = mission.targetCounts;
  line(out, fmt::format("{}\t{}\t{}\t{}\t{}\t{}", at(types, 0), at(counts, 0), at(types, 1), at(counts, 1),
                        at(types, 2), at(counts, 2)));
  line(out,
       "Block_Kind_Count\tMove_Count\tRank_Score_1\tRank_Score_2\tRank_Score_3\tUse_BalloonPercent\t"
       "Use_CoinPercent");
  line(out, fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}", mission.blockKindCount, mission.moveCount, mission.rankScore1,
                        mission.rankScore2, mission.rankScore3, mission.balloonPercent, mission.coinPercent));
  line(out, fmt::format("Area_Total\t{}", mission.areaTotal));
  const std::size_t n = writtenAreas(set);
  for (std::size_t i = 0; i < n; ++i) {
    const MapData& area = set.areas[i];
    line(out, fmt::format("Area\t{}", i));
    writeGrid(out, area.blockLayer, options.rows);
    line(out, "[Bottom]");
    writeGrid(out, area.bottomLayer, options.rows);
    line(out, "[Top]");
    writeGrid(out, area.topLayer, options.rows);
  }
  return out;
}

std::string writeMidText(const LevelSet& set, const LevelWriteOptions& options) {
  std::string out;
  auto add = std::back_inserter(out);
  const std::size_t n = writtenAreas(set);
  for (std::size_t i = 0; i < n; ++i) {
    const MapData& area = set.areas[i];
    line(out, fmt::format("Area\t{}", i));
    const std::vector<MaskRect> rects = maskRectangles(area.maskLayer, options.rows);
    line(out, fmt::format("Area_Mask_Total\t{}", rects.size()));
    for (std::size_t j = 0; j < rects.size(); ++j) {
      const MaskRect& r = rects[j];
      line(out, fmt::format("{}\t{}\t{}\t{}\t{}", j, r.firstRow, r.firstCol, r.lastRow, r.lastCol));
    }
    line(out, fmt::format("Area_Block_Create_Total\t{}", area.createPoints.size()));
    for (std::size_t j = 0; j < area.createPoints.size(); ++j) {
      const engine::Vec2 p = area.createPoints[j];
      // Row goes before column, here as in the warp and box lines, although the point holds x
      // first. The casts drop any fraction.
      fmt::format_to(add, "{}\t{}\t{}", j, static_cast<int>(p.y), static_cast<int>(p.x));
      // The odds list may be shorter than the point list; a point without an entry ends its line
      // after the column. The kind and weight pairs come out in ascending order of kind, as the
      // map keeps them.
      if (options.createOdds && j < area.createOdds.size()) {
        for (const auto& [kind, weight] : area.createOdds[j]) fmt::format_to(add, "\t{}\t{}", kind, weight);
      }
      out += kEnd;
    }
    line(out, fmt::format("Area_Block_Connect_Total\t{}", area.connects.size()));
    for (std::size_t j = 0; j < area.connects.size(); ++j) {
      const MapConnect& c = area.connects[j];
      line(out,
           fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}", j, c.startArea, c.startY, c.startX, c.endArea, c.endY, c.endX));
    }
    line(out, fmt::format("Area_Block_Box_Total\t{}", area.boxes.size()));
    for (std::size_t j = 0; j < area.boxes.size(); ++j) {
      const engine::Vec2 p = area.boxes[j];
      line(out, fmt::format("{}\t{}\t{}", j, static_cast<int>(p.y), static_cast<int>(p.x)));
    }
  }
  return out;
}

std::string writeBotText(const LevelSet& set, const LevelWriteOptions& options) {
  std::string out;
  const std::size_t n = writtenAreas(set);
  for (std::size_t i = 0; i < n; ++i) {
    line(out, fmt::format("Area\t{}", i));
    writeGrid(out, set.areas[i].gravityLayer, options.rows);
  }
  return out;
}

}  // namespace dorvy
