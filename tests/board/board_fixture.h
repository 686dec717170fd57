// A headless scene with a board drawn in text: sprites are plain nodes of block size on the cell centres, under
// a parent node in the scene, and a host that records what the board asked of it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/board_builder.h"
#include "board/board_context.h"
#include "board/board_services.h"
#include "board/board_stage.h"
#include "board/board_text.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/random.h"

namespace dorvy::testing {

// What the board asked of its host, recorded as text ("sound NAME", "fly 3", "result won 2", ...). Each recording
// fake below answers one part of the host into this one record; a test hands the board the fakes of the parts it
// looks at (and quiet ones for the rest), or `RecordingHost`, which answers all three.
struct HostRecord {
  HostRecord() = default;
  // Shared by the fakes of one record as a virtual base: a record is not copied or moved.
  HostRecord(const HostRecord&) = delete;
  HostRecord& operator=(HostRecord&&) = delete;

  std::vector<std::string> calls;

  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

class RecordingHud : public virtual HostRecord, public HostHud {
 public:
  bool boardBusy = false;
  bool turnBusy = false;
  int flights = 0;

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
};

class RecordingPlayer : public virtual HostRecord, public HostPlayer {
 public:
  std::vector<std::pair<int, int>> stockChanges;  // item, delta
  rules::BoosterChoice boosterChoice;             // what startBoosterChoice answers
  int videoBoostersUsed = 0;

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
  void changeStock(int item, int delta) override { stockChanges.push_back({item, delta}); }
  rules::BoosterChoice startBoosterChoice() const override { return boosterChoice; }
  void videoBoosterUsed() override { ++videoBoostersUsed; }
};

class RecordingFlow : public virtual HostRecord, public HostFlow {
 public:
  int butler = 0;
  bool lessonTakesTouches = false;

  void stopMusic() override { calls.push_back("stop music"); }
  void flyGaugeSparks(engine::Vec2, int count) override {
    calls.insert(calls.end(), static_cast<std::size_t>(count), "gauge spark");
  }
  int butlerStep() const override { return butler; }
  void bubbleGunDone() override { calls.push_back("gun done"); }
  void lessonItemUsed(int item) override { calls.push_back("lesson used " + std::to_string(item)); }
  void flyGivenItem(int item, engine::Vec2) override { calls.push_back("given " + std::to_string(item)); }
  bool lessonTouch(TouchPhase, engine::Vec2) override { return lessonTakesTouches; }
};

// All three parts on one record.
class RecordingHost : public RecordingHud, public RecordingPlayer, public RecordingFlow {};

// What a family asks of the rest of the board, recorded as text ("stopHint", "fire 3,4", "remove 3,4", ...), and
// the cells fired, hit, removed and collected for a mission in order. Each recording fake below answers one of the
// board's narrow interfaces into this one record; a test hands a family the fakes of the interfaces it takes, or
// `RecordingServices`, which answers all seven. Operations that answer give `answer`.
struct ServiceRecord {
  ServiceRecord() = default;
  // Shared by the fakes of one record as a virtual base: a record is not copied or moved.
  ServiceRecord(const ServiceRecord&) = delete;
  ServiceRecord& operator=(ServiceRecord&&) = delete;

