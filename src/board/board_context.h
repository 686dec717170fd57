// What every family of the board works with: the state, the geometry of the cells, the node the family's sprites
// go under, the stage's level data, the tuning values and the host. A family gets a BoardContext and reaches no
// single instance, so the same families can make a board with other cell positions, speeds or level source.
#pragma once

#include <algorithm>
#include <functional>

#include "board/board_host.h"
#include "board/board_state.h"
#include "board/board_types.h"
#include "engine/action.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/types.h"
#include "level/map_data.h"

namespace dorvy {

// Where the cells are in the board's own space. Columns are 76 units apart and rows 75; the row origin moves the
// whole grid up or down (the play board keeps room for the HUD: 90 - 90 * visible height / window height).
struct BoardGeometry {
  float columnSpacing = 76;
  float rowSpacing = 75;
  float rowOrigin = 0;
  Cell origin{4, 5};  // the cell whose centre is at (0, rowOrigin)
  Grid<engine::Vec2> centres;
  int lowEdge = 0;   // lowest cell edge over all rows (centre y - 38, truncated)
  int highEdge = 0;  // highest cell edge (centre y + 38, truncated)

  engine::Vec2 centre(Cell c) const { return centres[c]; }

  // The play board's layout: cell (4, 5) at (0, rowOrigin).
  static BoardGeometry forScreen(float visibleHeight, float windowHeight) {
    BoardGeometry g;
    g.rowOrigin = windowHeight > 0 ? 90.0f - 90.0f * visibleHeight / windowHeight : 0.0f;
    g.layout();
    return g;
  }
  void layout() {
    lowEdge = highEdge = 0;
    forEachCell([&](Cell c) {
      engine::Vec2 p{static_cast<float>(c.x - origin.x) * columnSpacing,
                     rowOrigin + static_cast<float>(c.y - origin.y) * rowSpacing};
      centres[c] = p;
      lowEdge = std::min(lowEdge, static_cast<int>(p.y - 38));
      highEdge = std::max(highEdge, static_cast<int>(p.y + 38));
    });
  }
};

// Speeds, distances and times of the board's motion.
struct BoardTuning {
  float fallMaxSpeed = 1600;     // units per second
  float fallGrowthDivisor = 40;  // speed grows by speed / divisor + fallGrowthStep each step
  float fallGrowthStep = 20;
  float landingDip = 5;                // units past the centre a landed block dips
  engine::Seconds landingTime = 0.1f;  // each half of the dip
  float dragThreshold = 35;            // a drag longer than this swaps
  engine::Seconds swapTime = 0.15f;
  engine::Seconds settleDelay = 0.3f;         // gravity restart after a plain match
  engine::Seconds settleDelaySpecial = 0.4f;  // after a fired special
  engine::Seconds idleHintTime = 5.0f;
  engine::Seconds staggerBase = 0.84f;  // cell (x, y) appears after staggerBase - staggerStep * x * y
  engine::Seconds staggerStep = 0.01f;
  engine::Seconds popInTime = 0.5f;
};

// The stage's level data as the board reads it.
struct BoardLevel {
  LevelSet* set = nullptr;
  // The next preset drop of a column, 0 when there is none.
  std::function<int(int column)> presetDrop;

  const MapData* area(int index) const {
    if (!set || index < 0 || static_cast<std::size_t>(index) >= set->areas.size()) return nullptr;
    return &set->areas[static_cast<std::size_t>(index)];
  }
  const MapDataLight* mission() const { return set && set->mission ? &*set->mission : nullptr; }
};

struct BoardContext {
  BoardState& state;
  BoardCounters& counters;
  BoardGeometry& geometry;
  engine::Handle<engine::Node> parent;  // the node the families' sprites go under (the block batch node)
  BoardLevel level;
  const BoardTuning& tuning;
  BoardHost& host;
  engine::Random& random;
};

// Runs fn after a delay on the families' parent node, under an action tag, so that it is dropped with the board's
// pending callbacks. Nothing happens without a parent.
inline void runAfter(const BoardContext& ctx, float delay, std::function<void()> fn, int tag = -1) {
  if (!ctx.parent) return;
  ctx.parent->run(engine::sequence(engine::delay(delay), engine::call(std::move(fn))), tag);
}

}  // namespace dorvy
