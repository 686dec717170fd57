#include "board/specials/board_combinations.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/counting_turn_flow.h"
#include "board/specials/recording_hit_rules.h"

namespace dorvy {
namespace {

using rules::Combination;
using rules::HitKind;
using testing::cell;

class BoardCombinationsTest : public testing::BoardFixture {
 protected:
  std::vector<Cell> removed;
  std::vector<std::pair<Cell, ShapeCode>> made;
  std::vector<std::pair<int, float>> launches;
  testing::CountingTurnFlow turn;
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<testing::RecordingHitRules> hitRules;
  std::unique_ptr<BoardSpecials> specials;
  std::unique_ptr<BoardCombinations> combinations;

  void remove(Cell c) {
    if (!state().cells[c].hasBlock()) return;
    removed.push_back(c);
    if (auto* n = state().cells[c].sprite.get()) n->removeFromParent();
    state().cells[c] = BlockType{};
  }

  void make(const std::vector<std::string>& rows) {
    draw(rows);
    ctx = std::make_unique<BoardContext>(context());
    services.state = &state();
    BoardSpecials::Hooks h;
    h.groundHits = [](Cell, int) {};
    h.fillInfection = [](Cell, int) {};
    h.bottomHit = [](Cell) {};
    h.removeBlock = [this](Cell c, bool, float) { remove(c); };
    h.launchFish = [this](Cell, int kind, float delay) { launches.emplace_back(kind, delay); };
    h.colourHit = [this](Cell c) { remove(c); };
    h.colourStrikeEnded = [](int) {};
    hitRules = std::make_unique<testing::RecordingHitRules>(state());
    hitRules->remove = [this](Cell c, float) { remove(c); };
    hitRules->fire = [this](Cell c) { specials->SpecialBlock_Crash(c, 0); };
    specials = std::make_unique<BoardSpecials>(*ctx, services, *hitRules, turn, h);
    BoardCombinations::Hooks k;
    k.removeBlock = [this](Cell c, bool, float) { remove(c); };
    k.makeSpecial = [this](Cell c, ShapeCode shape, float) {
      made.emplace_back(c, shape);
      state().cells[c].special = specialOfShape(shape);
    };
    k.launchFish = h.launchFish;
    k.groundHits = [](Cell) {};
    k.fillInfection = [](Cell, int) {};
    combinations = std::make_unique<BoardCombinations>(*ctx, *specials, k);
  }
};

TEST_F(BoardCombinationsTest, TwoLinesClearTheRowAndColumnOfTheTarget) {
  make({"111", "1V1", "1H1", "111"});
  EXPECT_EQ(combinations->start(cell(1, 1), cell(1, 2), kNoCell), Combination::LineLine);
  steps(38);
  EXPECT_TRUE(removed.empty());  // the pair waits 0.65 s
  steps(90);
  EXPECT_EQ(text.draw(), (std::vector<std::string>{"1.1", "...", "1.1", "1.1"}));
  EXPECT_GE(turn.settles, 1);
  EXPECT_FALSE(state().moveLock[cell(1, 2)]);
}

TEST_F(BoardCombinationsTest, PairsThatDoNotCombineStartNothing) {
  make({"H1"});
  EXPECT_EQ(combinations->start(cell(0, 0), cell(1, 0), kNoCell), Combination::None);
  EXPECT_EQ(combinations->start(cell(0, 0), cell(5, 5), kNoCell), Combination::None);  // off the drawn board
}

TEST_F(BoardCombinationsTest, ColourBombWithALineAndNoPlainBlockFiresTheLinesOfItsColour) {
  make({"HV", "CH"});
  combinations->run(Combination::ColourBombLine, cell(0, 0), cell(1, 0), cell(0, 0));
  EXPECT_TRUE(state().colourBombBusy);
  steps(130);
  EXPECT_TRUE(removed.empty());
  steps(10);  // 2.3 s: the colour bomb goes and the relay starts
  EXPECT_TRUE(made.empty());
  ASSERT_FALSE(removed.empty());
  EXPECT_EQ(removed.front(), cell(0, 0));
  steps(30);
  EXPECT_EQ(counters.BreakSpecialLineWidth + counters.BreakSpecialLineHeight, 3);
  // Each fired line replaces the pending settle with its own; the last one lets the board settle.
  steps(60);
  EXPECT_GE(turn.settles, 1);
}

TEST_F(BoardCombinationsTest, ColourBombWithABombConvertsOneColour) {
  make({"2*2", "C22"});
  state().cells[cell(1, 1)].kind = 2;  // locked: not converted
  state().cells[cell(2, 0)].special = SPECIAL_BOMB;
  state().cells[cell(2, 0)].kind = 3;
  combinations->run(Combination::ColourBombBomb, cell(0, 0), cell(2, 0), cell(0, 0));
  EXPECT_EQ(state().cells[cell(2, 0)].kind, 2);  // the swapped cells take the colour
  steps(40);
  EXPECT_EQ(made, (std::vector<std::pair<Cell, ShapeCode>>{
                      {{1, 0}, ShapeCode::Cross}, {{0, 1}, ShapeCode::Cross}, {{2, 1}, ShapeCode::Cross}}));
  EXPECT_EQ(counters.BreakSpecialFiveCrash, 1);
}

TEST_F(BoardCombinationsTest, TwoFishLaunchThreeMissilesAndBlastAroundTheTarget) {
  make({"111", "1F1", "1F1", "111"});
  combinations->run(Combination::FishFish, cell(1, 2), cell(1, 1), kNoCell);
  EXPECT_EQ(launches, (std::vector<std::pair<int, float>>{{0, 0.0f}, {0, 0.1f}, {0, 0.2f}}));
  EXPECT_EQ(counters.BreakSpecialFish, 3);
  EXPECT_EQ(text.draw(), (std::vector<std::string>{"111", "...", "...", "..."}));
}

}  // namespace
}  // namespace dorvy
