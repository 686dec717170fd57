// BoardEnding: the success ending as the player watches it. Each move left becomes a bubble that flies from the
// HUD to a random plain block and turns it into a line or a bomb; then every special on the board is set off,
// pass after pass, until none is left and the turn end declares the stage won. A tap while the ending fires
// skips the rest: the state works the ending out at once without pictures and the result follows a second later.
#pragma once

#include <functional>
#include <vector>

#include "board/board_context.h"
#include "board/board_services.h"
#include "board/turn_flow.h"

namespace dorvy {

class BoardEnding {
 public:
  struct Hooks {
    // A special made on a cell; `ending` scores the ending's line bonus.
    std::function<void(Cell cell, ShapeCode shape, Cell position, bool quiet, bool ending)> makeSpecial;
    std::function<void(Cell cell)> fireSpecial;  // the chained firing of one special
    std::function<engine::Vec2()> bubbleStart;   // where the bubbles leave the HUD, in board space
    std::function<void()> bubbleSound;
    std::function<void()> hudRefresh;  // the HUD recounts the moves
    // The skip reached the win: the stage's events, the board cleared and the result on its way.
    std::function<void()> skipWon;
  };

  // A special is set off every 0.05 s of a firing pass; the pass settles 0.3 s after its last slot.
  static constexpr engine::Seconds kFiringGap = 0.05f;
  static constexpr engine::Seconds kPassSettle = 0.3f;
  // Bubbles leave 0.2 s apart and fly 0.6 s.
  static constexpr engine::Seconds kBubbleGap = 0.2f;
  static constexpr engine::Seconds kBubbleFlight = 0.6f;

  // The board settles through `turn`; a colour bomb's action ends through `board`.
  BoardEnding(BoardContext& context, BoardServices& board, TurnFlow& turn, Hooks hooks)
      : ctx_(context), board_(board), turn_(turn), hooks_(std::move(hooks)) {}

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
  BoardServices& board_;
  TurnFlow& turn_;
  Hooks hooks_;
  std::vector<engine::Handle<engine::Node>> bubbles_;
  int movesLeftAtEnding_ = 0;

  int movesLeft() const;
  void launchBubble(Cell cell, engine::Seconds wait);
  void after(engine::Seconds delay, std::function<void()> fn, int tag = -1);
};

}  // namespace dorvy
