/*
 * Works out how a won level plays out: which stage a turn end leads to, which cells the moves left
 * are aimed at, and which specials a crash pass fires. The functions read the board and return a
 * decision or a list, so the caller has to carry it out. Only the random source changes here.
 */
#include "tutorial_board/ending_rules.h"

#include "board/rules/ending.h"
#include "tutorial_board/skip_ending.h"
#include "tutorial_board/target_search.h"

namespace dorvy::tuto {

EndOfStage endOfStage(const EndOfStageInput& in) {
  if (!in.missionsMet) return EndOfStage::Nothing;
  if (in.areaIndex + 1 < in.areaTotal) return EndOfStage::NextArea;
  // Tested before StartEnding because both need endingReady: a count of 15 takes this branch,
  // while 14 falls through to the next test.
  if (in.deleteBlockCount >= kGunCharge && in.endingReady) return EndOfStage::GunThenEnding;
  if (!in.endingStarted && in.endingReady) return EndOfStage::StartEnding;
  if (in.endingRunning) return EndOfStage::CrashPass;
  return EndOfStage::Nothing;
}

EndingMissilePlan planEndingMissiles(const BoardState& s, int movesLeft, TutoRandom& random) {
  EndingMissilePlan plan;
  std::vector<Cell> candidates = rules::endingCandidates(s);
  if (candidates.empty()) return plan;
  shuffleTargets(candidates, random);
  const int count = static_cast<int>(candidates.size());
  plan.pending = movesLeft > count ? movesLeft - count + 1 : 0;
  for (int j = 0; j < movesLeft && j < count; ++j) {
    const Cell c = candidates[static_cast<std::size_t>(j)];
    const BlockType& b = s.cells[c];
    // A rejected candidate still uses up its move: with 5 moves and 2 of the first 5 rejected, 3
    // cells are targeted.
    if (!s.inUse(c) || b.kind == BLOCK_EMPTY || b.kind == BLOCK_STONE || b.kind == BLOCK_BUTTERFLY_STONE ||
        b.cover != COVER_NONE || b.special != SPECIAL_NONE)
      continue;
    plan.targets.push_back(c);
    ++plan.pending;
  }
  return plan;
}

std::vector<Cell> crashPassCells(const BoardState& s, const rules::FiringOrder& order) {
  std::vector<Cell> out;
  for (int y : order.rows)
    for (std::size_t k = 0; k < static_cast<std::size_t>(kBoardWidth); ++k) {
      // The cell is read before inUse filters it, so the order must name cells of the grid only.
      const Cell c{order.columns[k], y};
      const int special = s.cells[c].special;
      if (s.inUse(c) && special != SPECIAL_NONE && special != kSpecialMissileReserved) out.push_back(c);
    }
  return out;
}

}  // namespace dorvy::tuto
