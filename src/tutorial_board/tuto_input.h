// TutoInput: the demonstration board's touches, its swap and the hooks its scripts drive. A touch begins, moves and
// ends (locations in world space); a running lesson step limits what may be selected and dragged (touch_rules.h).
// The swap slides both blocks and hands the pair to the board's combinations or its match check. The scripted
// moves and taps go the same way, and their hand hints are drawn on the board.
#pragma once

#include "board/board_types.h"
#include "engine/node.h"
#include "engine/types.h"
#include "tutorial_board/tuto_records.h"

namespace dorvy {

class PuzzlePlaytuto;

namespace tuto {

class TutoInput {
 public:
  explicit TutoInput(PuzzlePlaytuto& board);

  // A touch that begins selects its block, or makes it the target of the chosen item; it is refused (false) while
  // the board is locked, by a lesson step, or when it hits no block. A move is refused (false) only while the
  // board is locked.
  bool TouchBegin_CheckPuzzle(engine::Vec2 location);
  bool TouchMove_CheckPuzzle(engine::Vec2 location);
  void TouchEnd_CheckPuzzle(engine::Vec2 location);
  // The tentative swap of the selected cell with its neighbour in MoveDirection.
  void Checking_BlockMove();
  // The blocks of two cells change places: `target` is the destination cell (x, y), `source` the cell of the block
  // that moves there; the sprites slide and the pair is resolved (a pair of specials that combine starts its
  // combination, any other goes to the match check). The caller exchanges the two records after the call. Nothing
  // happens unless both cells have a sprite.
  void Action_BlockChange(BlockTypeTuto& target, BlockTypeTuto& source, int x, int y);
  // The block of a cell may be swapped.
  bool isPossible_MoveBlock(Cell c) const;
  // The hint arrows go.
  void Remove_Arrow_Effect();
  // One step of the hint arrows along the fall directions; while any stepped the next follows 0.15 s later (tag
  // 1122), otherwise the arrows go. Nothing starts it.
  void Play_Arrow_Effect_NextTarget();

  // The demonstration hooks (TutorialDemoBoard): a scripted swap, a drag hint, a scripted tap and a tap hint.
  void Tutorial_MoveBlock(int a, int b, int c, int d);
  void Tutorial_MoveHand(int a, int b, int c, int d);
  void Tutorial_Touched(int column, int row);
  void Tutorial_TouchHand(int column, int row);

 private:
  bool tapCell(Cell c);
  engine::Vec2 toBoardSpace(engine::Vec2 location) const;
  void clearSelection();
  static bool validCell(int x, int y);
  engine::Node* hand(int z);
  engine::Vec2 handPoint(Cell c) const;

  PuzzlePlaytuto& board_;
  // Where the running touch began and where its last event was, in world space.
  engine::Vec2 touchStart_{};
  engine::Vec2 touchPrevious_{};
};

}  // namespace tuto
}  // namespace dorvy
