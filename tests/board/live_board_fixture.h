// A board face on the live families. FaceFixture starts one on the fixture's level and host; LiveBoardFixture also
// draws it from text rows, with gravity held so that the cells show what a hit did (the on-board tables of
// obstacles and of mission objects share it).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/puzzle_play.h"
#include "engine/clock.h"

namespace dorvy::testing {

class FaceFixture : public BoardFixture {
 protected:
  PuzzlePlay* board = nullptr;

  // A board face under the fixture's parent, started on its level and host over a 1280 x 1280 screen.
  PuzzlePlay* makeFace() {
    board = parent->addChild(PuzzlePlay::create(engine::Random::shared()));
    BoardLevel l;
    l.set = &level;
    board->initPuzzle(host, l, 1280, 1280);
    return board;
  }
};

class LiveBoardFixture : public FaceFixture {
 protected:
  void SetUp() override {
    FaceFixture::SetUp();
    engine::Clock::install(std::make_unique<engine::ManualClock>(1'800'000'000));
  }
  void TearDown() override {
    engine::Clock::install(nullptr);
    FaceFixture::TearDown();
  }
  // A fresh board face drawn from the rows, playing with `colours` block colours.
  void load(const std::vector<std::string>& rows, int colours) {
    if (board) board->removeFromParent();
    makeFace()->setVisible(true);
    text.load(rows);
    BoardState& s = board->state();
    s = text.state;
    forEachCell([&](Cell c) {
      if (s.cells[c].hasBlock()) s.cells[c].sprite = block(c);
    });
    s.isPlaying = true;
    s.tickLock = true;
    s.colourCount = colours;
  }
  engine::Node* layer() { return board->childByTag(PuzzlePlay::kBlockLayerTag); }
  engine::Node* block(Cell c) {
    auto n = engine::Node::create();
    n->setContentSize({kBlockSize, kBlockSize});
    n->setPosition(board->cellCentre(c));
    return layer()->addChild(std::move(n), 10);
  }
  void put(Cell c, int kind, int hp) {
    BlockType& b = board->state().cells[c];
    if (!b.sprite) b.sprite = block(c);
    b.kind = kind;
    b.hp = hp;
  }
};

}  // namespace dorvy::testing
