/*
 * Draws many built stages as small boards on one SVG page. contactSheet lays the tiles out in
 * rows, writes each stage's figures above its board and paints the first area cell by cell: block
 * colour, floor outline, top-layer mark, then gravity arrow. The marks for create points, boxes
 * and connects follow once the cells are done. Later shapes cover earlier ones, so the order of
 * these steps decides what stays visible.
 */
#include "contact_sheet.h"

#include <fmt/format.h>

namespace stagegen {
namespace {

using dorvy::Cell;

constexpr int kCell = 10;
// Nine columns of 10 plus 14 make a tile 104 wide; eleven rows plus 30 for the two text lines and
// margins make it 140 high.
constexpr int kTileW = 9 * kCell + 14;
constexpr int kTileH = 11 * kCell + 30;

// 168 and 177 lie between 164 and 178 but have colours of their own, so that range must leave them
// out. A code that fits no test comes out light grey.
const char* blockColour(int code) {
  static const char* kColours[] = {"#e8ecef", "#e0483e", "#f2c230", "#4caf50", "#3f7fd9", "#9b59b6", "#f08a24"};
  if (code >= 0 && code <= 6) return kColours[code];
  if (code == 7) return "#ff9ecf";
  if (code >= 10 && code <= 13) return "#7d8790";
  if (code >= 150 && code <= 159) return "#b07fd0";
  if (code >= 30 && code <= 32) return "#ffd700";
  if (code == 90) return "#6b8e23";
  if (code == 100) return "#c0a060";
  if (code >= 164 && code <= 178 && code != 168 && code != 177) return "#8b5a2b";
  if (code == 168) return "#222222";
  if (code == 177) return "#f5c542";
  if (code == 180) return "#d98c5f";
  if (code >= 160 && code <= 163) return "#e67e9f";
  return "#cccccc";
}

// Null means the floor code has no outline, and contactSheet then draws none.
const char* floorColour(int code) {
  if (code >= 20 && code <= 22) return "#9fe3ff";
  if (code == 40) return "#5b2d6e";
  if (code == 130) return "#7be37b";
  if (code == 70 || code == 71) return "#c9b48a";
  if (code >= 181 && code <= 183) return "#3c8d2f";
  return nullptr;
}

}  // namespace

// `columns` must be above 0, and each stage needs a mission and at least one area. The row count
// rounds up: 10 stages in 4 columns take (10 + 3) / 4 = 3 rows.
std::string contactSheet(const std::vector<const BuiltStage*>& stages, int columns) {
  const int rows = (static_cast<int>(stages.size()) + columns - 1) / columns;
  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" font-family=\"sans-serif\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"#1d3b53\"/>\n",
      columns * kTileW, rows * kTileH);
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const BuiltStage& st = *stages[i];
    // Index 5 in 4 columns lands in column 1 of row 1, so x is 104 + 7 = 111 and y is 140 + 4 =
    // 144.
    const int ox = static_cast<int>(i % static_cast<std::size_t>(columns)) * kTileW + 7;
    const int oy = static_cast<int>(i / static_cast<std::size_t>(columns)) * kTileH + 4;
    const auto& m = *st.set.mission;
    std::string missions;
    for (std::size_t k = 0; k < m.targetTypes.size(); ++k)
      if (m.targetTypes[k] > 0)
        missions += fmt::format("{}{}:{}", missions.empty() ? "" : " ", m.targetTypes[k], m.targetCounts[k]);
    svg += fmt::format("<text x=\"{}\" y=\"{}\" font-size=\"10\" fill=\"{}\">{} m{} c{} a{}</text>\n", ox, oy + 9,
                       st.hard ? "#ff7070" : "#ffffff", st.stage, m.moveCount, m.blockKindCount, st.set.areas.size());
    svg += fmt::format("<text x=\"{}\" y=\"{}\" font-size=\"8\" fill=\"#ffe9a8\">{}</text>\n", ox, oy + 19, missions);
    const auto& d = st.set.areas.front();
    const int gy = oy + 22;
    dorvy::forEachCell([&](Cell c) {
      const auto y = static_cast<std::size_t>(c.y), x = static_cast<std::size_t>(c.x);
      // This leaves only the lambda: a masked-out cell gets no marks from any layer, and the walk
      // goes on with the next cell.
      if (!d.maskLayer[y][x]) return;
      // Board y grows upward and SVG y downward, so y = 10 is drawn at the top and y = 0 lies 100
      // units below it.
      const int px = ox + c.x * kCell, py = gy + (10 - c.y) * kCell;
      svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\"/>", px, py, kCell - 1,
                         kCell - 1, blockColour(d.blockLayer[y][x]));
      if (const char* f = floorColour(d.bottomLayer[y][x]))
        svg += fmt::format(
            "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"2\"/>",
            px + 1, py + 1, kCell - 3, kCell - 3, f);
      const int top = d.topLayer[y][x];
      if (top == 120)
        svg += fmt::format("<path d=\"M{} {}l{} {}M{} {}l{} {}\" stroke=\"#ffffff\" stroke-width=\"1\"/>", px, py,
                           kCell - 1, kCell - 1, px + kCell - 1, py, -(kCell - 1), kCell - 1);
      if (top >= 110 && top <= 113)
        svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#a0522d\" opacity=\"0.85\"/>", px,
                           py, kCell - 1, kCell - 1);
      if (top >= 140 && top <= 142)
        svg += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"3\" fill=\"#ffffff\"/>", px + 5, py + 5);
      // Gravity 204 gets no arrow, and of the other cells only those whose x + y divides by 3, to
      // keep the blocks readable. The angle brackets are entities because a bare opening one would
      // break the markup.
      if (d.gravityLayer[y][x] != 204 && (c.x + c.y) % 3 == 0) {
        const char* arrow = d.gravityLayer[y][x] == 203 ? "^" : d.gravityLayer[y][x] == 201 ? "&lt;" : "&gt;";
        svg += fmt::format("<text x=\"{}\" y=\"{}\" font-size=\"8\" fill=\"#000\">{}</text>", px + 2, py + 8, arrow);
      }
    });
    for (const auto& p : d.createPoints)
      svg += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"1.5\" fill=\"#00e5ff\"/>",
                         ox + static_cast<int>(p.x) * kCell + 4, gy + (10 - static_cast<int>(p.y)) * kCell + 1);
    for (const auto& p : d.boxes)
      svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"6\" height=\"2\" fill=\"#ff3030\"/>",
                         ox + static_cast<int>(p.x) * kCell + 1, gy + (10 - static_cast<int>(p.y)) * kCell + 7);
    for (const auto& w : d.connects)
      svg += fmt::format("<line x1=\"{}\" y1=\"{}\" x2=\"{}\" y2=\"{}\" stroke=\"#ff00ff\" stroke-width=\"1.5\"/>",
                         ox + w.startX * kCell + 4, gy + (10 - w.startY) * kCell + 4, ox + w.endX * kCell + 4,
                         gy + (10 - w.endY) * kCell + 4);
    svg += "\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace stagegen
