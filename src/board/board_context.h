// What every family of the board works with: the state, the geometry of the cells, the node the family's sprites
// go under, the stage's level data, the tuning values and the host's three parts. A family gets a BoardContext and
// reaches no single instance, so the same families can make a board with other cell positions, speeds or level
// source; it calls the host part that answers what it asks.
#pragma once

#include <algorithm>
#include <functional>

#include "board/board_display.h"
#include "board/board_geometry.h"
#include "board/board_host.h"
#include "board/board_state.h"
#include "board/board_tuning.h"
#include "board/board_types.h"
#include "engine/action.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/types.h"
#include "level/map_data.h"

namespace dorvy {

// The stage's level data as the board reads it, from the level source of the board's assembler.
struct BoardLevel {
  LevelSet* set = nullptr;
  // The next preset drop of a column, 0 when there is none.
  std::function<int(int column)> presetDrop;
  // Loads a stage's preset drops before the stage starts; none when the source has none.
  std::function<void(int stage)> loadStage;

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
  // The host, by part: the HUD and its sounds, the player's side, the game's flow around the stage.
  HostHud& hud;
  HostPlayer& player;
  HostFlow& flow;
  engine::Random& random;
  // The screen the board is shown on; the director's unless the assembler gives another.
  const BoardDisplay& display = BoardDisplay::director();
  // The board's own node, above the block layer: effects outside its layers are drawn to its scale. Set when the
  // parts are assembled.
  engine::Handle<engine::Node> board{};

  // A cell's centre, and a point of the block layer, in world space.
  engine::Vec2 worldPosition(Cell c) const {
    if (!c.onBoard()) return {};
    return toWorld(geometry.centre(c));
  }
  engine::Vec2 toWorld(engine::Vec2 boardPoint) const {
    const engine::Node* layer = parent.get();
    return layer ? layer->convertToWorldSpace(boardPoint) : boardPoint;
  }
  // The scale the board is shown at.
  float boardScale() const { return board ? board->scale() : 1.0f; }
};

// Runs fn after a delay on the families' parent node, under an action tag, so that it is dropped with the board's
// pending callbacks. Nothing happens without a parent.
inline void runAfter(const BoardContext& ctx, float delay, std::function<void()> fn, int tag = -1) {
  if (!ctx.parent) return;
  ctx.parent->run(engine::sequence(engine::delay(delay), engine::call(std::move(fn))), tag);
}

}  // namespace dorvy
