// A headless scene with a board drawn in text: sprites are plain nodes of block size on the cell centres, under
// a parent node in the scene, and a host that records what the board asked of it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_context.h"
#include "board/board_services.h"
#include "board/board_text.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/random.h"

namespace dorvy::testing {

class RecordingHost : public BoardHost {
 public:
  bool boardBusy = false;
  bool turnBusy = false;
  int flights = 0;
  int butler = 0;
  bool lessonTakesTouches = false;
  std::vector<std::string> calls;
  std::vector<Cell> fired, hit, removed, collected;

  void setBoardActionBusy(bool b) override { boardBusy = b; }
  void setTurnActionBusy(bool b) override { turnBusy = b; }
  bool boardActionBusy() const override { return boardBusy; }
  bool turnActionBusy() const override { return turnBusy; }
  void updateMissionCount(int code) override { calls.push_back("mission " + std::to_string(code)); }
  void updateMoves(int left) override { calls.push_back("moves " + std::to_string(left)); }
  void updateScore(int) override {}
  void playCharacterFace(int face) override { calls.push_back("face " + std::to_string(face)); }
  void clearItemSelection() override { calls.push_back("item off"); }
  void setHudMode(HudMode mode) override { calls.push_back("hud " + std::to_string(static_cast<int>(mode))); }
  bool tutorialShown() const override { return false; }
  void flyToMission(int code, engine::Vec2, std::function<void()> arrived) override {
    calls.push_back("fly " + std::to_string(code));
    if (arrived) arrived();
  }
  int flightsInProgress() const override { return flights; }
  void playSound(std::string_view name) override { calls.push_back("sound " + std::string(name)); }
  void stopMusic() override { calls.push_back("stop music"); }
  void showResult(bool won, int stars, int) override {
    calls.push_back(std::string("result ") + (won ? "won " : "lost ") + std::to_string(stars));
  }
  void offerContinue(int failCount, std::function<void(bool)>) override {
    calls.push_back("continue " + std::to_string(failCount));
  }
  void sendEvent(std::string_view name, std::string_view, std::string_view) override {
    calls.push_back("event " + std::string(name));
  }
  int stock(int) const override { return 0; }
  void flyGaugeSparks(engine::Vec2, int count) override {
    calls.insert(calls.end(), static_cast<std::size_t>(count), "gauge spark");
  }
  int butlerStep() const override { return butler; }
  void lessonItemUsed(int item) override { calls.push_back("lesson used " + std::to_string(item)); }
  void flyGivenItem(int item, engine::Vec2) override { calls.push_back("given " + std::to_string(item)); }
  bool lessonTouch(TouchPhase, engine::Vec2) override { return lessonTakesTouches; }

  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

// What a family asks of the rest of the board, recorded as text ("stopHint", "fire 3,4", "remove 3,4", ...), and
// the cells fired, hit, removed and collected for a mission in order.
// A special fires when its cell is in `firing`; the stone pass reports `stonesHit`; a cell's world position is its
// centre in `geometry` when one is given; the end of a colour bomb's action clears the flag of `state` when one is
// given.
class RecordingServices : public BoardServices {
 public:
  std::vector<std::string> calls;
  std::vector<Cell> fired, hit, removed, collected;
  std::vector<Cell> firing;
  bool stonesHit = false;
  const BoardGeometry* geometry = nullptr;
  BoardState* state = nullptr;

  void settle() override { calls.push_back("settle"); }
  void restartFalling() override { calls.push_back("restartFalling"); }
  void stopHint() override { calls.push_back("stopHint"); }
  bool fireSpecial(Cell c) override {
    calls.push_back("fire " + at(c));
    fired.push_back(c);
    for (Cell f : firing)
      if (f == c) return true;
    return false;
  }
  bool stonePass() override {
    calls.push_back("stonePass");
    return stonesHit;
  }
  void hitCell(Cell c) override {
    calls.push_back("hit " + at(c));
    hit.push_back(c);
  }
  void colourBombEnd() override {
    calls.push_back("colourBombEnd");
    if (state) state->colourBombBusy = false;
  }
  void remove(Cell c, float) override {
    calls.push_back("remove " + at(c));
    removed.push_back(c);
  }
  void collectForMission(Cell c, float) override {
    calls.push_back("collect " + at(c));
    collected.push_back(c);
  }
  engine::Vec2 worldPosition(Cell c) const override { return geometry ? geometry->centre(c) : engine::Vec2{}; }

  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
  static std::string at(Cell c) { return std::to_string(c.x) + "," + std::to_string(c.y); }
};

class BoardFixture : public ::testing::Test {
 protected:
  static constexpr float kBlockSize = 70;

  BoardState& state() { return text.state; }

  void SetUp() override {
    // Every test starts from the engine's first seed, so that no test depends on the draws of the ones before it.
    engine::Random::shared().seed(1);
    engine::Director::reset();
    engine::Director::get().setDesignResolution({720, 1280}, engine::FitPolicy::ShowAll);
    engine::Director::get().runWithScene(engine::Scene::create());
    parent = engine::Director::get().scene()->addChild(engine::Node::create());
    level.mission = MapDataLight{};
    level.mission->moveCount = 20;
    level.mission->areaTotal = 1;
    level.areas.emplace_back();
  }
  void TearDown() override { engine::Director::reset(); }

  // Draws the board and gives every block a sprite of block size on its cell centre.
  void draw(const std::vector<std::string>& rows) {
    text.load(rows);
    forEachCell([&](Cell c) {
      BlockType& b = text.state.cells[c];
      if (!b.hasBlock()) return;
      auto n = engine::Node::create();
      n->setContentSize({kBlockSize, kBlockSize});
      n->setAnchorPoint({0.5f, 0.5f});
      n->setPosition(geometry.centre(c));
      b.sprite = parent->addChild(std::move(n), 10);
    });
    text.state.isPlaying = true;
  }

  BoardContext context() {
    BoardLevel l;
    l.set = &level;
    return BoardContext{text.state, counters, geometry, parent, l, tuning, host, random};
  }

  void steps(int n) { engine::Director::get().steps(n); }

  TextBoard text{{}};
  BoardCounters counters;
  BoardGeometry geometry = BoardGeometry::forScreen(1280, 1280);
  BoardTuning tuning;
  RecordingHost host;
  RecordingServices services;
  engine::Random random;
  LevelSet level;
  engine::Node* parent = nullptr;
};

}  // namespace dorvy::testing
