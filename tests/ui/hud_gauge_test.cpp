// The bubble gun's gauge charges by the sparks that reach it: one burst adds one, a little after it sets off, and
// the sparks' curves never take a draw that the board would otherwise have made.
#include <gtest/gtest.h>

#include <random>

#include "board/puzzle_play.h"
#include "engine/random.h"
#include "hud_fixture.h"

namespace dorvy {
namespace {

class HudGaugeTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    addFrame("eff_block_hor_03.png");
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
  for (const Case& c : {Case{"before the lesson", 11, false}, Case{"during the ending", 20, true}}) {
    SCOPED_TRACE(c.why);
    board_->setMapIndex(c.stage);
    board_->setIsMakeEnding(c.ending);
    EXPECT_EQ(burst(3), 0);
    seconds(0.5f);
    EXPECT_EQ(board_->getDeleteBlockCount(), 0);
  }
}

}  // namespace
}  // namespace dorvy
