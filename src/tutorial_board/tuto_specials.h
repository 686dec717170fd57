// TutoSpecials: how a special block of the demonstration board goes off. The dispatcher fires a cell's line, bomb,
// colour bomb or fish; a line removes its own block at once and sweeps its row or column one cell per 0.05 s to
// the edges, hitting what it meets by the board's hit rules and every cell's ground (the infection areas and stones
// beside the sweep's path, and the good-infection fill of its row or column); three lines sweep side by side; a
// colour bomb strikes every plain block of its own colour one second after its beams; a relay fires every line or
// bomb of one colour. The blasts themselves, the removal of a block and the obstacles' own hits are the shared
// families' (reached through the parts), so this class holds only the demonstration board's timing and order.
#pragma once

#include <algorithm>

#include "board/board_parts.h"
#include "board/board_state.h"
#include "board/board_types.h"
#include "engine/node.h"
#include "engine/types.h"
#include "tutorial_board/colour_beam.h"

namespace dorvy::tuto {

class TutoSpecials : public SpecialFiring {
 public:
  explicit TutoSpecials(BoardParts& parts) : parts_(parts) {}

  bool fire(Cell c, float delay) override { return SpecialBlock_Crash(c, delay) != 0; }

  // Fires the special of a cell. 1 when it went off; 0 for a web (only the web comes off), an armed bomb (only its
  // bottom layer is hit) and a cell without a special.
  int SpecialBlock_Crash(Cell c, float delay);

  // A line with its stripe, and the refill 1 s later.
  void Width_Crash_OneLine(Cell c, float delay) { lineOneLine(c, true, delay); }
  void Height_Crash_OneLine(Cell c, float delay) { lineOneLine(c, false, delay); }
  // The line alone: its origin (when it holds a line) goes after `delay`, and each sweep starts `delay` later.
  void Width_Crash(Cell c, float delay) { line(c, true, delay); }
  void Height_Crash(Cell c, float delay) { line(c, false, delay); }
  // Three neighbouring lines; the neighbours start 0.1 s after the centre. A neighbour that would lie off the board
  // is left out, its trails too.
  void Width_Crash_ThreeLine(Cell c, float delay) { threeLines(c, true, delay); }
  void Height_Crash_ThreeLine(Cell c, float delay) { threeLines(c, false, delay); }
  // One step of a sweep; each schedules the next until the board's edge.
  void Left_Crash_Action(Cell c) { sweepStep(c, -1, 0); }
  void Right_Crash_Action(Cell c) { sweepStep(c, 1, 0); }
  void Up_Crash_Action(Cell c) { sweepStep(c, 0, 1); }
  void Down_Crash_Action(Cell c) { sweepStep(c, 0, -1); }

  // The colour bomb's strike: every block of `colour` without a special is hit 1 s after its beam from `from`
  // (board space); the refill follows, as the pending action, 1.05 s after the strike started.
  void FiveMatchBlock_Action(int colour, engine::Vec2 from);
  // A colour bomb cell goes off with its own colour.
  void EqualBlock_Crash(Cell c);
  // The colour bomb's busy flag is cleared.
  void EqualBlock_Crash_End();
  // A colour bomb swapped with a plain block strikes the plain block's colour.
  void colourBombWithPlain(Cell bomb, Cell partner);
  // Two fish swapped together: three missiles leave cell `b` 0.1 s apart, both fish go, and the board refills 2 s
  // later. No blast.
  void fishPair(Cell a, Cell b);
  // The cell's block goes at once, without its kind's rule.
  void EqualCrash_Crash(Cell c);
  // Fire every line (`RelaySpecial` 1 or 2) or bomb (5) of `RelayColor`, then refill 0.4 s later.
  void Relay_WH_Crash();
  void Relay_Boom_Crash();

  // One hit on one cell (items, the bubble gun and the colour bomb): its ground, then its cover, its special or its
  // block. A cell marked for the stone pass keeps its block.
  void CrashBlock_at_Point(Cell c, float delay);

  // The ground hits of a cell: the infection areas and stones of the cell and, by `mode`, of its neighbours (0 the
  // cells above and below, 1 left and right, 2 or 3 the square of that half-width with 0.05 s per step); then the
  // good-infection check of its row (`fillMode` 100) or column (101). An infection area already waiting for its
  // removal is not counted again.
  void groundHits(Cell c, int mode, float delay, int fillMode);
  // The infection areas, and the stones, that a hit of `mode` reaches from a cell (the same reach as above).
  void infectionHits(Cell c, int mode, float delay);
  void stoneHits(Cell c, int mode, float delay);

  // The colour and the special a relay fires (set by the colour-bomb combinations).
  int RelayColor = 0;
  int RelaySpecial = 0;

  // The stripe of a line: its two trails and a flashing bar across the cell; the sound waits for the ending's
  // line sound while the success ending plays.
  void Create_Eff_Stripe(Cell c, int direction, float delay);
  // The two particle trails of a line leaving a cell both ways along its row (`direction` 0) or column (1), shown
  // after `start`. They run to the edge of the board, never across the panel the board sits in.
  void Create_Eff_Stripe_WB(Cell c, int direction, float delay) {
    trails(c, direction, std::max(0.0f, delay - 0.2f), 23);
  }

  // Stops the pending refill (the board's tag-1 action), with the log line of the step that stops it (none when
  // negative).
  void stopPendingRefill(int logPoint);
  // The pending refill after `wait`: the colour bomb's flag is cleared and the board falls again.
  void refillEnding(float wait);
  // The board's water series, which the colour bomb's beams play.
  BeamFrames beamFrames;

 private:
  BoardParts& parts_;
  // The picture of the infection area each cell's pending removal waits on, so that a second hit is not counted.
  Grid<engine::Handle<engine::Node>> infectionPending_;

  void lineOneLine(Cell c, bool horizontal, float delay);
  void line(Cell c, bool horizontal, float delay);
  void threeLines(Cell c, bool horizontal, float delay);
  void sweepStep(Cell c, int dx, int dy);
  void infectionHit(Cell c, float delay);
  // Calls `hit` for the cell and the neighbours that `mode` reaches, each with its wait.
  template <class F>
  void reach(Cell c, int mode, float delay, F&& hit);
  void hitFlash(Cell c);
  void relay(bool lines, int logPoint);
  void trails(Cell c, int direction, float start, float startSize);
};

}  // namespace dorvy::tuto
