#include "board/objects/board_items.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/counting_turn_flow.h"
#include "board/rules/mission_cells.h"
#include "board/specials/board_specials.h"
#include "board/specials/recording_hit_rules.h"

namespace dorvy {
namespace {

using testing::cell;

// The board's services with the specials an item reaches fired by the real special-block family.
// The line sweeps are noted, the colour strike is the family's own, and boosters become specials by note only.
class ItemsTest;
class FiringServices : public testing::RecordingServices {
 public:
  BoardSpecials* specials = nullptr;
  ItemsTest* test = nullptr;
  bool fireSpecial(Cell c) override {
    RecordingServices::fireSpecial(c);
    return specials && specials->SpecialBlock_Crash(c, 0) != rules::FireResult::Nothing;
  }
  void stripe(Cell, bool, float) override {}
  void lineSweep(Cell c, bool horizontal, float) override;
  void colourStrike(int kind, engine::Vec2 from) override { specials->FiveMatchBlock_Action(kind, from); }
  void findCells(int type, std::vector<Cell>& list) const override;
  void makeSpecial(Cell c, ShapeCode shape, Cell, int, bool, float, bool, bool) override;
};

// Items and boosters over a real special-block family, so that what an item fires is what the board fires.
class ItemsTest : public testing::BoardFixture {
  friend class FiringServices;

 protected:
  FiringServices itemServices;
  // The stage notes the end of the boosters' delivery.
  struct DeliveryStage : testing::RecordingStage {
    ItemsTest* test = nullptr;
    void deliveryEnded() override { ++test->ends; }
  } stage;
  // The parts as the specials see them: removals and beam hits empty their cells.
  struct EmptyingParts : testing::RecordingServices {
    void remove(Cell c, float) override { state->cells[c] = BlockType{}; }
    void removeQuietly(Cell c) override { state->cells[c] = BlockType{}; }
    void colourHit(Cell c) override { state->cells[c] = BlockType{}; }
  } specialParts;
  std::vector<Cell> specialsMade;
  std::vector<std::pair<Cell, bool>> lines;
  std::vector<ShapeCode> shapes;
  int ends = 0;
  testing::CountingTurnFlow turn;
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<testing::RecordingHitRules> hitRules;
  std::unique_ptr<BoardSpecials> specials;
  std::unique_ptr<BoardItems> items;

