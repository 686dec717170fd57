// TutoEnding: the demonstration board's end of a level and its success ending. At rest with every mission met it
// goes to the next area or starts the ending: the moves left fly in as missiles that make line specials, crash
// passes fire every special in a mixed order, and the won level sends its events, plays the result production and
// asks the board's host for the result. The skip resolves all of it at once. Its pending calls run on the board's
// node under PuzzlePlaytuto::kEndingTag, so that the board's own stops reach them.
#pragma once

#include <memory>

#include "board/board_context.h"
#include "board/board_types.h"
#include "engine/node.h"
#include "tutorial_board/tuto_records.h"

namespace dorvy {

class PuzzlePlaytuto;
class BoardClearShow;

namespace tuto {

class TutoEnding {
 public:
  explicit TutoEnding(PuzzlePlaytuto& board);
  ~TutoEnding();
  TutoEnding(const TutoEnding&) = delete;
  TutoEnding& operator=(const TutoEnding&) = delete;

  // ---- The turn end's verdict (tuto_ending.cpp) ------------------------------------------------------------------
  // The turn end's last step at rest: met missions go to the next area or the ending, unmet ones to the next move
  // or, with no move left, to the host's continue offer.
  void endOfStageStep();
  // Every mission is met at the end of a turn.
  void onMissionsMet();

  // ---- The success ending ------------------------------------------------------------------------------------------
  // The ending starts: splash, darkening, logo; the missiles follow.
  void startEnding();
  void Action_AquaSplash();
  void Delay_EndFace_EndingAction();
  void Delay_EndFace2_EndingAction();
  // Each move left sends a missile from the gun point to a plain block, which becomes a line special.
  void Make_SpecialBlock_GameSuccess();
  void Make_SpecialBlock_MakeSpecialBlock(engine::Node* missile, Cell cell);
  void Make_SpecialBlock_GameSuccess_End();
  // One crash pass: every special fires in a mixed order; true while specials remain.
  bool Make_SpecialBlock_GameSuccess_CrashBlock();
  int SpecialBlock_Crash_EndingAction(BlockTypeTuto& cell, int x, int y, float delay);
  void Width_Crash_OneLine_EndingAction(int x, int y, float delay);
  void Height_Crash_OneLine_EndingAction(int x, int y, float delay);
  float Width_Crash_EndingAction(int x, int y, float delay);
  float Height_Crash_EndingAction(int x, int y, float delay);
  void GameEndAction_Exit();
  // The level is won: the events, the board cleared, the result production and, 2.5 s later, the result.
  void finishStage();
  void Action_AquaSplash2();
  void Delay_Result_UI_Action();
  int endingMoveCount() const { return EndingMoveCount; }
  // The stars of the score by the level's rank scores.
  int starsOfScore() const;

  // ---- Skipping the ending (tuto_ending.cpp) ------------------------------------------------------------------
  // The rest of the ending at once: what the ending still had scheduled is cancelled.
  void Skip_EndGame();
  void Make_SpecialBlock_GameSuccess_Quick();
  void Skip_BlockCreate();

 private:
  BoardClearShow& clearShow();
  void sendSuccessEvents();
  void launchEndingMissile(Cell cell, float wait);
  void endingLineOrigin(int x, int y, int mode, float delay);

  PuzzlePlaytuto& board_;
  int EndingMoveCount = 0;
  float EndingCrashDelay = 0;
  bool EndingConversion = false;
  bool EndingCrashMute = false;
  engine::Handle<engine::Node> EndingCover;
  std::unique_ptr<BoardClearShow> clearShow_;
  // The context it was made over; the board's families are remade with a new one.
  const BoardContext* showsContext_ = nullptr;
};

}  // namespace tuto
}  // namespace dorvy
