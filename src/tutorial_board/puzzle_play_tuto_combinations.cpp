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

void PuzzlePlaytuto::CrashAction_Equal_Equal() { tutoCombinations_->colourBombPair(swap_.SwapTargetPos); }

void PuzzlePlaytuto::CrashAction_Equal_Equal_infectionAction(int x, int y) {
  tutoCombinations_->colourBombPairBeams({x, y});
}

void PuzzlePlaytuto::CrashAction_Equal_Equal_CallBack() { tutoCombinations_->colourBombPairClear(); }

void PuzzlePlaytuto::CrashAction_Equal_Normal() { runCombination(rules::Combination::ColourBombPlain); }

void PuzzlePlaytuto::CrashAction_Equal_Normal_CallBack() { state_.colourBombBusy = false; }

void PuzzlePlaytuto::CrashAction_Equal_WH() {
  tutoCombinations_->colourBombConversion(swap_.SwapTargetPos, swap_.SwapSourcePos, true);
}

void PuzzlePlaytuto::CrashAction_Equal_WH_CallBack() {
  tutoCombinations_->colourBombRelay(swap_.SwapTargetPos, swap_.SwapSourcePos, true);
}

void PuzzlePlaytuto::CrashAction_Equal_Boom() {
  tutoCombinations_->colourBombConversion(swap_.SwapTargetPos, swap_.SwapSourcePos, false);
}

void PuzzlePlaytuto::CrashAction_Equal_Boom_CallBack() {
  tutoCombinations_->colourBombRelay(swap_.SwapTargetPos, swap_.SwapSourcePos, false);
}

void PuzzlePlaytuto::CrashAction_WH_Boom() { tutoCombinations_->lineAndBomb(swap_.SwapTargetPos, swap_.SwapSourcePos); }

void PuzzlePlaytuto::CrashAction_WH_WH() { tutoCombinations_->lineAndLine(swap_.SwapTargetPos, swap_.SwapSourcePos); }

void PuzzlePlaytuto::CrashAction_Boom_Boom() {
  tutoCombinations_->bombAndBomb(swap_.SwapTargetPos, swap_.SwapSourcePos);
}

void PuzzlePlaytuto::CrashAction_Square_Square() { tutoSpecials_->fishPair(swap_.SwapTargetPos, swap_.SwapSourcePos); }

void PuzzlePlaytuto::Make_SpineEffect_FiveMatch(engine::Vec2 position) {
  if (parts_.context) tuto::colourBombShow(*parts_.context, position);
}

void PuzzlePlaytuto::CreateEffect_Equal_Lazer(tuto::BlockTypeTuto& cell, engine::Vec2 origin, float delay, float hold) {
  forEachCell([&](Cell c) {
    if (&state_.cells[c] == &cell) tutoCombinations_->beam(c, origin, delay, hold);
  });
}

void PuzzlePlaytuto::CreateLazerEffectAni(engine::Node* node) {
  // The short water series, as the loaded sheets hold it.
  if (node) tuto::playBeamFrames(node, loadBoardFrameLists()[3]);
}

}  // namespace dorvy
