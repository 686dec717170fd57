// TurnStage: what the board that plays a stage does for its turn flow, besides the services its parts answer: the
// board's own state, counters, host and context, its node and block layer, the moves left and the missions, the
// change of area, the ending's steps and splashes, and the result. The play board implements it and hands it to its
// turn flow by reference, so the flow reaches no concrete board; a test may give the flow a small fake.
#pragma once

#include "board/board_host.h"
#include "engine/types.h"

namespace engine {
class Node;
}

namespace dorvy {

struct BoardContext;
struct BoardCounters;
struct BoardState;

class TurnStage {
 public:
  virtual ~TurnStage() = default;

  // ---- What the turn reads and writes ------------------------------------------------------------------------------
  virtual BoardState& state() = 0;
  virtual BoardCounters& counters() = 0;
  // The board's host, by part.
  virtual BoardHostRefs host() const = 0;
  // The families' context as it is now (made anew with each host): tuning, level, random source, display, geometry.
  virtual BoardContext& turnContext() = 0;
  // The board's own node (its actions are the board's busy time) and its block layer (null before it is built).
  virtual engine::Node& turnNode() = 0;
  virtual engine::Node* turnLayer() = 0;
  // Moves left: the stage's move limit minus the moves made, never below 0.
  virtual int getMoveCount() const = 0;
  // Every mission of the stage is met.
  virtual bool is_EndGame_Check() const = 0;

  // ---- The stage ---------------------------------------------------------------------------------------------------
  // The old area plays out; the seconds until it is gone. Then the next area of the stage (or the stage again).
  virtual float SubMap_ChangeAction() = 0;
  virtual void Remake_Game() = 0;
  // The ending's face: the character cheers when moves were left.
  virtual void Delay_EndFace_EndingAction() = 0;
  // The board emptied once the stage is won, and the result shown after it.
  virtual void ClearMap() = 0;
  virtual void Delay_Result_UI_Action() = 0;

  // ---- The success ending ------------------------------------------------------------------------------------------
  // The ending turns the moves left into specials; false when the board has no ending of its own.
  virtual bool startEndingBonus() = 0;
  // One firing pass over the specials left: true while something is still to go off.
  virtual bool endingPass() = 0;
  // The splash as the ending starts, and the one as the stage is won.
  virtual void endingSplash() = 0;
  virtual void wonSplash() = 0;
};

}  // namespace dorvy