  void make(const std::vector<std::string>& rows) {
    draw(rows);
    ctx = std::make_unique<BoardContext>(context());
    specialParts.state = &state();
    hitRules = std::make_unique<testing::RecordingHitRules>(state());
    hitRules->remove = [this](Cell c, float) { state().cells[c] = BlockType{}; };
    hitRules->fire = [this](Cell c) { specials->SpecialBlock_Crash(c, 0); };
    specials = std::make_unique<BoardSpecials>(*ctx, specialParts, specialParts, specialParts, specialParts,
                                               specialParts, *hitRules, turn);

    itemServices.specials = specials.get();
    itemServices.test = this;
    stage.test = this;
    stage.overlay = parent;
    items = std::make_unique<BoardItems>(*ctx, itemServices, itemServices, itemServices, turn, stage);
  }
  // Spends an item as the touch code does: the board is busy from the release on.
  void spend(int item, Cell target) {
    state().itemBusy = true;
    items->useItem(item, target);
  }
};

void FiringServices::lineSweep(Cell c, bool horizontal, float) { test->lines.emplace_back(c, horizontal); }

void FiringServices::findCells(int type, std::vector<Cell>& list) const {
  rules::findMissionCells({test->state(), test->counters, &*test->level.mission, nullptr}, type, list);
}

void FiringServices::makeSpecial(Cell c, ShapeCode shape, Cell, int, bool, float, bool, bool) {
  test->specialsMade.push_back(c);
  test->shapes.push_back(shape);
}

TEST_F(ItemsTest, EachItemHitsItsCellsAfterItsShow) {
  make({"123", "231", "312"});
  struct Case {
    int item;
    int effectStep;  // 1/60 s steps after the release
    int endStep;
  };
  for (const Case& k : {Case{1, 156, 174}, Case{2, 120, 138}}) {
    SCOPED_TRACE(k.item);
    itemServices.hit.clear();
    itemServices.calls.clear();
    lines.clear();
    turn.settles = 0;
    specialParts.calls.clear();
    spend(k.item, cell(1, 1));
    steps(k.effectStep - 1);
    EXPECT_TRUE(itemServices.hit.empty());
    steps(2);
    EXPECT_EQ(itemServices.hit, (std::vector<Cell>{cell(1, 1)}));
    EXPECT_EQ(lines.size(), k.item == 2 ? 2u : 0u);
    EXPECT_FALSE(state().itemBusy);
    EXPECT_TRUE(state().badInfectionBroken && state().infectionAreaBroken);
    steps(k.endStep - k.effectStep);
    EXPECT_EQ(turn.settles, 1);
    EXPECT_EQ(specialParts.count("colourBombEnd") + itemServices.count("colourBombEnd"), 1);
  }
  EXPECT_EQ(counters.UseItemCount_1, 1);
  EXPECT_EQ(counters.UseItemCount_2, 1);
  EXPECT_EQ(host.stockChanges, (std::vector<std::pair<int, int>>{{1, -1}, {2, -1}}));
  EXPECT_EQ(host.count("sound sound/BigBalloon"), 1);
}

TEST_F(ItemsTest, FreeUseLeavesTheStockAloneOnce) {
  make({"12"});
  items->setFreeUse(true);
  spend(1, cell(0, 0));
  steps(180);
  spend(1, cell(0, 0));
  steps(180);
  EXPECT_EQ(counters.UseItemCount_1, 2);
  EXPECT_EQ(host.stockChanges, (std::vector<std::pair<int, int>>{{1, -1}}));
}

TEST_F(ItemsTest, ColourItemNeedsAnUncoveredColourAndAlwaysSettles) {
  make({"1Sa", "2p1"});
  EXPECT_TRUE(items->itemTakes(3, cell(0, 1)));
  EXPECT_FALSE(items->itemTakes(3, cell(1, 1)));  // a stone
  EXPECT_FALSE(items->itemTakes(3, cell(2, 1)));  // a web
  EXPECT_FALSE(items->itemTakes(3, cell(1, 0)));  // a box
  EXPECT_TRUE(items->itemTakes(1, cell(1, 1)));
  // The only colour-2 block carries a special: the strike finds no plain block, and the board still turn.settles.
  state().cells[cell(0, 0)].special = SPECIAL_LINE_HORIZONTAL;
  spend(3, cell(0, 0));
  steps(150);
  EXPECT_EQ(counters.UseItemCount_3, 1);
  EXPECT_FALSE(state().itemBusy);
  EXPECT_FALSE(state().colourBombBusy);
  EXPECT_EQ(turn.settles, 1);
  // With blocks of the colour, every one of them goes.
  turn.settles = 0;
  spend(3, cell(0, 1));
  steps(300);
  EXPECT_FALSE(state().cells[cell(0, 1)].hasBlock());
  EXPECT_FALSE(state().cells[cell(2, 0)].hasBlock());
  EXPECT_GE(turn.settles, 1);
}

TEST_F(ItemsTest, ATappedSpecialFiresEvenWithItsSkipOnceFlag) {
  make({"1B1", "1H1"});
  state().cells[cell(1, 0)].skipOnce = true;
  state().cells[cell(1, 1)].skipOnce = true;
  items->Make_Use_Item_Effect(cell(1, 0));
  items->Make_Use_Item_Effect(cell(1, 1));
  EXPECT_TRUE(state().moveLock[cell(1, 1)]);  // the bomb swells first
  steps(1);
  EXPECT_EQ(counters.BreakSpecialLineWidth, 1);
  EXPECT_EQ(counters.BreakSpecialBoom, 0);
  steps(20);
  EXPECT_EQ(counters.BreakSpecialBoom, 1);
  EXPECT_FALSE(state().moveLock[cell(1, 1)]);
}

TEST_F(ItemsTest, BoostersGoToCellsNoMissionNeeds) {
  struct Case {
    const char* what;
    rules::BoosterChoice choice;
    std::vector<ShapeCode> expected;  // a line may come either way: RowOfFour stands for both
  };
  const std::vector<Case> cases = {
      {"bomb and colour bomb", {false, true, true, 0}, {ShapeCode::Cross, ShapeCode::Five}},
      {"all three and a video bomb",
       {true, true, true, 2},
       {ShapeCode::RowOfFour, ShapeCode::Cross, ShapeCode::Five, ShapeCode::Cross}},
      {"a video colour bomb alone", {false, false, false, 3}, {ShapeCode::Five}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    make({"1212", "2121", "3333"});
    level.mission->targetTypes = {3};
    level.mission->targetCounts = {10};
    host.boosterChoice = k.choice;
    specialsMade.clear();
    shapes.clear();
    ends = host.videoBoostersUsed = 0;
    items->setting_StartItem_Action();
    steps(150);
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(shapes.size(), k.expected.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      const ShapeCode s = shapes[i] == ShapeCode::ColumnOfFour ? ShapeCode::RowOfFour : shapes[i];
      EXPECT_EQ(s, k.expected[i]);
    }
    for (Cell c : specialsMade) EXPECT_NE(state().cells[c].kind, 3);
    std::vector<Cell> distinct = specialsMade;
    std::sort(distinct.begin(), distinct.end(), [](Cell a, Cell b) { return a.index() < b.index(); });
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(host.videoBoostersUsed, k.choice.video ? 1 : 0);
  }
}

TEST_F(ItemsTest, BoostersWithNoFreeCellStartPlayAtOnce) {
  make({"33", "33"});
  level.mission->targetTypes = {3};
  level.mission->targetCounts = {10};
  host.boosterChoice = {true, false, false, 1};
  items->setting_StartItem_Action();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(specialsMade.empty());
  EXPECT_EQ(host.videoBoostersUsed, 0);  // the video's booster waits for a stage where it fits
}

TEST_F(ItemsTest, ABoosterNeverLandsOnAnotherSpecial) {
  make({"1212", "2121"});
  host.boosterChoice = {false, true, false, 0};
  items->setting_StartItem_Action();
  ASSERT_EQ(items->boosterCells().size(), 1u);
  // Another pre-play special (the butler's) takes the chosen cell before the booster arrives.
  const Cell first = items->boosterCells()[0];
  state().cells[first].special = SPECIAL_FISH;
  steps(60);
  ASSERT_EQ(specialsMade.size(), 1u);
  EXPECT_NE(specialsMade[0], first);
  EXPECT_EQ(ends, 1);
}

TEST_F(ItemsTest, DarkOverlayFadesInAndOut) {
  make({"1"});
  items->Use_Item_Mode_Change(2);
  EXPECT_EQ(counters.UseItemIndex, 2);
  engine::Node* overlay = parent->childByName("tag_back");
  ASSERT_TRUE(overlay);
  steps(20);
  EXPECT_TRUE(overlay->isVisible());
  EXPECT_EQ(overlay->opacity(), 180);
  items->Use_Item_Mode_Change(0);
  steps(20);
  EXPECT_FALSE(overlay->isVisible());
  items->setting_Dark_BackGround(false, 0.2f, 0);  // off while hidden: nothing happens
  EXPECT_EQ(overlay->runningActionCount(), 0);
}

}  // namespace
}  // namespace dorvy
