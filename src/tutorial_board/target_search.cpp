/*
 * Picks random targets by shuffling a candidate list and taking its head. The searches that throw
 * or aim also write to the board: fishTarget sets targetMark, the magic hat and bird house
 * searches set moveLock, and the bird house passes over cells with either mark, so the order of
 * calls affects what it finds.
 */
#include "tutorial_board/target_search.h"

#include <algorithm>
#include <utility>

#include "board/rules/targets.h"

namespace dorvy::tuto {

void shuffleTargets(std::vector<Cell>& cells, TutoRandom& random) { rules::shuffleCells(cells, random, kTargetSwaps); }

std::optional<Cell> fishTarget(BoardState& s, const std::vector<std::vector<Cell>>& missionCandidates,
                               std::vector<Cell> fallback, TutoRandom& random) {
  std::vector<Cell> cells;
  for (const std::vector<Cell>& entry : missionCandidates)
    if (!entry.empty()) {
      cells = entry;
      break;
    }
  if (cells.empty()) cells = std::move(fallback);
  if (cells.empty()) return std::nullopt;
  shuffleTargets(cells, random);
  s.targetMark[cells.front()] = true;
  return cells.front();
}

std::vector<Cell> colourBombCells(const BoardState& s, int colour) {
  std::vector<Cell> out;
  // Empty cells carry this kind, so without the exit they would all be listed.
  if (colour == BLOCK_EMPTY) return out;
  forEachCell([&](Cell c) {
    if (s.cells[c].kind == colour && s.cells[c].special == SPECIAL_NONE) out.push_back(c);
  });
  return out;
}

std::vector<Cell> Get_PossibleIndexThrowBlock_For_MagicHat(BoardState& s, std::vector<Cell> candidates, int n,
                                                           TutoRandom& random) {
  shuffleTargets(candidates, random);
  // A negative n counts as 0 before the conversion to an unsigned size, and the minimum keeps
  // resize from adding cells that were not candidates.
  candidates.resize(std::min(candidates.size(), static_cast<std::size_t>(std::max(n, 0))));
  for (Cell c : candidates) s.moveLock[c] = true;
  return candidates;
}

std::vector<Cell> Get_PossiblePos_Mission30_For_BirdHouse(BoardState& s, TutoRandom& random) {
  std::vector<Cell> free;
  forEachCell([&](Cell c) {
    const BlockType& b = s.cells[c];
    if (s.cellMask[c] && !s.targetMark[c] && !s.moveLock[c] && b.kind >= BLOCK_EMPTY && b.kind <= BLOCK_BALLOON &&
        b.cover == COVER_NONE && b.special == SPECIAL_NONE)
      free.push_back(c);
  });
  // The last three of the scan, then the rest of the third one's row.
  std::vector<Cell> list;
  // If the top row has two free cells and the next has five, all seven are listed; the cut to
  // three then keeps both top cells and one of the five.
  for (auto it = free.rbegin(); it != free.rend(); ++it)
    if (list.size() < 3 || it->y == list[2].y) list.push_back(*it);
  if (list.size() >= 2)
    for (int i = 0; i < kTargetSwaps; ++i) {
      const auto a = static_cast<std::size_t>(random.uniform(0, static_cast<int>(list.size()) - 1));
      const auto b = static_cast<std::size_t>(random.uniform(0, static_cast<int>(list.size()) - 1));
      if (list[a].y == list[b].y) std::swap(list[a], list[b]);
    }
  list.resize(std::min<std::size_t>(list.size(), 3));
  for (Cell c : list) s.moveLock[c] = true;
  return list;
}

std::optional<int> pinwheelWing(int hp, int colour, bool randomWing, int colourCount, TutoRandom& random) {
  std::vector<int> wings;
  if (!randomWing) {
    wings.push_back(colour);
  } else {
    if (colourCount < 1) return std::nullopt;
    for (int k = 1; k <= colourCount; ++k) wings.push_back(k);
    const int half = colourCount / 2;
    // One entry of each half is exchanged: with 5 colours, indices 0..1 against 2..4. A single
    // colour has an empty lower half, so it is not mixed.
    if (colourCount >= 2)
      for (int i = 0; i < kTargetSwaps; ++i)
        std::swap(wings[static_cast<std::size_t>(random.uniform(0, half - 1))],
                  wings[static_cast<std::size_t>(random.uniform(half, colourCount - 1))]);
  }
  // Bit n - 1 stands for colour n: with hp 5, colours 1 and 3 are painted and 2 is free.
  for (int n : wings)
    if (n >= 1 && n <= colourCount && !(hp & (1 << (n - 1)))) return n;
  return std::nullopt;
}

bool pinwheelComplete(int hp, int colourCount) {
  // Four colours give 15, the lowest four bits set.
  const int all = colourCount >= 1 ? (1 << colourCount) - 1 : 0;
  return hp == all;
}

}  // namespace dorvy::tuto
