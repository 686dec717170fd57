// The demonstration board's skip of its success ending: what the ending still had scheduled is cancelled, every
// block picture goes, and the board is resolved on its records at once; the result follows a second later.
#include "board/board_families.h"
#include "engine/action.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/skip_ending.h"

namespace dorvy {

void PuzzlePlaytuto::Skip_EndGame() {
  // The next crash pass, the refill, the faces and the result production would otherwise run on the cleared
  // board; the missiles go with their landings below.
  stopAllActionsByTag(kEndingTag);
  stopAllActionsByTag(kRefillTag);
  if (engine::Node* layer = blockLayer()) layer->stopAllActionsByTag(kRefillTag);
  Make_SpecialBlock_GameSuccess_Quick();
  forEachCell([&](Cell c) {
    BlockType& b = state_.cells[c];
    if (engine::Node* sprite = b.sprite.get()) {
      sprite->stopAllActions();
      sprite->removeFromParent();
    }
    b.sprite = {};
  });
  Skip_BlockCreate();
}

void PuzzlePlaytuto::Make_SpecialBlock_GameSuccess_Quick() {
  for (auto& missile : records_.EndingSpecials)
    if (engine::Node* n = missile.get()) n->removeFromParent();
  records_.EndingSpecials.clear();
  EndingMoveCount = getMoveCount();
  tuto::TutoSkip(state_, counters_, swap_, random_).Make_SpecialBlock_GameSuccess_Quick(std::max(0, EndingMoveCount));
}

void PuzzlePlaytuto::Skip_BlockCreate() {
  tuto::TutoSkip(state_, counters_, swap_, random_).resolve();
  sendSuccessEvents();
  ClearMap();
  host().setHudMode(HudMode::StageOver);
  run(engine::sequence(engine::delay(1.0f), engine::call([this] { Delay_Result_UI_Action(); })));
  counters_.IsEnddingAction = false;
  counters_.IsEnddingCrash = false;
  counters_.IsMakeEnding = false;
  counters_.IsStatueAction = false;
}

}  // namespace dorvy
