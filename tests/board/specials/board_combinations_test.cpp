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
  // The parts as the specials and pairs see them: removals and beam hits empty their cells, fish and new specials
  // are noted (a new special takes its shape's special at once).
  struct PairParts : testing::RecordingServices {
    BoardCombinationsTest* test = nullptr;
    void remove(Cell c, float) override { test->remove(c); }
    void removeQuietly(Cell c) override { test->remove(c); }
    void colourHit(Cell c) override { test->remove(c); }
    void launchFish(Cell, int kind, float delay) override { test->launches.emplace_back(kind, delay); }
    void makeSpecial(Cell c, ShapeCode shape, Cell, int, bool, float, bool, bool) override {
      test->made.emplace_back(c, shape);
      test->state().cells[c].special = specialOfShape(shape);
    }
  } parts;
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
    parts.state = &state();
    parts.test = this;
    hitRules = std::make_unique<testing::RecordingHitRules>(state());
    hitRules->remove = [this](Cell c, float) { remove(c); };
    hitRules->fire = [this](Cell c) { specials->SpecialBlock_Crash(c, 0); };
    specials = std::make_unique<BoardSpecials>(*ctx, parts, parts, parts, parts, parts, *hitRules, turn);
    combinations = std::make_unique<BoardCombinations>(*ctx, parts, parts, parts, *specials);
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

TEST_F(BoardCombinationsTest, TwoColourBombsCountAtOnceAndWipeTheBoardAfterTheirSound) {
  make({"12", "CC"});
  combinations->CrashAction_Equal_Equal(cell(1, 0));
  EXPECT_EQ(counters.BreakSpecialFiveCrash, 2);
  EXPECT_TRUE(state().colourBombBusy);
  EXPECT_EQ(host.count("sound sound/EFF_spec_bl_rainbow"), 1);
  steps(125);
  EXPECT_TRUE(removed.empty()) << "the wipe waits 2.2 s";
  steps(10);
  EXPECT_EQ(removed.size(), 4u);
  // The callback alone wipes at once, and the plain pair's callback only ends the busy flag.
  parent->stopAllActions();
  make({"3"});
  removed.clear();
  combinations->CrashAction_Equal_Equal_CallBack(cell(0, 0));
  EXPECT_EQ(removed, std::vector<Cell>{cell(0, 0)});
  EXPECT_EQ(counters.BreakSpecialFiveCrash, 2);
  combinations->CrashAction_Equal_Normal_CallBack();
  EXPECT_FALSE(state().colourBombBusy);
}

TEST_F(BoardCombinationsTest, AConversionDueOnACellThatChangedColourOrBecameSpecialMakesNothing) {
  make({"1H2"});
  const engine::Vec2 from = geometry.centre(cell(0, 0));
  for (Cell c : {cell(1, 0), cell(2, 0), cell(0, 0)})
    combinations->CrashAction_Equal_Boom_DelayMakeBlock(from, c, 1, ShapeCode::Cross);
  EXPECT_EQ(made, (std::vector<std::pair<Cell, ShapeCode>>{{{0, 0}, ShapeCode::Cross}}));
  combinations->CrashAction_Square_Equal_DelayMakeBlock(from, cell(2, 0), 2, ShapeCode::Square);
  EXPECT_EQ(made.back(), (std::pair<Cell, ShapeCode>{{2, 0}, ShapeCode::Square}));
}

// A board with a table of its own: a pair it leaves out does not combine, and its bomb pair blasts the square of its
// own radius (2: 5 x 5 in place of the play board's 9 x 9).
TEST_F(BoardCombinationsTest, ABoardsOwnTableDecidesItsPairsAndRadii) {
  rules::CombinationTable own = rules::playCombinations();
  std::erase_if(own.rows, [](const rules::CombinationInfo& r) { return r.combination == Combination::LineLine; });
  for (rules::CombinationInfo& r : own.rows)
    if (r.combination == Combination::BombBomb) r.radius = 2;
  tuning.combinations = own;
  make({"11VH111", "1111111", "1111111", "111B111", "111B111", "1111111", "1111111"});
  EXPECT_EQ(combinations->start(cell(2, 6), cell(3, 6), kNoCell), Combination::None);
  EXPECT_EQ(combinations->start(cell(3, 3), cell(3, 2), kNoCell), Combination::BombBomb);
  steps(80);
  EXPECT_EQ(text.draw(),
            (std::vector<std::string>{"11VH111", "1111111", "1.....1", "1.....1", "1.....1", "1.....1", "1.....1"}));
}

}  // namespace
}  // namespace dorvy
