// BoardCombinations: two swapped specials, or a colour bomb and a plain block, fire together. The pair picks one
// row of the combination table (board/rules/combinations.h); this class runs it in time: the board wipe of two
// colour bombs, the colour bomb's strike or its conversion of a colour into lines, bombs or fish that a relay then
// fires, the cross of two lines, the three rows and columns of a line and a bomb, the large blast of two bombs and
// the fish missiles of the fish pairs. Single firings, sweeps and blasts go through BoardSpecials; what a hit does
// to a cell is the board's hit rules, the ones its specials land their hits with.
#pragma once

#include <functional>

#include "board/board_context.h"
#include "board/rules/combinations.h"
#include "board/specials/board_specials.h"

namespace dorvy {

class BoardCombinations {
 public:
  // The pairs fire, sweep and blast through `specials`; their removals, new specials, fish, ground hits and glows
  // go through the services.
  BoardCombinations(BoardContext& context, BlockServices& blockOps, HitServices& hitOps, SpecialServices& specialOps,
                    BoardSpecials& specials)
      : ctx_(context), blockOps_(blockOps), hitOps_(hitOps), specialOps_(specialOps), specials_(specials) {}

  // Starts the combination of the swap from `from` onto `to` after the table's start delay. `effectCell` is where
  // the swap played the colour bomb's effect (the beams of a conversion leave from there). None when the pair does
  // not combine.
  rules::Combination start(Cell from, Cell to, Cell effectCell);
  // Runs a combination now.
  void run(rules::Combination c, Cell from, Cell to, Cell effectCell);

  // A freed box key reached the HUD.
  void UpCount_BreakBoxKey();
  // The merge show of two specials: blurred copies of both wobble into one another under four sparkles. Nothing
  // starts it.
  void BlockMoveAction_UserDrag_MoveSpecialAdd(Cell a, Cell b, int count);

  // ---- The combinations by pair; `from` is the dragged cell, `to` the cell it was dropped on ----------------------
  // Two colour bombs: the counters, then the rainbow sound and, 2.2 s later, the wipe of the whole board in a
  // ripple from `target`.
  void CrashAction_Equal_Equal(Cell target);
  void CrashAction_Equal_Equal_infectionAction(Cell target);
  void CrashAction_Equal_Equal_CallBack(Cell target);
  // A colour bomb and a plain block: the colour bomb strikes every block of the other's colour.
  void CrashAction_Equal_Normal(Cell from, Cell to);
  // Clears the colour-bomb busy flag; no combination ends through it.
  void CrashAction_Equal_Normal_CallBack();
  // A colour bomb with a line, a bomb or a fish: one colour turns into that special, cell by cell, each change
  // (DelayMakeBlock) with a water beam from `from`; 2.3 s later the callback removes the colour bomb and the relay
  // fires the specials of `colour`.
  void CrashAction_Equal_WH(Cell from, Cell to, Cell effectCell) {
    colourBombConversion(rules::Combination::ColourBombLine, from, to, effectCell);
  }
  void CrashAction_Equal_Boom(Cell from, Cell to, Cell effectCell) {
    colourBombConversion(rules::Combination::ColourBombBomb, from, to, effectCell);
  }
  void CrashAction_Square_Equal(Cell from, Cell to, Cell effectCell) {
    colourBombConversion(rules::Combination::ColourBombFish, from, to, effectCell);
  }
  void CrashAction_Equal_WH_DelayMakeBlock(engine::Vec2 from, Cell cell, int colour, ShapeCode shape) {
    delayMakeBlock(from, cell, colour, shape);
  }
  void CrashAction_Equal_Boom_DelayMakeBlock(engine::Vec2 from, Cell cell, int colour, ShapeCode shape) {
    delayMakeBlock(from, cell, colour, shape);
  }
  void CrashAction_Square_Equal_DelayMakeBlock(engine::Vec2 from, Cell cell, int colour, ShapeCode shape) {
    delayMakeBlock(from, cell, colour, shape);
  }
  void CrashAction_Equal_WH_CallBack(Cell from, Cell to, int colour) {
    conversionCallback(rules::Combination::ColourBombLine, from, to, colour);
  }
  void CrashAction_Equal_Boom_CallBack(Cell from, Cell to, int colour) {
    conversionCallback(rules::Combination::ColourBombBomb, from, to, colour);
  }
  void CrashAction_Square_Equal_CallBack(Cell from, Cell to, int colour) {
    conversionCallback(rules::Combination::ColourBombFish, from, to, colour);
  }
  // Two lines: the row and the column of `to`.
  void CrashAction_WH_WH(Cell from, Cell to);
  // A line and a bomb: three rows and three columns about `to`.
  void CrashAction_WH_Boom(Cell from, Cell to);
  // Two bombs: the large blast about `to`.
  void CrashAction_Boom_Boom(Cell from, Cell to);
  // A fish with a horizontal line, a vertical line or a bomb: one missile carrying it; two fish: three missiles.
  void CrashAction_Square_Width(Cell from, Cell to);
  void CrashAction_Square_Height(Cell from, Cell to);
  void CrashAction_Square_Boom(Cell from, Cell to);
  void CrashAction_Square_Square(Cell from, Cell to);
  // The other pairs end through their closing sequence; these callbacks stay empty.
  void CrashAction_WH_Boom_CallBack() {}
  void CrashAction_WH_WH_CallBack() {}
  void CrashAction_Boom_Boom_CallBack() {}
  void CrashAction_Square_Boom_CallBack() {}
  void CrashAction_Square_Width_CallBack() {}
  void CrashAction_Square_Height_CallBack() {}
  void CrashAction_Square_Square_CallBack() {}

 private:
  BoardContext& ctx_;
  BlockServices& blockOps_;
  HitServices& hitOps_;
  SpecialServices& specialOps_;
  BoardSpecials& specials_;

  // The block of a cell is removed: at once and quietly, or with its removal after `delay`.
  void removeBlock(Cell c, bool quiet, float delay);

  void colourBombConversion(rules::Combination c, Cell from, Cell to, Cell effectCell);
  // One converted cell comes due: a special with its beam, or a web or box layer taken off.
  void delayMakeBlock(engine::Vec2 from, Cell cell, int colour, ShapeCode shape);
  void conversionCallback(rules::Combination c, Cell from, Cell to, int colour);
  void fishPair(rules::Combination c, Cell from, Cell to);
  void close(float delay);
  void stopSettle(int logPoint);
  void after(float delay, std::function<void()> fn, int tag = -1);
  void unlock(Cell a, Cell b);
};

}  // namespace dorvy
