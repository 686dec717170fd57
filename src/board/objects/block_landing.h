// What a block thrown onto the board does where it lands, shared by the magic hat's colour-6 blocks and the bird
// house's drop items: the block it lands on goes out of sight halfway through the flight, then gives way to the new
// block, which counts the old one for its mission and lets the board fall again.
#pragma once

#include <functional>
#include <string_view>

#include "board/board_context.h"
#include "board/board_services.h"

namespace dorvy {

// How long a landing takes when no effect layer flies the block: `halfway` runs at half of it.
constexpr float kLandingWait = 0.5f;

// The block a landing covers goes out of sight; the new block takes its place when it lands.
void hideLandingCell(const BoardContext& ctx, Cell cell);

// The block of `cell` gives way to a new one of `kind` drawn from `frame` at `scale`, which may move at once; the
// cell is no longer reserved and the board falls again (the old block's mission, the hint and the falling tick
// through the services). False when there was no node to put the new block under.
bool landBlock(BoardContext& ctx, TurnServices& turn, HintServices& hints, MissionServices& missions, Cell cell,
               std::string_view frame, float scale, int kind);

// The landing without a flight: `halfway` and `landed` run after `delay` plus kLandingWait's half and whole.
void landAfterWait(const BoardContext& ctx, float delay, std::function<void()> halfway, std::function<void()> landed);

}  // namespace dorvy
