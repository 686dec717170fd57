#include "board/specials/board_specials.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/counting_turn_flow.h"
#include "board/specials/recording_hit_rules.h"
#include "engine/particles/particle_system.h"
#include "engine/render/texture.h"
#include "engine/sprite_frame.h"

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
  // The parts as the specials see them: a removed block leaves at once (noted with the step and its delay), a
  // bottom-layer hit and a launched fish are noted, a colour beam's hit empties its cell.
  struct SpecialParts : testing::RecordingServices {
    BoardSpecialsTest* test = nullptr;
    void remove(Cell c, float delay) override {
      test->removed.push_back({c, test->step, delay});
      if (auto* n = test->state().cells[c].sprite.get()) n->removeFromParent();
      test->state().cells[c] = BlockType{};
    }
    void removeQuietly(Cell c) override { remove(c, 0); }
    void hitBottomLater(Cell c) override { test->hits.emplace_back(c, HitKind::Ground); }
    void launchFish(Cell c, int kind, float) override { test->launches.emplace_back(c, kind); }
    void colourHit(Cell c) override {
      test->removed.push_back({c, test->step, 0});
      test->state().cells[c] = BlockType{};
    }
  } parts;
  testing::CountingTurnFlow turn;
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<testing::RecordingHitRules> hitRules;
  std::unique_ptr<BoardSpecials> specials;

  void make(const std::vector<std::string>& rows) {
    draw(rows);
    ctx = std::make_unique<BoardContext>(context());
    parts.state = &state();
    parts.test = this;
    hitRules = std::make_unique<testing::RecordingHitRules>(state());
    hitRules->landed = &hits;
    hitRules->remove = [this](Cell c, float delay) { parts.remove(c, delay); };
    hitRules->fire = [this](Cell c) { specials->SpecialBlock_Crash(c, 0); };
    specials = std::make_unique<BoardSpecials>(*ctx, parts, parts, parts, parts, parts, *hitRules, turn);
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
  EXPECT_EQ(removed.size(), 4u);                // the cells right of the line are off the play area
  EXPECT_EQ(parts.count("restartFalling"), 2);  // each sweep restarts the falling tick after its last cell
  EXPECT_EQ(turn.settles, 1);                   // 0.8 s after the firing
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
  EXPECT_EQ(parts.count("restartFalling"), 2);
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
  EXPECT_EQ(parts.count("colourBombEnd"), 1);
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
  EXPECT_EQ(parts.count("stonePass"), 1);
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

// The ending's own firing: a line's cell goes at once and its sweep follows 0.1 s later; a skip-once flag does not
// hold it back; a colour bomb stops the falling tick first.
TEST_F(BoardSpecialsTest, TheEndingsFiringSweepsSoonerAndSkipsNothing) {
  make({"1V..", "111H"});
  state().cells[cell(3, 0)].skipOnce = true;
  EXPECT_EQ(specials->SpecialBlock_Crash_EndingAction(cell(3, 0), 0), 1);
  EXPECT_EQ(counters.BreakSpecialLineWidth, 1);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_FLOAT_EQ(removed[0].delay, 0);
  run(60);
  ASSERT_EQ(removed.size(), 4u);
  EXPECT_EQ(removed[1], (Removal{{2, 0}, 6, 0}));
  EXPECT_EQ(removed[2], (Removal{{1, 0}, 9, 0}));
  EXPECT_EQ(removed[3], (Removal{{0, 0}, 12, 0}));
  EXPECT_EQ(turn.settles, 1);
  EXPECT_EQ(specials->SpecialBlock_Crash_EndingAction(cell(0, 1), 0), 0) << "a plain block fires nothing";
  EXPECT_EQ(specials->SpecialBlock_Crash_EndingAction(cell(8, 8), 0), 0) << "nor does a cell off the board";

  make({"C2", "22"});
  counters.Moving = true;
  host.boardBusy = true;
  EXPECT_EQ(specials->SpecialBlock_Crash_EndingAction(cell(0, 1), 0), 1);
  EXPECT_FALSE(counters.Moving);
  EXPECT_FALSE(host.boardBusy);
  EXPECT_TRUE(state().colourBombBusy);
}

// A bomb's blast shows its layered explosion over the cell: two layers at once, the rest each at its own moment,
// all gone when the explosion is over; its sound plays once.
TEST_F(BoardSpecialsTest, ABlastShowsItsLayeredExplosionAndClearsItAway) {
  std::vector<std::shared_ptr<engine::SpriteFrame>> held;
  for (const char* name :
       {"eff_bomb_a_1.png", "eff_bomb_a_2.png", "eff_bomb_b_1.png", "eff_bomb_b_2.png", "eff_bomb_c_1.png",
        "eff_bomb_c_2.png", "eff_bomb_c_3.png", "eff_bomb_d_1.png", "eff_bomb_d_2.png", "eff_bomb_d_3.png",
        "eff_bomb_e_1.png", "eff_bomb_e_2.png", "eff_bomb_f_1.png", "eff_bomb_g_4.png"}) {
    auto texture = std::make_shared<engine::Texture>(engine::Image::filled(8, 8, {255, 255, 255, 255}), name);
    held.push_back(engine::SpriteFrame::create(texture));
    engine::SpriteFrameCache::get().addFrame(name, held.back());
  }
  make({"111", "1B1", "111"});
  auto layers = [this] {
    std::vector<engine::Node*> out;
    for (engine::Node* n : parent->children())
      if (n->localZOrder() == 10000) out.push_back(n);
    return out;
  };
  specials->SpecialBlock_Crash(cell(1, 1), 0);
  const std::vector<engine::Node*> shown = layers();
  ASSERT_EQ(shown.size(), 14u) << "every sheet layer (the picture file is not in this package)";
  int visible = 0;
  for (engine::Node* n : shown) {
    visible += n->isVisible();
    EXPECT_EQ(n->position(), geometry.centre(cell(1, 1)));
  }
  EXPECT_EQ(visible, 2);
  EXPECT_FLOAT_EQ(shown[0]->scaleX(), 0.36f * 1.8f) << "effect size 1.5 for a bomb";
  EXPECT_EQ(host.count("sound sound/EFF_spec_bl_bomb"), 1);
  run(90);  // the last layer ends 52.5 / 30 x 0.7 s after the blast
  EXPECT_TRUE(layers().empty());
  engine::SpriteFrameCache::get().clear();
}

// A three-line blast sends two beams along each of its lines, the neighbours' 0.1 s after the centre's; each beam
// shows 0.2 s before its line goes and is gone 1.6 s after it shows.
TEST_F(BoardSpecialsTest, AThreeLineBlastSendsTwoBeamsAlongEachLine) {
  make({"111", "111", "111"});
  auto beams = [this] {
    std::vector<engine::Node*> out;
    for (engine::Node* n : parent->children())
      if (dynamic_cast<engine::ParticleSystem*>(n)) out.push_back(n);
    return out;
  };
  specials->Width_Crash_ThreeLine(cell(1, 1), 0.5f);
  std::vector<engine::Node*> all = beams();
  ASSERT_EQ(all.size(), 6u);
  for (engine::Node* n : all) EXPECT_FALSE(n->isVisible());
  run(21);  // past 0.3 s: the centre row's pair shows
  int visible = 0;
  for (engine::Node* n : beams()) visible += n->isVisible();
  EXPECT_EQ(visible, 2);
  run(6);  // past 0.4 s
  visible = 0;
  for (engine::Node* n : beams()) visible += n->isVisible();
  EXPECT_EQ(visible, 6);
  for (engine::Node* n : beams()) {  // each along its own row
    const float y = n->position().y;
    EXPECT_TRUE(y == geometry.centre(cell(0, 0)).y || y == geometry.centre(cell(0, 1)).y ||
                y == geometry.centre(cell(0, 2)).y)
        << y;
  }
  run(100);
  EXPECT_TRUE(beams().empty());
}

}  // namespace
}  // namespace dorvy
