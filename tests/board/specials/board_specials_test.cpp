#include "board/specials/board_specials.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/counting_turn_flow.h"
#include "board/specials/recording_hit_rules.h"

namespace dorvy {
namespace {

using rules::FireResult;
using rules::HitKind;
using testing::cell;

class BoardSpecialsTest : public testing::BoardFixture {
 protected:
  struct Removal {
    Cell cell;
    int step;
    float delay;
    bool operator==(const Removal&) const = default;
  };
  std::vector<Removal> removed;
  std::vector<std::pair<Cell, HitKind>> hits;
  std::vector<std::pair<Cell, int>> launches;
  int step = 0;
  testing::CountingTurnFlow turn;
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<testing::RecordingHitRules> hitRules;
  std::unique_ptr<BoardSpecials> specials;

  void make(const std::vector<std::string>& rows) {
    draw(rows);
    ctx = std::make_unique<BoardContext>(context());
    services.state = &state();
    BoardSpecials::Hooks h;
    h.groundHits = [](Cell, int) {};
    h.fillInfection = [](Cell, int) {};
    h.bottomHit = [this](Cell c) { hits.emplace_back(c, HitKind::Ground); };
    h.removeBlock = [this](Cell c, bool, float delay) {
      removed.push_back({c, step, delay});
      if (auto* n = state().cells[c].sprite.get()) n->removeFromParent();
      state().cells[c] = BlockType{};
    };
    h.launchFish = [this](Cell c, int kind, float) { launches.emplace_back(c, kind); };
    h.colourHit = [this](Cell c) { h_colourHit(c); };
    h.colourStrikeEnded = [](int) {};
    hitRules = std::make_unique<testing::RecordingHitRules>(state());
    hitRules->landed = &hits;
    hitRules->remove = [h](Cell c, float delay) { h.removeBlock(c, false, delay); };
    hitRules->fire = [this](Cell c) { specials->SpecialBlock_Crash(c, 0); };
    specials = std::make_unique<BoardSpecials>(*ctx, services, *hitRules, turn, h);
  }
  void h_colourHit(Cell c) {
    removed.push_back({c, step, 0});
    state().cells[c] = BlockType{};
  }
  void run(int n) {
    for (int i = 0; i < n; ++i, ++step) steps(1);
  }
};

TEST_F(BoardSpecialsTest, LineSweepsOutwardChainsAndSettles) {
  make({"1V..", "111H"});
  EXPECT_EQ(specials->SpecialBlock_Crash(cell(3, 0), 0), FireResult::HorizontalLine);
  EXPECT_EQ(counters.BreakSpecialLineWidth, 1);
  ASSERT_EQ(removed.size(), 1u);  // the line itself, its removal due with the sweep
  EXPECT_FLOAT_EQ(removed[0].delay, 0.3f);
  run(60);
  // 0.3 s (step 18), then 0.05 s apart; only row 0 is swept.
  ASSERT_GE(removed.size(), 4u);
  EXPECT_EQ(removed[1], (Removal{{2, 0}, 18, 0}));
  EXPECT_EQ(removed[2], (Removal{{1, 0}, 21, 0}));
  EXPECT_EQ(removed[3], (Removal{{0, 0}, 24, 0}));
  EXPECT_EQ(removed.size(), 4u);                   // the cells right of the line are off the play area
  EXPECT_EQ(services.count("restartFalling"), 2);  // each sweep restarts the falling tick after its last cell
  EXPECT_EQ(turn.settles, 1);                      // 0.8 s after the firing
  EXPECT_EQ(state().scoreStep, 10 + 5 * 4);
}

TEST_F(BoardSpecialsTest, AColumnSweepRestartsTheFallAfterBothEnds) {
  // The down sweep may end after the crash's settle action has run: its last cell must restart the fall itself, or
  // the cells it emptied stay empty.
  make({"1", "1", "V", "1", "1"});
  specials->SpecialBlock_Crash(cell(0, 2), 0);
  run(60);
  EXPECT_FALSE(state().cells[cell(0, 0)].hasBlock());
  EXPECT_FALSE(state().cells[cell(0, 4)].hasBlock());
  EXPECT_EQ(services.count("restartFalling"), 2);
}

TEST_F(BoardSpecialsTest, SweepFiresASpecialItMeets) {
  make({"..1", "..1", "H1V"});
  specials->SpecialBlock_Crash(cell(0, 0), 0);
  run(30);
  // The sweep reaches the vertical line at 0.35 s and fires it at once; its own column sweep starts 0.3 s later.
  EXPECT_EQ(counters.BreakSpecialLineHeight, 1);
  EXPECT_TRUE(state().cells[cell(2, 2)].hasBlock());
  run(30);
  EXPECT_FALSE(state().cells[cell(2, 2)].hasBlock());
  EXPECT_FALSE(state().cells[cell(2, 1)].hasBlock());
}

TEST_F(BoardSpecialsTest, TapWebAndSkipOnce) {
  make({"Ha1", "111"});
  state().cells[cell(1, 1)].special = SPECIAL_BOMB;
  state().moveLock[cell(1, 1)] = true;
  state().cells[cell(0, 1)].skipOnce = true;
  // A webbed special loses its web and its lock, and stays.
  EXPECT_EQ(specials->SpecialBlock_Crash(cell(1, 1), 0), FireResult::Nothing);
  EXPECT_FALSE(state().moveLock[cell(1, 1)]);
  EXPECT_EQ(state().cells[cell(1, 1)].cover, COVER_NONE);
  EXPECT_EQ(host.count("sound sound/EFF_map_bl_remove"), 1);
  // A tap fires a special that still has its skip-once flag.
  EXPECT_EQ(specials->tapSpecial(cell(0, 1)), FireResult::HorizontalLine);
}

TEST_F(BoardSpecialsTest, ColourBombWithNoPlainBlockStillSettles) {
  make({"CH"});
  EXPECT_EQ(specials->SpecialBlock_Crash(cell(0, 0), 0), FireResult::ColourBomb);
  EXPECT_EQ(state().cells[cell(0, 0)].special, SPECIAL_COLOR_BOMB);  // it stays
  run(60);
  EXPECT_EQ(turn.settles, 1);
}

TEST_F(BoardSpecialsTest, ColourBombStrikesItsColourThenCloses) {
  make({"2C2", "121"});
  random.seed(3);
  specials->SpecialBlock_Crash(cell(1, 1), 0);
  EXPECT_TRUE(state().colourBombBusy);
  EXPECT_TRUE(state().cells[cell(0, 1)].hasBlock());  // nothing is struck before its beam lands
  run(120);
  EXPECT_EQ(services.count("colourBombEnd"), 1);
  EXPECT_FALSE(state().colourBombBusy);
  EXPECT_EQ(turn.settles, 1);
  // Every block of one colour went, the first 0.9 s after the firing.
  ASSERT_FALSE(removed.empty());
  EXPECT_EQ(removed[0].cell, cell(1, 1));  // the colour bomb itself
  EXPECT_EQ(removed[1].step, 54);
}

TEST_F(BoardSpecialsTest, BombBlastsItsSquareAndReArmsTheSettle) {
  make({"11111", "11111", "11B11", "11111", "11111", "11111"});
  specials->SpecialBlock_Crash(cell(2, 3), 0.2f);
  EXPECT_EQ(removed.size(), 25u);  // the centre first, then 24 cells of the 5 x 5 square
  EXPECT_EQ(removed[0].cell, cell(2, 3));
  EXPECT_FLOAT_EQ(removed[1].delay, 0.2f);
  EXPECT_EQ(state().scoreStep, 15);
  run(41);
  EXPECT_EQ(turn.settles, 0);
  run(2);
  EXPECT_EQ(turn.settles, 1);  // 0.7 s: the blast's delay + 0.5 s
}

TEST_F(BoardSpecialsTest, FishHitsItsNeighboursAndGivesUpItsMark) {
  make({"2.", "F1"});
  EXPECT_EQ(specials->SpecialBlock_Crash(cell(0, 0), 0), FireResult::Fish);
  EXPECT_EQ(launches, (std::vector<std::pair<Cell, int>>{{{0, 0}, 0}}));
  EXPECT_FALSE(state().targetMark[cell(0, 0)]);
  ASSERT_EQ(removed.size(), 3u);
  EXPECT_EQ(removed[1].cell, cell(0, 1));
  EXPECT_EQ(removed[2].cell, cell(1, 0));
  EXPECT_EQ(counters.BreakSpecialFish, 1);
}

TEST_F(BoardSpecialsTest, ArmedBombsBlastOnceEach) {
  make({"111", "B1B", "111"});
  state().cells[cell(0, 1)].special = SPECIAL_BOMB_ARMED;
  state().cells[cell(2, 1)].special = SPECIAL_BOMB_ARMED;
  specials->Boom_Crash_Part2(2);
  EXPECT_EQ(services.count("stonePass"), 1);
  EXPECT_EQ(removed.front().cell, cell(0, 1));
  int centres = 0;
  for (const Removal& r : removed) centres += r.cell == cell(0, 1) || r.cell == cell(2, 1);
  EXPECT_EQ(centres, 2);
  EXPECT_EQ(removed.size(), 9u);
}

TEST_F(BoardSpecialsTest, ShockWavePushesAndReturnsAndKeepsAnArmedBombBlinking) {
  make({"1B"});
  state().cells[cell(1, 0)].special = SPECIAL_BOMB_ARMED;
  engine::Node* armed = state().cells[cell(1, 0)].sprite.get();
  specials->Boom_Crash_ShockWaveAction(cell(1, 0), 7);
  run(5);
  EXPECT_GT(armed->position().x, geometry.centre(cell(1, 0)).x);  // pushed right
  run(40);
  EXPECT_EQ(armed->position(), geometry.centre(cell(1, 0)));
  EXPECT_EQ(armed->runningActionCount(), 1);  // the blink goes on
  specials->setting_StoneCrashHistory(cell(0, 0));
  EXPECT_TRUE(state().stoneHitMark[cell(0, 0)] && state().boxHitMark[cell(0, 0)]);
}

}  // namespace
}  // namespace dorvy
