// The hint stops as the rest of the board binds them, the arrow walk and the end of a reshuffle.
#include "board/puzzle_play.h"

namespace dorvy {

void PuzzlePlay::MatchAble_Action_Stop_1(engine::Node*) { hints_->MatchAble_Action_Stop(); }
void PuzzlePlay::MatchAble_Action_Stop_2(engine::Node*) { hints_->MatchAble_Action_Stop(); }
void PuzzlePlay::MatchAble_Action_Stop_3(engine::Node*) { hints_->MatchAble_Action_Stop(); }
void PuzzlePlay::MatchAble_Action_Stop_4(engine::Node*) { hints_->MatchAble_Action_Stop(); }
void PuzzlePlay::MatchAble_Action_Stop_5(engine::Node*) { hints_->MatchAble_Action_Stop(); }

void PuzzlePlay::fnSearchBlockActionStop(engine::Node* sprite, bool force) {
  hints_->fnSearchBlockActionStop(sprite, force);
}

void PuzzlePlay::fnSearchBlockActionStop_NoCheck() { hints_->fnSearchBlockActionStop_NoCheck(); }

void PuzzlePlay::Play_Arrow_Effect_NextTarget() {
  if (hints_->stepArrows()) {
    stopAction(static_cast<int>(BoardTag::MissionArrows));
    run(engine::sequence(engine::delay(BoardHints::kArrowStep),
                         engine::call([this] { Play_Arrow_Effect_NextTarget(); })),
        static_cast<int>(BoardTag::MissionArrows));
    return;
  }
  hints_->clearArrows();
  Remove_Arrow_Effect();
}

void PuzzlePlay::Suffle_CallBack() { host().setTurnActionBusy(false); }

}  // namespace dorvy
