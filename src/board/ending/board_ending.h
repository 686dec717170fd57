// BoardEnding: the success ending as the player watches it. Each move left becomes a bubble that flies from the
// HUD to a random plain block and turns it into a line or a bomb; then every special on the board is set off,
// pass after pass, until none is left and the turn end declares the stage won. A tap while the ending fires
// skips the rest: the state works the ending out at once without pictures and the result follows a second later.
#pragma once

#include <functional>
#include <vector>

#include "board/board_context.h"
#include "board/board_services.h"
#include "board/board_stage.h"
#include "board/turn_flow.h"

namespace dorvy {

class BoardEnding {
 public:
  // A special is set off every 0.05 s of a firing pass; the pass settles 0.3 s after its last slot.
  static constexpr engine::Seconds kFiringGap = 0.05f;
  static constexpr engine::Seconds kPassSettle = 0.3f;
  // Bubbles leave 0.2 s apart and fly 0.6 s.
  static constexpr engine::Seconds kBubbleGap = 0.2f;
  static constexpr engine::Seconds kBubbleFlight = 0.6f;

  // The board settles through `turn`; the bubbles' specials are made and fired, and a colour bomb's action ends,
  // through the services. The bubbles leave from the host's HUD; the HUD's count and the skip's win are the stage's.
  BoardEnding(BoardContext& context, BlockServices& blockOps, SpecialServices& specialOps, TurnFlow& turn,
              BoardStage& stage)
      : ctx_(context), blockOps_(blockOps), specialOps_(specialOps), turn_(turn), stage_(stage) {}

  // The bonus: a bubble for each move left.
  void Make_SpecialBlock_GameSuccess();
  // A bubble lands on its cell.
  void Make_SpecialBlock_MakeSpecialBlock(engine::Node* bubble, Cell cell);
  void Make_SpecialBlock_GameSuccess_End();
  // One firing pass; true when something is still to go off.
  bool Make_SpecialBlock_GameSuccess_CrashBlock();
  void GameEndAction_Exit();
  // The last bubble has left: the list is emptied and the HUD character cheers.
  void Delay_EndFace2_EndingAction();
  // The skip: the rest of the ending at once. `boardNode` runs the board's hide and show.
  void Skip_EndGame();

  int movesLeftAtEnding() const { return movesLeftAtEnding_; }
  // Bubbles still flying to the board.
  int bubblesInFlight() const;

 private:
  BoardContext& ctx_;
  BlockServices& blockOps_;
  SpecialServices& specialOps_;
  TurnFlow& turn_;
  BoardStage& stage_;
  std::vector<engine::Handle<engine::Node>> bubbles_;
  int movesLeftAtEnding_ = 0;

  int movesLeft() const;
  void launchBubble(Cell cell, engine::Seconds wait);
  void after(engine::Seconds delay, std::function<void()> fn, int tag = -1);
};

}  // namespace dorvy
