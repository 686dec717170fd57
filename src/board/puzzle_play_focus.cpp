// The board's side of the stage focus tutorial: whether the board is at rest for the next step, and the touches
// that go to the lesson instead of the board while one runs.
#include "board/puzzle_play.h"
#include "ui/windows/game_tutorial_mgr.h"

namespace dorvy {

bool PuzzlePlay::fnMatchCheck() const {
  return !counters_.Moving && !counters_.IsBalloonAction && !state_.colourBombBusy && !state_.itemBusy &&
         !state_.tickLock && !state_.shuffling && !host().boardActionBusy();
}

bool PuzzlePlay::focusTutorialTouch(FocusTouch phase, engine::Vec2 location) {
  GameTutorialMgr* lesson = GameTutorialMgr::existing();
  if (!lesson || !lesson->fnGetStageFocusTutorialCheck()) return false;
  switch (phase) {
    case FocusTouch::Began:
      lesson->fnTouchBegan(location);
      break;
    case FocusTouch::Moved:
      lesson->fnTouchMoved(location);
      break;
    case FocusTouch::Ended:
      lesson->fnTouchEnded(location);
      break;
  }
  return true;
}

}  // namespace dorvy
