// PlayTurnFlow: the turn of the play board. At each rest the lines the fallen blocks formed are removed and the
// board falls again; armed bombs go off, infection spreads, and then the turn's verdict is carried out: the next
// area, the success ending and the win, the turn over (with a reshuffle when no move is left), the continue offer
// once for each running out of moves, or a lost attempt when even a full reshuffle found no move. A won stage is
// stored as soon as it is certain and paid as the ending earns it.
#pragma once

#include <functional>

#include "board/board_services.h"
#include "board/rules/turn_end.h"
#include "board/turn_flow.h"
#include "board/turn_stage.h"
#include "engine/node.h"

namespace dorvy {

// What the turn asks of the rest of the board: its stage for the board's own steps, and the services of its parts
// (reached when the turn asks, so the families may be made after the flow and made anew with a new host).
struct PlayTurnServices {
  TurnServices& turn;
  HintServices& hints;
  BlockServices& blocks;
  SpecialServices& specials;
  ObstacleServices& obstacles;
  MissionServices& missions;
};

class PlayTurnFlow : public TurnFlow {
 public:
  PlayTurnFlow(TurnStage& board, const PlayTurnServices& services) : board_(board), ops_(services) {}

  // The cascades, armed bombs, infection, then the verdict of the turn.
  void rest() override;
  // Restarts the falling tick (unless the swap's tick lock is set); the colour-bomb flag is cleared in any case.
  void settle() override;
  // Effects, missiles, locked cells, a pending settle or area change, an exploding cake, or, with no move left, the
  // shot of a tossed gun.
  bool busy() const override;

  // The reshuffle of a board without moves, within the budget the verdict gave it; and its end, true when the
  // shuffled board holds a move.
  void reshuffle() override;
  bool Check_Shuffle();
  // A coin that lands after the winning move is paid as it lands.
  void coinLanded() override;
  // Pays what the win has earned since the last call: the stars of the score, the coin blocks collected and the
  // piggy bank's share (for the moves left once the ending is over, none before).
  void settleWinSoFar(bool endingOver);

  // A reshuffle of this attempt spent its whole budget without finding a move.
  bool reshuffleSpent() const { return memory_.reshuffleSpent; }
  bool continueOffered() const { return memory_.continueOffered; }
  // The attempt ended with no move left even after a full reshuffle.
  bool attemptLost() const { return memory_.lost; }
  // This win was the first clear of the last stage: it opens the endless mode and is not an endless win itself.
  bool firstClearedTheLastStage() const { return firstClearOfLastStage_; }
  // The continue offer for a running out of moves (also when an area starts with none).
  void offerContinue();
  // A new attempt forgets what the last one's rests remembered.
  void forgetAttempt() { memory_ = {}; }

  // Told when the ending starts turning the moves left into specials (a watcher of the score at the goal).
  void setBonusWatch(std::function<void()> watch) { bonusWatch_ = std::move(watch); }
  const std::function<void()>& bonusWatch() const { return bonusWatch_; }

 private:
  // What the turn remembers between rests of one attempt.
  struct Memory {
    bool reshuffleSpent = false;   // a reshuffle ran out of budget
    bool continueOffered = false;  // the offer for this running out is open or answered
    bool lost = false;             // the attempt is over: no move even after a full reshuffle
    int redealCount = 0;
  };

  TurnStage& board_;
  PlayTurnServices ops_;
  Memory memory_;
  engine::Handle<engine::Node> endingDim_;
  // Set by recordWinSoFar when this win gave the last stage its first stars (the save turned endless with it).
  bool firstClearOfLastStage_ = false;
  std::function<void()> bonusWatch_;

  // The steps of the turn's end, in the order rest() takes them; each true when it has ended the rest.
  bool boardCleared();
  bool takeCascades(engine::Node& layer);
  bool fireArmedBomb();
  bool waitWhileBusy(engine::Node& layer);
  void spreadInfection();
  rules::TurnEndFacts turnFacts(const engine::Node& layer) const;
  void carryOut(const rules::TurnEndFacts& f, const rules::TurnEndDecision& d, engine::Node& layer);
  void restartMover();
  void startEnding();
  void endingStep();
  void stageWon();
  // Stores the win as soon as it is certain, with the stars the score has earned so far.
  void recordWinSoFar();
  int iconsInFlight() const;
  bool gunShotAwaited() const;
};

}  // namespace dorvy
