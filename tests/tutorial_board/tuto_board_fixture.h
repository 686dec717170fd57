// What the demonstration board's live tests share: the board fixture on a manual clock (big blocks read the wall
// clock between hits), and plain block pictures on the board's block node for cells drawn from text rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "engine/clock.h"
#include "level/map_parser.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/tuto_board_host.h"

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
  // A board on the four-colour field below, reporting to `host`, built and at rest.
  PuzzlePlaytuto* fourColourBoard(TutoBoardHost host, CMapParser& maps);
};

// A demonstration board drawn from text rows (see board_text.h) with gravity held, so that its cells show what a
// special or a hit took; boxes of four layers to peel.
class HeldTutoBoardFixture : public TutoBoardFixture {
 protected:
  PuzzlePlaytuto& load(const std::vector<std::string>& rows, int colours = 4);
  // A box of all four layers over the cell's block, and how many of them are left.
  void box(Cell c) {
    BlockType& b = board->state().cells[c];
    b.cover = COVER_BOX;
    for (const char* name : kBoxLayers) {
      auto layer = engine::Node::create();
      layer->setName(name);
      b.sprite->addChild(std::move(layer));
    }
  }
  int boxLayers(Cell c) const {
    int n = 0;
    for (const char* name : kBoxLayers)
      if (board->state().cells[c].sprite && board->state().cells[c].sprite->childByName(name)) ++n;
    return n;
  }
  void run(float seconds) { steps(static_cast<int>(seconds * 60) + 1); }

  static constexpr const char* kBoxLayers[] = {"BoxBottom", "BoxTop", "BoxLine", "BoxRibbon"};
  CMapParser levels;
  QuietTutoHost tutoHost;
  PuzzlePlaytuto* board = nullptr;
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

inline PuzzlePlaytuto* TutoBoardFixture::fourColourBoard(TutoBoardHost host, CMapParser& maps) {
  fourColourField(maps);
  PuzzlePlaytuto* board = parent->addChild(PuzzlePlaytuto::create());
  board->initPuzzle(host, &maps);
  board->ClearMap();
  board->Remake_Game();
  steps(90);
  return board;
}

inline PuzzlePlaytuto& HeldTutoBoardFixture::load(const std::vector<std::string>& rows, int colours) {
  levels.tutorial = level;
  board = parent->addChild(PuzzlePlaytuto::create());
  board->initPuzzle(tutoHost.refs(), &levels);
  text.load(rows);
  BoardState& s = board->state();
  s = text.state;
  giveBlockPictures(*board, kBlockSize);
  s.isPlaying = true;
  s.tickLock = true;  // gravity held: the cells show what was taken
  s.colourCount = colours;
  return *board;
}

}  // namespace dorvy::testing
