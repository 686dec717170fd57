// The hint stops as the rest of the board binds them, the arrow walk and the end of a reshuffle.
#include "board/board_families.h"
#include "board/puzzle_play.h"

namespace dorvy {

// The five stops take a node so that they fit a node callback, but they ignore it: whichever
// sprite ran the callback, the same call without arguments follows.
void PuzzlePlay::MatchAble_Action_Stop_1(engine::Node*) { parts_->hints->MatchAble_Action_Stop(); }
void PuzzlePlay::MatchAble_Action_Stop_2(engine::Node*) { parts_->hints->MatchAble_Action_Stop(); }
void PuzzlePlay::MatchAble_Action_Stop_3(engine::Node*) { parts_->hints->MatchAble_Action_Stop(); }
void PuzzlePlay::MatchAble_Action_Stop_4(engine::Node*) { parts_->hints->MatchAble_Action_Stop(); }
void PuzzlePlay::MatchAble_Action_Stop_5(engine::Node*) { parts_->hints->MatchAble_Action_Stop(); }

void PuzzlePlay::fnSearchBlockActionStop(engine::Node* sprite, bool force) {
  parts_->hints->fnSearchBlockActionStop(sprite, force);
}

void PuzzlePlay::fnSearchBlockActionStop_NoCheck() { parts_->hints->fnSearchBlockActionStop_NoCheck(); }

// The walk re-arms itself: while stepArrows() returns true, the next step is scheduled kArrowStep
// later, and the first false ends the walk and clears the arrows.
void PuzzlePlay::Play_Arrow_Effect_NextTarget() {
  if (parts_->hints->stepArrows()) {
    // Stopping the tag first keeps a single step pending, so a second call restarts the wait
    // instead of adding another walk.
    stopAction(static_cast<int>(BoardTag::MissionArrows));
    run(engine::sequence(engine::delay(BoardHints::kArrowStep),
                         engine::call([this] { Play_Arrow_Effect_NextTarget(); })),
        static_cast<int>(BoardTag::MissionArrows));
    return;
  }
  parts_->hints->clearArrows();
  Remove_Arrow_Effect();
}

void PuzzlePlay::Suffle_CallBack() { host().setTurnActionBusy(false); }

}  // namespace dorvy