  std::vector<std::string> calls;
  std::vector<Cell> fired, hit, removed, collected;
  bool answer = false;

  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
  static std::string at(Cell c) { return std::to_string(c.x) + "," + std::to_string(c.y); }
};

class RecordingTurn : public virtual ServiceRecord, public TurnServices {
 public:
  void settle() override { calls.push_back("settle"); }
  void settleAfter(float) override { calls.push_back("settleAfter"); }
  void restartFalling() override { calls.push_back("restartFalling"); }
  bool boardBusy() const override { return false; }
};

class RecordingHints : public virtual ServiceRecord, public HintServices {
 public:
  void stopHint() override { calls.push_back("stopHint"); }
  void stopHints() override { calls.push_back("stopHints"); }
  // The same stop, bound by special creation to the sprite it replaces.
  void stopHintOver(engine::Node*, ShapeCode) override { calls.push_back("stopHint"); }
  void resetIdleTimer() override { calls.push_back("resetIdleTimer"); }
  bool showGuide() override {
    calls.push_back("showGuide");
    return answer;
  }
  void hideGuideLines(bool) override { calls.push_back("hideGuideLines"); }
  void pulseHint(Cell c) override { calls.push_back("pulse " + at(c)); }
  void setHintNode(engine::Node*) override { calls.push_back("hintNode"); }
  void removeArrows() override { calls.push_back("removeArrows"); }
  bool hasMove() override {
    calls.push_back("hasMove");
    return answer;
  }
};

class RecordingBlocks : public virtual ServiceRecord, public BlockServices {
 public:
  void makeBlock(Cell c, int code, bool) override { calls.push_back("make " + at(c) + " " + std::to_string(code)); }
  void makeSpecial(Cell c, ShapeCode shape, Cell, int, bool, float, bool, bool) override {
    calls.push_back("special " + at(c) + " " + std::to_string(static_cast<int>(shape)));
  }
  void scorePop(Cell c, int score) override { calls.push_back("score " + at(c) + " " + std::to_string(score)); }
  void remove(Cell c, float) override {
    calls.push_back("remove " + at(c));
    removed.push_back(c);
  }
  void removeQuietly(Cell c) override {
    calls.push_back("removeQuietly " + at(c));
    removed.push_back(c);
  }
  void removeMatched(Cell c) override {
    calls.push_back("removeMatched " + at(c));
    removed.push_back(c);
  }
  void hitCell(Cell c) override {
    calls.push_back("hit " + at(c));
    hit.push_back(c);
  }
  void colourHit(Cell c) override {
    calls.push_back("colourHit " + at(c));
    hit.push_back(c);
  }
  void hitBottomLater(Cell c) override { calls.push_back("bottomLater " + at(c)); }
  bool removeCascades() override {
    calls.push_back("removeCascades");
    return answer;
  }
};

class RecordingHits : public virtual ServiceRecord, public HitServices {
 public:
  void groundHits(Cell c) override { calls.push_back("ground " + at(c)); }
  void fillInfection(Cell c, int mode) override { calls.push_back("fill " + at(c) + " " + std::to_string(mode)); }
  void checkFillInfection(Cell c, int mode) override {
    calls.push_back("checkFill " + at(c) + " " + std::to_string(mode));
  }
  void hitBox(Cell c) override { calls.push_back("box " + at(c)); }
  void hitBottom(Cell c) override { calls.push_back("bottom " + at(c)); }
  void hitStone(Cell c) override { calls.push_back("stone " + at(c)); }
  void hitStoneLater(Cell c, float) override { calls.push_back("stoneLater " + at(c)); }
  void removeStone(Cell c) override { calls.push_back("removeStone " + at(c)); }
  void hitInfectionArea(Cell c, float) override { calls.push_back("infectionArea " + at(c)); }
  void hitBigBox(int kind, Cell c, int) override { calls.push_back("bigBox " + std::to_string(kind) + " " + at(c)); }
  void takeWeb(Cell c) override { calls.push_back("web " + at(c)); }
};

// A special fires when its cell is in `firing`; the end of a colour bomb's action clears the flag of `state` when
// one is given.
class RecordingSpecials : public virtual ServiceRecord, public SpecialServices {
 public:
  std::vector<Cell> firing;
  BoardState* state = nullptr;

  bool fireSpecial(Cell c) override {
    calls.push_back("fire " + at(c));
    fired.push_back(c);
    for (Cell f : firing)
      if (f == c) return true;
    return false;
  }
  void fireSpecialLater(Cell c) override { calls.push_back("fireLater " + at(c)); }
  void launchFish(Cell c, int kind, float) override { calls.push_back("fish " + at(c) + " " + std::to_string(kind)); }
  void stripe(Cell c, bool horizontal, float) override {
    calls.push_back(std::string("stripe ") + (horizontal ? "row " : "column ") + at(c));
  }
  void lineSweep(Cell c, bool horizontal, float) override {
    calls.push_back(std::string("sweep ") + (horizontal ? "row " : "column ") + at(c));
  }
  void colourStrike(int kind, engine::Vec2) override { calls.push_back("colourStrike " + std::to_string(kind)); }
  void quake() override { calls.push_back("quake"); }
  void colourBombEnd() override {
    calls.push_back("colourBombEnd");
    if (state) state->colourBombBusy = false;
  }
  void colourBombShow(engine::Vec2) override { calls.push_back("colourBombShow"); }
  void stripeGlow(Cell c) override { calls.push_back("stripeGlow " + at(c)); }
  bool itemTakes(int, Cell) const override { return answer; }
  void useItem(int item, Cell c) override { calls.push_back("item " + std::to_string(item) + " " + at(c)); }
  bool fireArmedBombs(int radius) override {
    calls.push_back("armedBombs " + std::to_string(radius));
    return answer;
  }
  void startCombination(Cell from, Cell to) override { calls.push_back("combine " + at(from) + " " + at(to)); }
};

// The stone pass reports `stonesHit`.
class RecordingObstacles : public virtual ServiceRecord, public ObstacleServices {
 public:
  bool stonesHit = false;

