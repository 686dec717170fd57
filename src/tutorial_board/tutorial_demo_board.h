// TutorialDemoBoard: what the block tutorial window asks of the small demonstration board that plays its scripted
// moves. The window holds an empty reference until a board is given to it; every script skips its steps then.
#pragma once

#include <cstdint>

namespace dorvy {

class TutorialDemoBoard {
 public:
  virtual ~TutorialDemoBoard() = default;
  // Reads demonstration level `level` ("maps/tuto_N_*.txt") for the rebuilds that follow. False when the level
  // cannot be read; the board then has nothing to rebuild.
  virtual bool loadLevel(int level) = 0;
  // How long, in seconds, the blocks of a rebuild take to pop in: the scripts wait that long after Remake_Game.
  virtual float popInTime() const = 0;
  // Clears the board: blocks and obstacles removed, the per-cell tables zeroed.
  virtual void ClearMap() = 0;
  // Clears the board as ClearMap does, but leaves nothing to fade away: every picture on it goes now, so that a board
  // built next shows nothing of this one.
  virtual void clearAtOnce() { ClearMap(); }
  // Rebuilds the board from its tutorial level.
  virtual void Remake_Game() = 0;
  // Starts the board's draws (new blocks, shuffles, targets) over from `seed`, so that a loop seeded alike plays
  // alike.
  virtual void seedDraws(std::uint32_t seed) = 0;
  // A scripted swap of cells (a, b) and (c, d), columns and rows.
  virtual void Tutorial_MoveBlock(int a, int b, int c, int d) = 0;
  // A drag hint: a hand fades in on (a, b), moves to (c, d) in 0.5 s and fades out.
  virtual void Tutorial_MoveHand(int a, int b, int c, int d) = 0;
  // A scripted tap that fires the cell's special block when the cell is not busy.
  virtual void Tutorial_Touched(int column, int row) = 0;
  // A tap hint: a hand fades in on the cell and presses it once.
  virtual void Tutorial_TouchHand(int column, int row) = 0;
  // The running scripts of the board stop (a close).
  virtual void stopScripts() {}
  // Nothing falls, matches or flies on the board: a scripted swap would be taken now.
  virtual bool isSettled() const { return true; }
};

}  // namespace dorvy
