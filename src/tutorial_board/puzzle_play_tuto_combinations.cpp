// The demonstration board's combinations: the board's names for its own pairs (TutoCombinations), the colour bomb's
// skeleton effect before a colour-bomb pair, and the water beam. Cell A is the swap's target, cell B the cell the
// drag began on; by the time a combination runs, the two blocks have exchanged cells.
#include "tutorial_board/colour_beam.h"
#include "tutorial_board/combination_table.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

rules::Combination PuzzlePlaytuto::startCombination(Cell target, Cell source) {
  swap_.SwapTargetPos = target;
  swap_.SwapSourcePos = source;
  const rules::Combination c = tuning_.combinations.of(state_.cells[target].special, state_.cells[target].kind,
                                                       state_.cells[source].special, state_.cells[source].kind);
  if (c == rules::Combination::None || !parts_.context) return rules::Combination::None;
  state_.colourBombBusy = true;
  runAfter(*parts_.context, tuning_.combinations.info(c).startDelay, [this, c] { runCombination(c); });
  return c;
}

void PuzzlePlaytuto::runCombination(rules::Combination c) {
  if (tutoCombinations_) tutoCombinations_->run(c, swap_.SwapTargetPos, swap_.SwapSourcePos);
}

void PuzzlePlaytuto::CrashAction_Square_Square() { tutoSpecials_->fishPair(swap_.SwapTargetPos, swap_.SwapSourcePos); }

void PuzzlePlaytuto::Make_SpineEffect_FiveMatch(engine::Vec2 position) {
  if (parts_.context) tuto::colourBombShow(*parts_.context, position);
}

}  // namespace dorvy
