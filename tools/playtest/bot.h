// The bot's choice of move: a fair, attentive player who looks at the board as it stands (never at the blocks
// still to come), tries every swap the board would take and every special it could tap, and prefers moves that
// serve an open mission or make a special. Pure code over the board's state and rules; the playtest commands carry
// the chosen move out through real drags and taps.
#pragma once

#include <cstdint>
#include <vector>

#include "board/board_state.h"
#include "level/map_data.h"

namespace playtest {

struct BotMove {
  enum class Kind { None, Swap, Tap };
  Kind kind = Kind::None;
  dorvy::Cell from = dorvy::kNoCell;  // the dragged block, or the tapped special
  dorvy::Cell to = dorvy::kNoCell;    // the neighbour it is dragged onto
  int value = 0;                      // how much the bot likes the move
};

// Every move the board takes now, each with its value.
std::vector<BotMove> botMoves(const dorvy::BoardState& s, const dorvy::BoardCounters& c, const dorvy::MapDataLight* m);

// The best valued of these moves, ties and near-ties broken by `seed`; Kind::None for none.
BotMove pickBotMove(const std::vector<BotMove>& moves, std::uint32_t seed);

// The bot's move: the best valued one, ties and near-ties broken by `seed` so that tries differ; Kind::None when
// the board takes no move.
BotMove chooseBotMove(const dorvy::BoardState& s, const dorvy::BoardCounters& c, const dorvy::MapDataLight* m,
                      std::uint32_t seed);

}  // namespace playtest
