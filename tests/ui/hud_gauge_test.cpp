// The bubble gun's gauge charges by the sparks that reach it: one burst adds one, a little after it sets off, and
// the sparks' curves never take a draw that the board would otherwise have made. The gun and the in-game items open
// on the stages whose guide rows teach them.
#include <gtest/gtest.h>

#include <random>

#include "board/puzzle_play.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "hud_fixture.h"
#include "level/map_parser.h"

namespace dorvy {
namespace {

// The guide's table as the game ships it: a cell lesson on stage 6, the gun taught on stage 7 and the items on 9, 10
// and 11; the gun's first row counts, not a later one.
constexpr const char* kGuideRows =
    "MapIndex,PlayType_1,PlayType_2,PlayType_3,Target_1_X,Target_2_X,Target_3_X,Target_1_Y,Target_2_Y,Target_3_Y,"
    "TextIndex_1,TextIndex_2,TextIndex_3\n"
    "6,1,0,0,1,0,0,2,0,0,319,0,0\n"
    "7,50,0,0,0,0,0,0,0,0,320,0,0\n"
    "9,51,1,0,0,4,0,0,4,0,322,323,0\n"
    "10,52,1,0,0,4,0,0,4,0,324,325,0\n"
    "11,53,1,0,0,4,0,0,4,0,326,327,0\n"
    "12,50,0,0,0,0,0,0,0,0,328,0,0\n";

class HudGaugeTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    addFrame("eff_block_hor_03.png");
    addFrame("eff_bomb_f_3.png");
    writeFile("TutoData.csv", kGuideRows);
    start();
    board_ = GameManager::_sm_SharedGameManager->getPuzzlePlay();
    ASSERT_NE(board_, nullptr);
    hud_->Init_Gage_Info();
    board_->setDeleteBlockCount(0);
  }
  // A burst of `count` sparks from the middle of the screen into the gauge.
  float burst(int count) { return hud_->Make_GetAction_Icon("", {360, 640}, hud_->getUIPosition(7), count); }
  PuzzlePlay* board_ = nullptr;
};

TEST_F(HudGaugeTest, ABurstChargesTheGunByOneWhenItArrivesAndLeavesTheGameStreamAlone) {
  board_->setMapIndex(20);
  engine::Random::seedAll(9);
  const std::mt19937 before = engine::Random::shared().engine();
  EXPECT_GT(burst(13), 0.69f);
  EXPECT_EQ(board_->getDeleteBlockCount(), 0);
  EXPECT_EQ(engine::Random::shared().engine(), before);
  seconds(0.5f);
  EXPECT_EQ(board_->getDeleteBlockCount(), 1);
  burst(1);
  burst(1);
  seconds(1.2f);
  EXPECT_EQ(board_->getDeleteBlockCount(), 3);
}

TEST_F(HudGaugeTest, NoSparkFliesBeforeTheGaugeLessonOrDuringTheEnding) {
  struct Case {
    const char* why;
    int stage;
    bool ending;
  };
  for (const Case& c : {Case{"before the lesson", 6, false}, Case{"during the ending", 20, true}}) {
    SCOPED_TRACE(c.why);
    board_->setMapIndex(c.stage);
    board_->setIsMakeEnding(c.ending);
    EXPECT_EQ(burst(3), 0);
    seconds(0.5f);
    EXPECT_EQ(board_->getDeleteBlockCount(), 0);
  }
  // From the lesson's own stage on, the sparks charge the gun that the lesson asks the player to tap.
  board_->setIsMakeEnding(false);
  board_->setMapIndex(7);
  EXPECT_GT(burst(3), 0);
  seconds(0.5f);
  EXPECT_EQ(board_->getDeleteBlockCount(), 1);
}

// In the play layouts the gun's lock cover stays on only before the gun's lesson, and an item's button opens, with its
// count, from its own lesson on.
TEST_F(HudGaugeTest, TheGunAndTheItemsOpenOnTheStagesOfTheirLessons) {
  struct Case {
    int stage;
    bool gunLocked;
    bool items[3];
  };
  for (const Case& c : {Case{6, true, {false, false, false}}, Case{7, false, {false, false, false}},
                        Case{9, false, {true, false, false}}, Case{10, false, {true, true, false}},
                        Case{11, false, {true, true, true}}, Case{40, false, {true, true, true}}}) {
    for (int mode : {UIMainHud::kModeBoardBuilt, UIMainHud::kModePlayAfterIntro}) {
      SCOPED_TRACE(testing::Message() << "stage " << c.stage << ", mode " << mode);
      board_->setMapIndex(c.stage);
      hud_->setting_Mode(mode);
      ASSERT_NE(hud_->bubbleGunLock(), nullptr);
      EXPECT_EQ(hud_->bubbleGunLock()->isVisible(), c.gunLocked);
      for (int i = 0; i < 3; ++i) {
        ASSERT_NE(hud_->itemButton(i), nullptr);
        EXPECT_EQ(hud_->itemButton(i)->isEnabled(), c.items[i]) << "item " << i + 1;
      }
    }
  }
}

// The rays grow with the charge and only a full gauge, at 80 blocks, shows the charged shot, the one that a tap fires.
// A fuller gauge never looks emptier.
TEST_F(HudGaugeTest, AFullerGaugeNeverLooksEmptier) {
  board_->setMapIndex(20);
  MapDataLight goals;
  goals.targetTypes = {10};
  goals.targetCounts = {500};
  CMapParser::_sm_SharedMapParser->stage.mission = goals;
  hud_->setting_Mode(UIMainHud::kModePlayAfterIntro);
  ASSERT_NE(hud_->bubbleGunSpin(0), nullptr);
  ASSERT_NE(hud_->bubbleGunFull(), nullptr);
  int before = -1;
  for (int blocks : {1, 40, 77, 79, 80, 95}) {
    SCOPED_TRACE(testing::Message() << blocks << " blocks");
    board_->setDeleteBlockCount(blocks);
    seconds(0.5f);
    const int rays = hud_->bubbleGunSpin(0)->opacity();
    EXPECT_EQ(hud_->bubbleGunSpin(1)->opacity(), rays);
    const bool full = blocks >= 80;
    EXPECT_EQ(hud_->bubbleGunFull()->isVisible(), full);
    EXPECT_GE(rays, before);
    ASSERT_NE(hud_->bubbleGunCharge(), nullptr);
    EXPECT_EQ(hud_->bubbleGunCharge()->isVisible(), !full);
    before = rays;
  }
}

}  // namespace
}  // namespace dorvy
