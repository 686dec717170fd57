// The bot's move choice on small boards drawn in text: it takes a special over a plain line, serves the open
// mission, fires a standing special, and has no move on a board that takes none.
#include "playtest/bot.h"

#include <gtest/gtest.h>

#include "board/board_text.h"
#include "board/rules/moves.h"

namespace playtest {
namespace {

using dorvy::Cell;
using dorvy::testing::TextBoard;

dorvy::MapDataLight missions(std::vector<int> types, std::vector<int> counts) {
  dorvy::MapDataLight m;
  m.targetTypes = std::move(types);
  m.targetCounts = std::move(counts);
  m.moveCount = 20;
  return m;
}

bool sameSwap(const BotMove& move, Cell a, Cell b) {
  return move.kind == BotMove::Kind::Swap && ((move.from == a && move.to == b) || (move.from == b && move.to == a));
}

TEST(Bot, PrefersASpecialAndTheOpenMission) {
  const dorvy::BoardCounters counters;
  // One swap makes five in a row, another three.
  TextBoard five({"34343", "23132", "11211"});
  const auto m = missions({4}, {30});
  for (std::uint32_t seed : {1u, 2u, 3u})
    EXPECT_TRUE(sameSwap(chooseBotMove(five.state, counters, &m, seed), {2, 0}, {2, 1})) << seed;

  // Two lines of three, one of each colour: the bot serves whichever colour is the mission.
  TextBoard two({"412351", "225433"});
  const struct {
    int colour;
    Cell from, to;
  } cases[] = {{2, {2, 0}, {2, 1}}, {3, {3, 0}, {3, 1}}};
  for (const auto& c : cases) {
    const auto mission = missions({c.colour}, {10});
    for (std::uint32_t seed : {1u, 7u})
      EXPECT_TRUE(sameSwap(chooseBotMove(two.state, counters, &mission, seed), c.from, c.to)) << c.colour;
  }
}

TEST(Bot, OffersOnlyMovesTheBoardTakes) {
  const dorvy::BoardCounters counters;
  const auto m = missions({1}, {10});
  TextBoard none({"12", "21"});
  EXPECT_EQ(chooseBotMove(none.state, counters, &m, 1).kind, BotMove::Kind::None);

  // A special with no line beside it can still be tapped or swapped.
  TextBoard special({"2132", "1H13", "3212"});
  bool tap = false;
  for (const BotMove& move : botMoves(special.state, counters, &m)) {
    if (move.kind == BotMove::Kind::Tap) {
      tap = true;
      EXPECT_EQ(move.from, (Cell{1, 1}));
      continue;
    }
    dorvy::BoardState swapped = special.state;
    std::swap(swapped.cells[move.from], swapped.cells[move.to]);
    EXPECT_TRUE(dorvy::rules::Check_Block_MoveAble(swapped, move.from, move.to));
  }
  EXPECT_TRUE(tap);
}

TEST(Bot, FeedsAPinwheelOnlyTheWingsItLacks) {
  const dorvy::BoardCounters counters;
  const auto m = missions({161}, {1});
  // A line of 2 above the pinwheel or a lower line of 1 below it: the one whose wing is still empty wins.
  TextBoard board({"41215", "22354", "S3134", "11435"});
  const Cell pinwheel{0, 1};
  board.state.cells[pinwheel].kind = dorvy::BLOCK_PINWHEEL;
  const struct {
    int filled;  // the wing already taken
    Cell from, to;
  } cases[] = {{1, {2, 2}, {2, 3}}, {2, {2, 0}, {2, 1}}};
  for (const auto& c : cases) {
    board.state.cells[pinwheel].hp = (1 << (c.filled - 1)) | (1 << 2);  // a line of 3 beside it feeds nothing
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u})
      EXPECT_TRUE(sameSwap(chooseBotMove(board.state, counters, &m, seed), c.from, c.to)) << c.filled << " " << seed;
  }
}

}  // namespace
}  // namespace playtest
