// The demonstration board's combinations: the board's names for the shared combinations family, which runs the
// board's own table, and the board's own colour bomb with a plain block. Cell A is the swap's target, cell B the
// cell the drag began on; by the time a combination runs, the two blocks have exchanged cells.
#include "board/specials/board_combinations.h"
#include "board/specials/board_specials.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

rules::Combination PuzzlePlaytuto::startCombination(Cell target, Cell source) {
  if (!parts_.combinations) return rules::Combination::None;
  swap_.SwapTargetPos = target;
  swap_.SwapSourcePos = source;
  const rules::Combination c = tuning_.combinations.of(state_.cells[target].special, state_.cells[target].kind,
                                                       state_.cells[source].special, state_.cells[source].kind);
  if (c == rules::Combination::None) return c;
  state_.colourBombBusy = true;
  const float wait = tuning_.combinations.info(c).startDelay;
  if (c == rules::Combination::ColourBombPlain) {
    runAfter(*parts_.context, wait, [this] { CrashAction_Equal_Normal(); });
    return c;
  }
  parts_.combinations->start(source, target, target);
  return c;
}

void PuzzlePlaytuto::CrashAction_Equal_Equal() {
  if (parts_.combinations) parts_.combinations->CrashAction_Equal_Equal(swap_.SwapTargetPos);
}

void PuzzlePlaytuto::CrashAction_Equal_Equal_infectionAction(int x, int y) {
  if (parts_.combinations && Cell{x, y}.onBoard()) parts_.combinations->CrashAction_Equal_Equal_infectionAction({x, y});
}

void PuzzlePlaytuto::CrashAction_Equal_Equal_CallBack() {
  if (parts_.combinations) parts_.combinations->CrashAction_Equal_Equal_CallBack(swap_.SwapTargetPos);
}

void PuzzlePlaytuto::CrashAction_Equal_Normal() {
  const Cell a = swap_.SwapTargetPos;
  const Cell b = swap_.SwapSourcePos;
  const Cell bomb = state_.cells[b].special == SPECIAL_COLOR_BOMB ? b : a;
  tutoSpecials_->colourBombWithPlain(bomb, bomb == a ? b : a);
}

void PuzzlePlaytuto::CrashAction_Equal_Normal_CallBack() { state_.colourBombBusy = false; }

void PuzzlePlaytuto::CrashAction_Equal_WH() {
  if (parts_.combinations)
    parts_.combinations->CrashAction_Equal_WH(swap_.SwapSourcePos, swap_.SwapTargetPos, swap_.SwapTargetPos);
}

int PuzzlePlaytuto::relayPartner(int special) {
  const Cell a = swap_.SwapTargetPos;
  const Cell partner = state_.cells[swap_.SwapSourcePos].special == SPECIAL_COLOR_BOMB ? a : swap_.SwapSourcePos;
  tutoSpecials_->RelayColor = state_.cells[partner].kind;
  tutoSpecials_->RelaySpecial = special;
  return tutoSpecials_->RelayColor;
}

void PuzzlePlaytuto::CrashAction_Equal_WH_CallBack() {
  if (parts_.combinations)
    parts_.combinations->CrashAction_Equal_WH_CallBack(swap_.SwapSourcePos, swap_.SwapTargetPos,
                                                       relayPartner(SPECIAL_LINE_HORIZONTAL));
}

void PuzzlePlaytuto::CrashAction_Equal_Boom() {
  if (parts_.combinations)
    parts_.combinations->CrashAction_Equal_Boom(swap_.SwapSourcePos, swap_.SwapTargetPos, swap_.SwapTargetPos);
}

void PuzzlePlaytuto::CrashAction_Equal_Boom_CallBack() {
  if (parts_.combinations)
    parts_.combinations->CrashAction_Equal_Boom_CallBack(swap_.SwapSourcePos, swap_.SwapTargetPos,
                                                         relayPartner(SPECIAL_BOMB));
}

void PuzzlePlaytuto::CrashAction_WH_Boom() {
  if (parts_.combinations) parts_.combinations->CrashAction_WH_Boom(swap_.SwapSourcePos, swap_.SwapTargetPos);
}

void PuzzlePlaytuto::CrashAction_WH_WH() {
  if (parts_.combinations) parts_.combinations->CrashAction_WH_WH(swap_.SwapSourcePos, swap_.SwapTargetPos);
}

void PuzzlePlaytuto::CrashAction_Boom_Boom() {
  if (parts_.combinations) parts_.combinations->CrashAction_Boom_Boom(swap_.SwapSourcePos, swap_.SwapTargetPos);
}

void PuzzlePlaytuto::CrashAction_Square_Square() { tutoSpecials_->fishPair(swap_.SwapTargetPos, swap_.SwapSourcePos); }

void PuzzlePlaytuto::Make_SpineEffect_FiveMatch(engine::Vec2 position) { parts_.colourBombShow(position); }

void PuzzlePlaytuto::CreateEffect_Equal_Lazer(tuto::BlockTypeTuto& cell, engine::Vec2 origin, float delay, float) {
  if (!parts_.specials || cell.kind == BLOCK_EMPTY || !cell.sprite) return;
  forEachCell([&](Cell c) {
    if (&state_.cells[c] == &cell) parts_.specials->CreateEffect_Equal_Lazer(c, origin, delay);
  });
}

void PuzzlePlaytuto::CreateLazerEffectAni(engine::Node* node) { BoardSpecials::CreateLazerEffectAni(node); }

}  // namespace dorvy
