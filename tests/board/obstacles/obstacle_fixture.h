// The board fixture with the obstacle families on one context, parts that record what they asked, pictures of
// plain texture for the frames the tests look at, and a host whose icon flights land only when told to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/counting_turn_flow.h"
#include "board/obstacles/board_big_blocks.h"
#include "board/obstacles/board_bottom_layer.h"
#include "board/obstacles/board_covers.h"
#include "board/obstacles/board_infection.h"
#include "board/obstacles/board_statues.h"
#include "board/obstacles/board_stones.h"
#include "engine/clock.h"
#include "engine/render/texture.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"

namespace dorvy::testing {

// The HUD part, whose flights wait until land() is called, so a test sees the counters while icons are on their
// way. The obstacles ask nothing of the host's other parts.
class FlightHud : public RecordingHud {
 public:
  std::vector<std::function<void()>> waiting;
  void flyToMission(int code, engine::Vec2, std::function<void()> arrived) override {
    calls.push_back("fly " + std::to_string(code));
    waiting.push_back(std::move(arrived));
  }
  void land() {
    auto due = std::move(waiting);
    waiting.clear();
    for (auto& f : due)
      if (f) f();
  }
};

// The parts as the obstacle families see them: bursts, flashes and the mission objects' steps are recorded, the
// drop items collected and the settles and restarts counted; the stone pass's infection and box hits reach the
// fixture's own families.
class ObstacleParts : public RecordingServices {
 public:
  std::vector<std::string> bursts;
  std::vector<std::string> hooked;  // calls to the steps of the mission-object families
  std::vector<Cell> dropsCollected;
  int settles = 0, restarts = 0;
  bool dynamiteTakes = true;
  std::function<void(Cell)> infectionHit, boxHit;

  void obstacleBurst(engine::Vec2, const std::string& format, int count, int passes, float) override {
    bursts.push_back(format + " " + std::to_string(count) + "x" + std::to_string(passes));
  }
  void obstacleFlash(engine::Vec2, const std::string& frame, float) override { bursts.push_back("flash " + frame); }
  void cabinetCookies(engine::Node* cabinet, int n) override {
    for (int i = 0; i < n; ++i) {
      auto cookie = engine::Node::create();
      cookie->setName("Tag_Cookie");
      cabinet->addChild(std::move(cookie));
    }
    hooked.push_back("cookies " + std::to_string(n));
  }
  void houseBird(int n, engine::Node*) override { hooked.push_back("bird " + std::to_string(n)); }
  void birdHouseBroken(engine::Vec2) override { hooked.push_back("drop items"); }
  void bushBroken(Cell a, engine::Vec2) override {
    hooked.push_back("weeds from " + std::to_string(a.x) + "," + std::to_string(a.y));
  }
  void dynamiteMade(BigBlockInfo&) override {}
  bool dynamiteHit(BigBlockInfo&, int) override { return dynamiteTakes; }
  void remove(Cell c, float) override { dropsCollected.push_back(c); }
  void settleAfter(float) override { ++settles; }
  void restartFalling() override { ++restarts; }
  void hitInfectionArea(Cell c, float) override {
    if (infectionHit) infectionHit(c);
  }
  void hitBox(Cell c) override {
    if (boxHit) boxHit(c);
  }
};

class ObstacleFixture : public BoardFixture {
 protected:
  FlightHud flights;
  QuietPlayer noPlayer;
  HostFlow noFlow;
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<BoardBottomLayer> bottom;
  std::unique_ptr<BoardInfection> infection;
  std::unique_ptr<BoardStones> stones;
  std::unique_ptr<BoardStatues> statues;
  std::unique_ptr<BoardCovers> covers;
  std::unique_ptr<BoardBigBlocks> big;
  engine::ManualClock* clock = nullptr;
  ObstacleParts parts;
  CountingTurnFlow turn;

  void SetUp() override {
    BoardFixture::SetUp();
    auto c = std::make_unique<engine::ManualClock>(1'800'000'000);
    clock = c.get();
    engine::Clock::install(std::move(c));
  }
  void TearDown() override {
    engine::Clock::install(nullptr);
    BoardFixture::TearDown();
  }

  // Draws the board and makes the families over it.
  void make(const std::vector<std::string>& rows) {
    parent->removeAllChildren();
    draw(rows);
    BoardLevel l;
    l.set = &level;
    ctx = std::make_unique<BoardContext>(
        BoardContext{text.state, counters, geometry, parent, l, tuning, flights, noPlayer, noFlow, random});
    bottom = std::make_unique<BoardBottomLayer>(*ctx, parts);
    infection = std::make_unique<BoardInfection>(*ctx, parts, turn);
    covers = std::make_unique<BoardCovers>(*ctx, parts);
    parts.infectionHit = [this](Cell c) { infection->Crash_Stone_Infection_Object(c, 0); };
    parts.boxHit = [this](Cell c) { covers->CrashObject_Box(c); };
    stones = std::make_unique<BoardStones>(*ctx, parts, parts);
    statues = std::make_unique<BoardStatues>(*ctx, parts, parts);
    big = std::make_unique<BoardBigBlocks>(*ctx, parts, parts);
  }

  // A picture of plain texture for each frame name, so that sprites made from them exist and tell their name.
  void frames(std::initializer_list<std::string> names, int w = 60, int h = 60) {
    for (const std::string& name : names) {
      auto texture = std::make_shared<engine::Texture>(engine::Image::filled(w, h, {255, 255, 255, 255}), name);
      held_.push_back(engine::SpriteFrame::create(texture));
      engine::SpriteFrameCache::get().addFrame(name, held_.back());
    }
  }
  static std::string frameOf(const engine::Node* n) {
    const auto* s = dynamic_cast<const engine::Sprite*>(n);
    return s && s->texture() ? s->texture()->name() : std::string{};
  }

  // Puts a block of `kind` with `hp` in a cell, with a sprite of block size.
  void put(Cell c, int kind, int hp = 0, int cover = COVER_NONE) {
    BlockType& b = state().cells[c];
    if (!b.sprite) {
      auto n = engine::Node::create();
      n->setContentSize({kBlockSize, kBlockSize});
      n->setPosition(geometry.centre(c));
      b.sprite = parent->addChild(std::move(n), 10);
    }
    state().cellMask[c] = true;
    b.kind = kind;
    b.hp = hp;
    b.cover = cover;
  }
  // A bottom-layer object with a picture.
  void floor(Cell c, int type, int hp = 1) {
    Object_Ice_Type& slot = state().ice[c];
    auto n = engine::Node::create();
    n->setPosition(geometry.centre(c));
    slot.sprite = parent->addChild(std::move(n), 2);
    slot.type = type;
    slot.hp = hp;
  }
  void seconds(float s) {
    const int n = static_cast<int>(s * 60 + 0.5f);
    for (int i = 0; i < n; ++i) {
      clock->advance(1.0 / 60);
      steps(1);
    }
  }

 private:
  std::vector<engine::SpriteFramePtr> held_;
};

}  // namespace dorvy::testing
