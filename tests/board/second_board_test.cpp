// A second board made from the same families as the play board, with values and policies of its own: its cell
// centres at ((x - 4) * 76, (y - 4) * 75), falls that speed up by speed / 50 + 20 a step up to 1500, sweeps that
// take stones off outright, a turn that only clears the cascades, and its own level set and random source. It
// plays scripted swaps while a play board beside it plays on as it does alone.
#include <gtest/gtest.h>

#include <memory>

#include "board/board_gravity.h"
#include "board/board_matcher.h"
#include "board/board_parts.h"
#include "board/board_swap.h"
#include "board/live_board_fixture.h"
#include "board/play_hit_rules.h"
#include "board/play_spawn_draws.h"
#include "board/rules/moves.h"
#include "board/specials/board_specials.h"
#include "board/turn_flow.h"

namespace dorvy {
namespace {

using rules::HitKind;
using testing::cell;

bool isStone(const BlockType& b) { return b.kind == BLOCK_STONE || b.kind == BLOCK_BUTTERFLY_STONE; }

// A hit that removes a block takes a stone off whole: a sweep or a fish clears it at once, where the play board's
// rules give it one stone hit.
class OutrightStoneHits : public PlayHitRules {
 public:
  using PlayHitRules::PlayHitRules;
  void land(Cell c, HitKind kind, float delay) override {
    if (kind == HitKind::Remove && isStone(parts_.context->state.cells[c])) return parts_.removeQuietly(c);
    PlayHitRules::land(c, kind, delay);
  }
};

// The turn of a board that only shows moves: cascades are cleared, then the move is over.
class CascadeOnlyTurn : public TurnFlow {
 public:
  explicit CascadeOnlyTurn(BoardParts& parts) : parts_(parts) {}
  int movesOver = 0;
  void rest() override {
    bool fired = false;
    if (parts_.matcher->matchPasses(fired, true)) return runAfter(*parts_.context, 0.3f, [this] { settle(); });
    ++movesOver;
  }
  void settle() override { parts_.gravity->Switch_Tick_Moving(true); }
  bool busy() const override { return false; }

 private:
  BoardParts& parts_;
};

// The level code of a stone of four hit points.
constexpr int kStrongStone = 13;

// The second board: its state, values, level set, host and random source, and its parts.
struct SecondBoard {
  testing::TextBoard text{{}};
  BoardCounters counters;
  BoardGeometry geometry;
  BoardTuning tuning;
  LevelSet level;
  testing::RecordingHost host;
  engine::Random random;
  engine::Node* node = nullptr;
  BoardParts parts;
  CascadeOnlyTurn* turn = nullptr;

  SecondBoard(engine::Node& scene, const std::vector<std::string>& rows) {
    geometry.rowOrigin = 0;
    geometry.origin = {4, 4};
    geometry.CreateMapBack();
    tuning.fallGrowthDivisor = 50;
    tuning.fallGrowthStep = 20;
    tuning.fallMaxSpeed = 1500;
    random.seed(77);
    level.mission = MapDataLight{};
    level.mission->moveCount = 10;
    level.areas.emplace_back();
    text.load(rows);
    const int top = static_cast<int>(rows.size()) - 1;
    for (int x = 0; x < 5; ++x) level.areas[0].createPoints.push_back({static_cast<float>(x), static_cast<float>(top)});
    BoardState& s = text.state;
    s.colourCount = 3;
    s.isPlaying = true;
    node = scene.addChild(engine::Node::create());
    engine::Node* layer = node->addChild(engine::Node::create());
    BoardLevel source;
    source.set = &level;
    parts.context = std::make_unique<BoardContext>(
        BoardContext{s, counters, geometry, layer, source, tuning, host, host, host, random});
    parts.hitRules = std::make_unique<OutrightStoneHits>(parts);
    parts.spawnDraws = std::make_unique<PlaySpawnDraws>(*parts.context);
    auto flow = std::make_unique<CascadeOnlyTurn>(parts);
    turn = flow.get();
    parts.turnFlow = std::move(flow);
    parts.assemble(*node);
    parts.swap = std::make_unique<BoardSwap>(*parts.context, parts, parts, *parts.matcher);
    forEachCell([&](Cell c) {
      const int kind = s.cells[c].kind;
      const int special = s.cells[c].special;
      if (!s.cells[c].hasBlock()) return;
      s.cells[c] = BlockType{};
      parts.makeBlock(c, kind == BLOCK_STONE ? kStrongStone : kind, false);
      s.cells[c].special = special;
    });
  }
  BoardState& state() { return text.state; }
  // A swap the board takes as its input would: the records change places, and the match is resolved when the
  // slide is over.
  void swap(Cell a, Cell b) {
    std::swap(state().cells[a], state().cells[b]);
    state().tickLock = true;
    runAfter(*parts.context, tuning.swapTime, [this, a, b] { parts.swap->EndAction_BlockChange(a, b); });
  }
  // The board's own per-step driver; `fastest` keeps the highest fall speed seen.
  void step() {
    parts.gravity->tick_for_moving(engine::kStep);
    forEachCell([&](Cell c) { fastest = std::max(fastest, state().fall[c].speed); });
  }
  float fastest = 0;
};

class SecondBoardTest : public testing::LiveBoardFixture {
 protected:
  // The play board's fixture: three of colour 1 come together with the swap, and the refill draws three cells.
  const std::vector<std::string> kMainRows{"3232", "2323", "1213", "2131"};

