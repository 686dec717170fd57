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
  struct Hooks {
    std::function<void(Cell cell, bool quiet, float delay)> removeBlock;
    // Turns the block of a cell into the special of a shape, shown after `delay`.
    std::function<void(Cell cell, ShapeCode shape, float delay)> makeSpecial;
    std::function<void(Cell from, int kind, float delay)> launchFish;
    // The stone and infection hits of a cell (the colour bomb's own cell).
    std::function<void(Cell cell)> groundHits;
    std::function<void(Cell centre, int size)> fillInfection;
    // The glow of a line and bomb pair over its cell.
    std::function<void(Cell cell)> stripeEffect;
  };

  BoardCombinations(BoardContext& context, BoardSpecials& specials, Hooks hooks)
      : ctx_(context), specials_(specials), hooks_(std::move(hooks)) {}

  // Starts the combination of the swap from `from` onto `to` after the table's start delay. `effectCell` is where
  // the swap played the colour bomb's effect (the beams of a conversion leave from there). None when the pair does
  // not combine.
  rules::Combination start(Cell from, Cell to, Cell effectCell);
  // Runs a combination now.
  void run(rules::Combination c, Cell from, Cell to, Cell effectCell);

  // A freed box key reached the HUD.
  void UpCount_BreakBoxKey();

 private:
  BoardContext& ctx_;
  BoardSpecials& specials_;
  Hooks hooks_;

  void colourBombs(Cell target);
  void colourBombPlain(Cell from, Cell to);
  void colourBombConversion(rules::Combination c, Cell from, Cell to, Cell effectCell);
  void conversionCallback(rules::Combination c, Cell from, Cell to, int colour);
  void fishPair(rules::Combination c, Cell from, Cell to);
  void close(float delay);
  void stopSettle(int logPoint);
  void after(float delay, std::function<void()> fn, int tag = -1);
  void unlock(Cell a, Cell b);
};

}  // namespace dorvy
