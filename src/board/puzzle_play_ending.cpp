// The board's success ending and clear productions as the rest of the game calls them.
#include <fmt/format.h>

#include <algorithm>

#include "board/board_families.h"
#include "board/play_turn_flow.h"
#include "board/puzzle_play.h"
#include "board/specials/board_specials.h"
#include "engine/action.h"

namespace dorvy {

void PuzzlePlay::makeEndingFamilies() {
  BoardEnding::Hooks hooks;
  hooks.makeSpecial = [this](Cell cell, ShapeCode shape, Cell position, bool quiet, bool ending) {
    if (parts_->specialMaker)
      parts_->specialMaker->Make_SpecialBlockInfo(cell, shape, position, 0, quiet, 0, true, ending);
  };
  hooks.fireSpecial = [this](Cell c) { endingFireSpecial(c); };
  hooks.bubbleStart = [this]() -> engine::Vec2 {
    const std::optional<engine::Vec2> source = host().bubbleSource();
    const engine::Node* layer = childByTag(kBlockLayerTag);
    if (!source || !layer) return {};
    return layer->convertToNodeSpace(*source);  // already a world position
  };
  hooks.bubbleSound = [this] { host().playBubbleSound(); };
  hooks.hudRefresh = [this] {
    host().refreshHud();
    host().updateMoves(getMoveCount());
  };
  hooks.skipWon = [this] { skipWon(); };
  parts_->ending = std::make_unique<BoardEnding>(*parts_->context, *parts_, *parts_->turnFlow, hooks);

  BoardClearShow::Hooks showHooks;
  showHooks.centringOffset = [this] { return geometry_.rowOrigin; };
  parts_->clearShow = std::make_unique<BoardClearShow>(*parts_->context, this, showHooks);
}

void PuzzlePlay::Make_SpecialBlock_GameSuccess() {
  if (parts_->ending) parts_->ending->Make_SpecialBlock_GameSuccess();
}

void PuzzlePlay::Make_SpecialBlock_MakeSpecialBlock(engine::Node* bubble, Cell cell) {
  if (parts_->ending) parts_->ending->Make_SpecialBlock_MakeSpecialBlock(bubble, cell);
}

void PuzzlePlay::Make_SpecialBlock_GameSuccess_End() {
  if (parts_->ending) parts_->ending->Make_SpecialBlock_GameSuccess_End();
}

bool PuzzlePlay::Make_SpecialBlock_GameSuccess_CrashBlock() {
  return parts_->ending && parts_->ending->Make_SpecialBlock_GameSuccess_CrashBlock();
}

void PuzzlePlay::GameEndAction_Exit() {
  if (parts_->ending) parts_->ending->GameEndAction_Exit();
}

void PuzzlePlay::Skip_EndGame() {
  if (!parts_->ending) return;
  host().setBoardActionBusy(false);
  parts_->ending->Skip_EndGame();
}

void PuzzlePlay::skipWon() {
  // The skip has played the ending out: its score and the moves it left are final.
  flow_->settleWinSoFar(true);
  const int stage = counters_.MapIndex;
  const MapDataLight* m = level_.mission();
  const int score = counters_.Score;
  const int stars = m && score >= m->rankScore3 ? 3 : m && score >= m->rankScore2 ? 2 : 1;
  const int items = std::min(5, counters_.UseItemCount_1 + counters_.UseItemCount_2 + counters_.UseItemCount_3);
  host().sendEvent("Success_stage1", "star_count", fmt::format("{}_{}", stage, stars));
  host().sendEvent("use_item1", "item_count", fmt::format("{}_{}", stage, items));
  ClearMap();
  host().setHudMode(HudMode::StageOver);
  // The skip goes to the result a second later; the board hides meanwhile and shows again under the result.
  using namespace engine;
  run(sequence(delay(1), call([this] { Delay_Result_UI_Action(); })));
  run(sequence(delay(1), hide(), delay(1.5f), show()));
}

void PuzzlePlay::Action_AquaSplash() {
  if (parts_->clearShow) parts_->clearShow->Action_AquaSplash();
}

void PuzzlePlay::Delay_EndFace_EndingAction() {
  counters_.IsEnddingAction = true;
  const MapDataLight* m = level_.mission();
  if (m && counters_.UserMoveCount < m->moveCount) host().playCharacterFace(3);
}

void PuzzlePlay::Delay_EndFace2_EndingAction() {
  if (parts_->ending) parts_->ending->Delay_EndFace2_EndingAction();
}

void PuzzlePlay::Action_AquaSplash2() {
  if (parts_->clearShow) parts_->clearShow->Action_AquaSplash2();
}

void PuzzlePlay::Action_ResultBoom_1() {
  if (parts_->clearShow) parts_->clearShow->Action_ResultBoom_1();
}

void PuzzlePlay::Action_ResultBoom_2() {
  if (parts_->clearShow) parts_->clearShow->Action_ResultBoom_2();
}

void PuzzlePlay::Action_ResultBoom_3() {
  if (parts_->clearShow) parts_->clearShow->Action_ResultBoom_3();
}

// ---- What the ending asks of the other families ------------------------------------------------------------------

void PuzzlePlay::endingFireSpecial(Cell c) {
  if (parts_->specials && c.onBoard()) parts_->specials->Delay_SpecialBlock_Crash(c);
}

}  // namespace dorvy
