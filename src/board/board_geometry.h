// BoardGeometry: where the cells of a board stand in the board's own space. One value holds everything that
// places a cell: the spacing of columns and rows, the cell that sits on the board's origin, the row origin that
// moves the whole grid up or down, and how far a cell's edges reach from its centre. The builders, the statues and
// the families that aim at cells read it, so that a board with another layout needs only another value.
#pragma once

#include "board/board_state.h"
#include "board/board_types.h"
#include "engine/types.h"

namespace dorvy {

struct BoardGeometry {
  float columnSpacing = 76;
  float rowSpacing = 75;
  // The cell whose centre is (0, rowOrigin).
  Cell origin{4, 5};
  // Moves every row up or down (the play board keeps room for the HUD: 90 - 90 * visible height / window height).
  float rowOrigin = 0;
  // How far a cell's edges (and a tile's picture) reach from its centre, in each axis.
  engine::Vec2 cellReach{38, 38};
  Grid<engine::Vec2> centres;
  int lowEdge = 0;   // lowest cell edge over all rows (centre y - reach, truncated)
  int highEdge = 0;  // highest cell edge (centre y + reach, truncated)

  engine::Vec2 centre(Cell c) const { return centres[c]; }
  // The lower left corner of a cell's picture.
  engine::Vec2 lowerLeft(Cell c) const { return centres[c] - cellReach; }

  // The play board's layout: cell (4, 5) at (0, rowOrigin), the row origin taken from the screen's shape.
  static BoardGeometry forScreen(float visibleHeight, float windowHeight) {
    BoardGeometry g;
    g.rowOrigin = windowHeight > 0 ? 90.0f - 90.0f * visibleHeight / windowHeight : 0.0f;
    g.CreateMapBack();
    return g;
  }
  // A layout with `cell` at (0, 0) and no screen offset.
  static BoardGeometry centredOn(Cell cell) {
    BoardGeometry g;
    g.origin = cell;
    g.CreateMapBack();
    return g;
  }
  // Fills the cell centres and the two edge values from the values above; an edge still at 0 takes the first
  // cell's edge. Run again after changing one.
  void CreateMapBack() {
    lowEdge = highEdge = 0;
    forEachCell([&](Cell c) {
      engine::Vec2 p{(static_cast<float>(c.x) - static_cast<float>(origin.x)) * columnSpacing,
                     rowOrigin + (static_cast<float>(c.y) - static_cast<float>(origin.y)) * rowSpacing};
      centres[c] = p;
      const float low = p.y - cellReach.y, high = p.y + cellReach.y;
      if (lowEdge == 0 || low < static_cast<float>(lowEdge)) lowEdge = static_cast<int>(low);
      if (highEdge == 0 || high > static_cast<float>(highEdge)) highEdge = static_cast<int>(high);
    });
  }
};

}  // namespace dorvy
