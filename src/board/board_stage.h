// BoardStage: what the families of a stage ask of the board that plays it. The builder places the board on its
// screen, the input hands over the player's swaps and taps, the items and the butler hand back the start of play,
// the ending hands over the won stage and the lessons make their own moves. Everything else they need is the
// board's services or its host; the board implements this and hands it to those families by reference, and a test
// gives them a small fake instead.
#pragma once

#include <vector>

#include "board/board_types.h"
#include "engine/types.h"

namespace engine {
class Node;
}

namespace dorvy {

struct BoardScreen;

class BoardStage {
 public:
  virtual ~BoardStage() = default;

  // ---- The build ---------------------------------------------------------------------------------------------------
  // The board's screen, and the board layer moved to a position of its parent's space.
  virtual BoardScreen screen() const = 0;
  virtual void placeBoard(engine::Vec2 position) = 0;

  // ---- The player ---------------------------------------------------------------------------------------------------
  // A tapped special goes off with its touch effect.
  virtual void specialTapped(Cell c) = 0;
  // Every mission of the stage is met.
  virtual bool stageComplete() const = 0;

  // ---- The start of play --------------------------------------------------------------------------------------------
  // The stage's carrier takes the start boosters to their cells and may reorder them (the i-th arrival then serves the
  // i-th cell of the new order); false when it has none, and the boosters appear on their own.
  virtual bool carryBoosters(std::vector<Cell>& cells) = 0;
  // One delivery before play (the start boosters, the butler's bonus) has ended.
  virtual void deliveryEnded() = 0;
  // Some cell can take a start bonus: a plain block whose colour no mission asks for.
  virtual bool anyBonusCell() const = 0;
  // The node an item's dark overlay goes under.
  virtual engine::Node* overlayParent() = 0;

  // ---- The end ------------------------------------------------------------------------------------------------------
  // The HUD recounts the moves left.
  virtual void refreshHud() = 0;
  // The ending's skip reached the win: the stage's events, the board cleared and the result on its way.
  virtual void skipWon() = 0;

  // ---- Lessons ------------------------------------------------------------------------------------------------------
  // A lesson's swap, its records already exchanged, and its special fired as an item fires one.
  virtual void lessonSwap(Cell from, Cell to) = 0;
  virtual void lessonSpecial(Cell c) = 0;
  // The cell a lesson's item goes to.
  virtual void setItemTarget(Cell c) = 0;
};

}  // namespace dorvy