  void startMain() {
    level.areas[0].createPoints = {{0, 3}, {1, 3}, {2, 3}, {3, 3}};
    level.mission->blockKindCount = 3;
    level.mission->targetTypes = {MISSION_SCORE};
    level.mission->targetCounts = {1'000'000};
    load(kMainRows, 3);
    board->state().tickLock = false;
  }
  // The play board's swap of (1, 0) and (1, 1), played to rest.
  void swapMain() {
    BoardState& s = board->state();
    std::swap(s.cells[cell(1, 0)], s.cells[cell(1, 1)]);
    static_cast<BoardStage&>(*board).lessonSwap(cell(1, 0), cell(1, 1));
  }
  std::vector<std::string> mainCells() {
    testing::TextBoard t{{}};
    t.state = board->state();
    return t.draw();
  }
  void run(SecondBoard* second, int n) {
    for (int i = 0; i < n; ++i) {
      if (second) second->step();
      steps(1);
      ++steps_;
    }
  }
  // Runs both boards until the second board's `n`-th move is over, its cascades included.
  void playMove(SecondBoard& second, int n) {
    for (int i = 0; i < 600 && second.turn->movesOver < n; ++i) run(&second, 1);
    ASSERT_EQ(second.turn->movesOver, n);
  }
  int steps_ = 0;
};

TEST_F(SecondBoardTest, ItsCellsSpeedsAndHitsAreItsOwn) {
  SecondBoard second(*parent, {"12312", "31231", "2S123"});
  EXPECT_EQ(second.geometry.centre(cell(0, 0)), (engine::Vec2{-4 * 76, -4 * 75}));
  EXPECT_EQ(second.geometry.centre(cell(4, 4)), (engine::Vec2{0, 0}));
  EXPECT_EQ(second.state().cells[cell(2, 2)].sprite->position(), second.geometry.centre(cell(2, 2)));

  // A line at (3, 0) sweeps its row: the stone at (1, 0) leaves whole, where the play board chips it away.
  BoardState& s = second.state();
  ASSERT_EQ(s.cells[cell(1, 0)].hp, 4);
  s.cells[cell(3, 0)].special = SPECIAL_LINE_HORIZONTAL;
  ASSERT_TRUE(second.parts.fireSpecial(cell(3, 0)));
  run(&second, 40);
  EXPECT_FALSE(isStone(s.cells[cell(1, 0)]));
  EXPECT_EQ(second.host.count("sound sound/EFF_map_bl_remove3"), 0);  // it left whole, without a stone hit
  EXPECT_EQ(second.counters.BreakSpecialLineWidth, 1);

  // The falls that refill the row speed up as this board's tuning says and never pass its cap.
  for (int i = 0; i < 200 && second.turn->movesOver == 0; ++i) run(&second, 1);
  EXPECT_GE(second.turn->movesOver, 1);
  EXPECT_GT(second.fastest, 0);
  EXPECT_LE(second.fastest, 1500);
  forEachCell([&](Cell c) {
    if (c.x < 5 && c.y < 3) {
      EXPECT_TRUE(s.cells[c].hasBlock()) << c.x << "," << c.y;
    }
  });
}

TEST_F(SecondBoardTest, BothBoardsPlayScriptedSwapsAndThePlayBoardPlaysAsAlone) {
  // The play board alone.
  startMain();
  swapMain();
  run(nullptr, 480);
  const std::vector<std::string> alone = mainCells();
  const int aloneScore = board->getScore();
  ASSERT_GT(aloneScore, 0);

  // Again, from the same seed, with the second board playing two swaps of its own beside it.
  engine::Random::shared().seed(1);
  steps_ = 0;
  startMain();
  SecondBoard second(*parent, {"12312", "21231", "12123"});
  swapMain();
  second.swap(cell(1, 0), cell(1, 1));  // a row of 1s on row 0 and of 2s on row 1
  playMove(second, 1);
  const rules::HintMove next = rules::findLineMove(second.state());
  ASSERT_TRUE(next.mover.onBoard());
  second.swap(next.mover, next.partner);
  playMove(second, 2);
  ASSERT_LE(steps_, 480);
  run(nullptr, 480 - steps_);
  EXPECT_EQ(mainCells(), alone);
  EXPECT_EQ(board->getScore(), aloneScore);
  EXPECT_GT(second.counters.Score, 0);
  EXPECT_EQ(second.counters.UserMoveCount, 2);
}

}  // namespace
}  // namespace dorvy
