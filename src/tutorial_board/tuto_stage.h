// TutoStage: what the shared builder and clear show ask of the stage around the demonstration board. The board has
// no stage of its own: it stays where its window put it, shows no start boosters, butler or lesson, and has no HUD,
// so every question gets the quiet answer and the board is never moved.
#pragma once

#include <vector>

#include "board/board_builder.h"
#include "board/board_stage.h"

namespace dorvy {

class TutoStage final : public BoardStage {
 public:
  BoardScreen screen() const override { return {}; }
  void placeBoard(engine::Vec2) override {}
  void specialTapped(Cell) override {}
  bool stageComplete() const override { return false; }
  bool carryBoosters(std::vector<Cell>&) override { return false; }
  void deliveryEnded() override {}
  bool anyBonusCell() const override { return false; }
  engine::Node* overlayParent() override { return nullptr; }
  void refreshHud() override {}
  void skipWon() override {}
  void lessonSwap(Cell, Cell) override {}
  void lessonSpecial(Cell) override {}
  void setItemTarget(Cell) override {}
};

}  // namespace dorvy
