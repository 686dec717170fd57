// The board's success ending and clear productions as the rest of the game calls them.
#include <fmt/format.h>

#include <algorithm>

#include "board/board_families.h"
#include "board/play_turn_flow.h"
#include "board/puzzle_play.h"
#include "board/specials/board_specials.h"
#include "engine/action.h"

namespace dorvy {

void PuzzlePlay::refreshHud() {
  host().hud.refreshHud();
  host().hud.updateMoves(getMoveCount());
}

void PuzzlePlay::Skip_EndGame() {
  if (!parts_->ending) return;
  host().hud.setBoardActionBusy(false);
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
  host().player.sendEvent("Success_stage1", "star_count", fmt::format("{}_{}", stage, stars));
  host().player.sendEvent("use_item1", "item_count", fmt::format("{}_{}", stage, items));
  ClearMap();
  host().hud.setHudMode(HudMode::StageOver);
  // The skip goes to the result a second later; the board hides meanwhile and shows again under the result.
  using namespace engine;
  run(sequence(delay(1), call([this] { Delay_Result_UI_Action(); })));
  run(sequence(delay(1), hide(), delay(1.5f), show()));
}

void PuzzlePlay::Delay_EndFace_EndingAction() {
  counters_.IsEnddingAction = true;
  const MapDataLight* m = level_.mission();
  if (m && counters_.UserMoveCount < m->moveCount) host().hud.playCharacterFace(3);
}

}  // namespace dorvy
