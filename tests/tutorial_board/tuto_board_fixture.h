// What the demonstration board's live tests share: the board fixture on a manual clock (big blocks read the wall
// clock between hits), and plain block pictures on the board's block node for cells drawn from text rows.
#pragma once

#include <memory>

#include "board/board_fixture.h"
#include "engine/clock.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy::testing {

class TutoBoardFixture : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    engine::Clock::install(std::make_unique<engine::ManualClock>(1'800'000'000));
  }
  void TearDown() override {
    engine::Clock::install(nullptr);
    BoardFixture::TearDown();
  }
};

// A square picture of `size` on the cell's centre, under the board's block node.
inline engine::Node* blockPicture(PuzzlePlaytuto& board, Cell c, float size = 70) {
  auto n = engine::Node::create();
  n->setContentSize({size, size});
  n->setPosition(board.cellCentre(c));
  return board.blockLayer()->addChild(std::move(n), 10);
}

// Every block of the board gets its picture.
inline void giveBlockPictures(PuzzlePlaytuto& board, float size = 70) {
  BoardState& s = board.state();
  forEachCell([&](Cell c) {
    if (s.cells[c].hasBlock()) s.cells[c].sprite = blockPicture(board, c, size);
  });
}

}  // namespace dorvy::testing
