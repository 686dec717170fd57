/*
 * Brings a stuck board back to a position with a move by changing cell records in place. reshuffle
 * alternates rounds of exchanges with Shuffle_ChangeNormalBlock until hasPossibleMove says yes or
 * the budget falls below zero. Blocks needing a new picture are marked in the remake grid, which
 * the exchanges permute together with the blocks, so a mark follows its block. The budget and the
 * re-deal count belong to the caller and carry over between calls.
 */
#include "board/rules/reshuffle.h"

#include <algorithm>
#include <array>
#include <utility>

#include "board/rules/missions.h"
#include "board/rules/moves.h"

namespace dorvy::rules {

namespace {

bool plain(const BlockType& b, bool coinsToo) {
  const bool kindOk = isColourKind(b.kind) || (coinsToo && b.kind == BLOCK_COIN);
  return kindOk && b.cover == COVER_NONE && b.special == SPECIAL_NONE;
}

}  // namespace

bool exchangeAttempt(BoardState& s, engine::Random& random, bool coinsToo, Grid<bool>* marks) {
  // All four numbers are drawn before either cell is tested, so a failed attempt uses up as many
  // as a successful one. A cell drawn twice is swapped with itself and still counts as an
  // exchange.
  const int x1 = random.uniform(0, 8);
  const int y1 = random.uniform(0, 10);
  const int x2 = random.uniform(0, 8);
  const int y2 = random.uniform(0, 10);
  const Cell a{x1, y1};
  const Cell b{x2, y2};
  if (!plain(s.cells[a], coinsToo) || !plain(s.cells[b], coinsToo)) return false;
  std::swap(s.cells[a], s.cells[b]);
  if (marks) std::swap((*marks)[a], (*marks)[b]);
  return true;
}

bool isBlockCountThree(const BoardState& s) {
  for (int colour = 1; colour <= 6; ++colour)
    if (blockCount(s, colour, SPECIAL_NONE) > 2) return true;
  return false;
}

std::vector<Cell> redealColours(BoardState& s, engine::Random& random, int colourCount) {
  std::vector<Cell> changed;
  const int n = std::max(1, colourCount);
  // The pass limit ends the deal on a board with fewer than three plain blocks, where the count
  // can never be reached.
  for (int pass = 0; pass < kRedealPasses; ++pass) {
    if (isBlockCountThree(s)) return changed;
    for (int y = 0; y < kBoardHeight; ++y) {
      for (int x = 0; x < kBoardWidth; ++x) {
        BlockType& b = s.cells[Cell{x, y}];
        if (!plain(b, false)) continue;
        b.kind = random.uniform(1, n);
        changed.push_back(Cell{x, y});
      }
      if (isBlockCountThree(s)) return changed;
    }
  }
  return changed;
}

namespace {

// Takes one pet snack, pig or coin off as collected: the first of the shuffled cells that qualifies. The block
// keeps the object's picture until its new one is made, so that the picture goes with it.
bool takeOffObject(BoardState& s, engine::Random& random, std::vector<Cell> cells, int colourCount,
                   ReshuffleResult& out) {
  std::shuffle(cells.begin(), cells.end(), random.engine());
  for (Cell c : cells) {
    BlockType& b = s.cells[c];
    const bool object = b.kind == BLOCK_PET_SNACK || b.kind == BLOCK_PIG || b.kind == BLOCK_COIN;
    if (!object || b.cover != COVER_NONE || b.special != SPECIAL_NONE) continue;
    out.takenOff.emplace_back(c, b.kind);
    b.kind = random.uniform(1, std::max(1, colourCount));
    b.hp = 0;
    b.skipOnce = false;
    out.remake[c] = true;
    return true;
  }
  return false;
}

}  // namespace

ReshuffleResult reshuffle(BoardState& s, engine::Random& random, int& budget, int& redealCount, int colourCount,
                          const std::function<std::vector<Cell>()>& objectCells) {
  ReshuffleResult out;
  if (hasPossibleMove(s)) {
    out.foundMove = true;
    return out;
  }
  const auto done = [&](bool found) {
    out.foundMove = found;
    out.budgetSpent = !found;
    // The list is built only now, from the marks' final places; it is filled on failure too,
    // because the board keeps its changes.
    out.recoloured.clear();
    forEachCell([&](Cell c) {
      if (out.remake[c]) out.recoloured.push_back(c);
    });
    return out;
  };
  while (true) {
    // A round of exchanges.
    --budget;
    for (int i = 0; i < kExchangeAttempts; ++i) {
      exchangeAttempt(s, random, false, &out.remake);
      if (hasPossibleMove(s)) return done(true);
    }
    if (hasPossibleMove(s)) return done(true);
    // The budget is tested after the exchanges: with 1 left, the call runs a round and a re-deal,
    // then one more round of exchanges before it gives up.
    if (budget < 0) return done(false);
    if (Shuffle_ChangeNormalBlock(s, random, redealCount, colourCount, objectCells, out)) return done(true);
  }
}

bool Shuffle_ChangeNormalBlock(BoardState& s, engine::Random& random, int& redealCount, int colourCount,
                               const std::function<std::vector<Cell>()>& objectCells, ReshuffleResult& out) {
  // If no object qualifies, the count stays high and the next re-deal tries again.
  if (redealCount > kRedealsBeforeTakeOff && objectCells && takeOffObject(s, random, objectCells(), colourCount, out))
    redealCount = 0;
  // A cell dealt in several passes appears in the list more than once; marking it again changes
  // nothing.
  for (Cell c : redealColours(s, random, colourCount)) out.remake[c] = true;
  for (int i = 0; i < kExchangeAttempts; ++i) {
    exchangeAttempt(s, random, true, &out.remake);
    if (hasPossibleMove(s)) return true;
  }
  if (hasPossibleMove(s)) {
    redealCount = 0;
    return true;
  }
  ++redealCount;
  return false;
}

}  // namespace dorvy::rules
