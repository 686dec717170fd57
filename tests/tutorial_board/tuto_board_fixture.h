// What the demonstration board's live tests share: the board fixture on a manual clock (big blocks read the wall
// clock between hits), and plain block pictures on the board's block node for cells drawn from text rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "board/board_fixture.h"
#include "engine/clock.h"
#include "level/map_parser.h"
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

// A tutorial level of one full 9 x 9 area in four colours laid so that no two neighbours match, with no spawn
// point, a mission of 99 blues and 30 moves; the area, for a test to add to.
inline MapData& fourColourField(CMapParser& maps) {
  maps.tutorial.mission.emplace();
  maps.tutorial.mission->blockKindCount = 4;
  maps.tutorial.mission->moveCount = 30;
  maps.tutorial.mission->targetTypes = {2};
  maps.tutorial.mission->targetCounts = {99};
  MapData& a = maps.tutorial.areas.emplace_back();
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      a.maskLayer[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = 1;
      a.blockLayer[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>((x + 2 * y) % 4 + 1);
    }
  }
  return a;
}

}  // namespace dorvy::testing