  bool stonePass() override {
    calls.push_back("stonePass");
    return stonesHit;
  }
  void collectStatues() override { calls.push_back("collectStatues"); }
  void collectDrops() override { calls.push_back("collectDrops"); }
  void obstacleBurst(engine::Vec2, const std::string& format, int count, int passes, float) override {
    calls.push_back(format + " " + std::to_string(count) + "x" + std::to_string(passes));
  }
  void obstacleFlash(engine::Vec2, const std::string& frame, float) override { calls.push_back("flash " + frame); }
  void webDebris(engine::Vec2) override { calls.push_back("webDebris"); }
  void infectionAreaDebris(engine::Vec2) override { calls.push_back("infectionAreaDebris"); }
  void badInfectionDebris(engine::Vec2) override { calls.push_back("badInfectionDebris"); }
  void makeBigBlock(int kind, Cell c, engine::Node*) override {
    calls.push_back("big " + std::to_string(kind) + " " + at(c));
  }
  void spreadInfection() override { calls.push_back("spreadInfection"); }
  void spreadBadInfection() override { calls.push_back("spreadBadInfection"); }
};

// `findCells` answers the cells of `cellsOf`.
class RecordingMissions : public virtual ServiceRecord, public MissionServices {
 public:
  std::vector<std::pair<int, Cell>> cellsOf;

  void findCells(int type, std::vector<Cell>& list) const override {
    for (const auto& [t, c] : cellsOf)
      if (t == type) list.push_back(c);
  }
  void collectForMission(Cell c, float) override {
    calls.push_back("collect " + at(c));
    collected.push_back(c);
  }
  void missionArrived(MissionArrival what) override {
    calls.push_back("arrived " + std::to_string(static_cast<int>(what)));
  }
  void pinwheelWings(Cell c) override { calls.push_back("wings " + at(c)); }
  bool fillPinwheelWing(Cell c, int, bool) override {
    calls.push_back("wing " + at(c));
    return answer;
  }
  void magicHat(Cell c) override { calls.push_back("hat " + at(c)); }
  void hitVase(Cell c, float) override { calls.push_back("vase " + at(c)); }
  void popBalloon(Cell c) override { calls.push_back("balloon " + at(c)); }
  void cabinetCookies(engine::Node*, int n) override { calls.push_back("cookies " + std::to_string(n)); }
  void houseBird(int n, engine::Node*) override { calls.push_back("bird " + std::to_string(n)); }
  void birdHouseBroken(engine::Vec2) override { calls.push_back("drop items"); }
  void bushBroken(Cell a, engine::Vec2) override { calls.push_back("weeds from " + at(a)); }
  void dynamiteMade(BigBlockInfo&) override { calls.push_back("dynamiteMade"); }
  bool dynamiteHit(BigBlockInfo&, int) override {
    calls.push_back("dynamiteHit");
    return answer;
  }
  bool dynamiteBombing() const override { return answer; }
};

// All seven in one record, for a family that takes many of them.
class RecordingServices : public RecordingTurn,
                          public RecordingHints,
                          public RecordingBlocks,
                          public RecordingHits,
                          public RecordingSpecials,
                          public RecordingObstacles,
                          public RecordingMissions {};

// What the stage's families ask of the board that plays it, recorded as text ("swap 1,0 2,0", "delivered", ...).
// Boosters have no carrier unless `carries`; the stage is complete with `complete`; some cell takes a bonus with
// `bonusCell`; the board is placed at `placed`.
class RecordingStage : public BoardStage {
 public:
  std::vector<std::string> calls;
  bool carries = false, complete = false, bonusCell = true;
  engine::Vec2 placed{};
  BoardScreen shown{};
  engine::Node* overlay = nullptr;
  Cell itemTarget = kNoCell;

  BoardScreen screen() const override { return shown; }
  void placeBoard(engine::Vec2 p) override { placed = p; }
  void specialTapped(Cell c) override { calls.push_back("tap " + at(c)); }
  bool stageComplete() const override { return complete; }
  bool carryBoosters(std::vector<Cell>&) override { return carries; }
  void deliveryEnded() override { calls.push_back("delivered"); }
  bool anyBonusCell() const override { return bonusCell; }
  engine::Node* overlayParent() override { return overlay; }
  void refreshHud() override { calls.push_back("hud"); }
  void skipWon() override { calls.push_back("skipWon"); }
  void lessonSwap(Cell from, Cell to) override { calls.push_back("lessonSwap " + at(from) + " " + at(to)); }
  void lessonSpecial(Cell c) override { calls.push_back("lessonSpecial " + at(c)); }
  void setItemTarget(Cell c) override { itemTarget = c; }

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

  // The families' context over the drawn board, with the fixture's host or the parts given.
  BoardContext context() { return context(host); }
  BoardContext context(BoardHostRefs parts) {
    BoardLevel l;
    l.set = &level;
    return BoardContext{text.state, counters, geometry, parent, l, tuning, parts.hud, parts.player, parts.flow, random};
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
