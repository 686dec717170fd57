/*
 * Drives the idle hints in fixed steps: when they appear, what keeps them away or takes them down,
 * and how a nudged block gets back home. `idle` advances the hints and the engine's actions
 * together, while other cases call the search and the stops directly. The last two cases cover the
 * arrows that walk along the gravity directions, first stepped by hand and then rerunning
 * themselves through an action on the parent.
 */
#include "board/board_hints.h"

#include <gtest/gtest.h>

#include <cmath>

#include "board/board_fixture.h"
#include "engine/action.h"

namespace dorvy {
namespace {

using testing::cell;

class BoardHintsTest : public testing::BoardFixture {
 protected:
  bool busy = false;
  // The parts as the hints see them: the board is busy while `busy` is set, and the guide search shows the first
  // line move.
  struct HintParts : testing::RecordingServices {
    BoardHintsTest* test = nullptr;
    bool boardBusy() const override { return test->busy; }
    // Calls back into the hints under test, so `make` has to set `test` and build `hints` before
    // the first update.
    bool showGuide() override { return test->hints->Find_Match_Possible_Block(true); }
  } parts;
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<BoardHints> hints;

  void make(const std::vector<std::string>& rows) {
    draw(rows);
    ctx = std::make_unique<BoardContext>(context());
    parts.test = this;
    hints = std::make_unique<BoardHints>(*ctx, parts, parts);
  }
  void idle(engine::Seconds seconds) {
    // Rounded, not truncated, so that a product just under a whole number does not lose a step:
    // 2.4 s gives 144 steps. Each pass updates the hints first and then runs the actions they
    // started.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
      hints->update(engine::kStep);
      steps(1);
    }
  }
};

TEST_F(BoardHintsTest, ShowsAfterTheIdleTimeAndTakesItDownLater) {
  make({"1121"});
  idle(2.4f);
  EXPECT_EQ(hints->hintedCount(), 0u);
  idle(0.2f);
  // 156 steps have passed, and the hint came up somewhere in the last 12. It covers the three 1s:
  // the pair at (0, 0) and (1, 0), and the one at (3, 0) that would slide in beside them.
  EXPECT_EQ(hints->hintedCount(), 3u);
  EXPECT_TRUE(state().cells[cell(3, 0)].sprite->hasAction(BoardTag::HintPulse));
  idle(3.7f);
  EXPECT_EQ(hints->hintedCount(), 0u);
  EXPECT_FALSE(state().cells[cell(3, 0)].sprite->hasAction(BoardTag::HintPulse));
  EXPECT_TRUE(hints->paused());
}

TEST_F(BoardHintsTest, ABusyBoardOrASelectedItemKeepsHintsAway) {
  make({"1121"});
  busy = true;
  idle(5);
  EXPECT_EQ(hints->hintedCount(), 0u);
  busy = false;
  counters.UseItemIndex = 2;
  idle(5);
  EXPECT_EQ(hints->hintedCount(), 0u);
  counters.UseItemIndex = 0;
  idle(2.6f);
  EXPECT_EQ(hints->hintedCount(), 3u);
  // A hint already on show is also taken down once the board gets busy, here within 6 updates.
  busy = true;
  idle(0.1f);
  EXPECT_EQ(hints->hintedCount(), 0u);
}

TEST_F(BoardHintsTest, StoppingRestoresScalesAndTheNudgedBlock) {
  make({"1121"});
  ASSERT_TRUE(hints->Find_Match_Possible_Block(true));
  engine::Node* nudged = state().cells[cell(3, 0)].sprite.get();
  const engine::Vec2 home = nudged->position();
  // Handed over while the block still stands at home. Half of the one-second move then leaves it
  // about 5 units to the right, so the stop has a real offset to undo.
  hints->setHintNode(nudged);
  nudged->run(engine::moveBy(1, {10, 0}), BoardTag::HintWobble);
  steps(30);
  // Stands in for a pulse cut off midway; the stop has to reset the scale as well as the position.
  state().cells[cell(0, 0)].sprite->setScale(0.6f);
  hints->MatchAble_Action_Stop();
  EXPECT_EQ(nudged->position(), home);
  EXPECT_FLOAT_EQ(state().cells[cell(0, 0)].sprite->scaleX(), 1.0f);  // narrow content: scale 1
  EXPECT_EQ(hints->hintedCount(), 0u);
}

TEST_F(BoardHintsTest, NoPulseWhileATutorialShowsItsBrightBlocks) {
  make({"1121"});
  // Any node will do, as it is enough that the list is not empty. The search still returns true
  // for the move it found but pulses nothing.
  hints->brightBlocks().push_back(parent);
  EXPECT_TRUE(hints->Find_Match_Possible_Block(true));
  EXPECT_EQ(hints->hintedCount(), 0u);
}

TEST_F(BoardHintsTest, TheNudgeStopsUnlessTheNudgedBlockAsksAndForceAlwaysStopsIt) {
  make({"1121"});
  engine::Node* nudged = state().cells[cell(3, 0)].sprite.get();
  const engine::Vec2 home = nudged->position();
  hints->setHintNode(nudged);
  nudged->run(engine::moveBy(1, {10, 0}), BoardTag::HintWobble);
  steps(30);
  hints->fnSearchBlockActionStop(nudged, false);  // the nudged block itself: nothing happens
  EXPECT_TRUE(nudged->hasAction(BoardTag::HintWobble));
  hints->fnSearchBlockActionStop(nudged, true);
  EXPECT_FALSE(nudged->hasAction(BoardTag::HintWobble));
  EXPECT_EQ(nudged->position(), home);

  // The forced stop has put the block back home, so the same nudge can be set up again. This time
  // the hints let go of the block without touching its action, which runs on.
  hints->setHintNode(nudged);
  nudged->run(engine::moveBy(1, {10, 0}), BoardTag::HintWobble);
  hints->fnSearchBlockActionStop_NoCheck();  // forgotten, still moving
  EXPECT_TRUE(nudged->hasAction(BoardTag::HintWobble));
  EXPECT_TRUE(hints->paused());
}

TEST_F(BoardHintsTest, ArrowsWalkTheFallDirectionsToTheirStopCellsOrOffTheGrid) {
  make({"111", "111", "111"});
  state().gravity[cell(0, 2)] = GRAVITY_RIGHT;
  state().gravity[cell(1, 2)] = GRAVITY_RIGHT;
  state().gravity[cell(2, 2)] = GRAVITY_DOWN;
  engine::Node* a = parent->addChild(engine::Node::create());
  engine::Node* b = parent->addChild(engine::Node::create());
  hints->addArrow(a, cell(0, 2), cell(2, 1));  // right, right, down onto its stop cell
  hints->addArrow(b, cell(0, 0), cell(8, 8));  // straight down and off the grid
  // One call moves every active arrow by one cell and returns true if any of them moved. `at` may
  // leave the grid, as (0, -1) does here; the next call then switches that arrow off and hides it.
  EXPECT_TRUE(hints->stepArrows());
  EXPECT_EQ(hints->arrows()[0].at, cell(1, 2));
  EXPECT_EQ(hints->arrows()[1].at, cell(0, -1));
  steps(20);
  EXPECT_TRUE(hints->stepArrows());
  EXPECT_FALSE(hints->arrows()[1].active);
  EXPECT_FALSE(b->isVisible());
  steps(20);
  // The angle may be held as -90 or as 270. Adding 360 before the modulo maps both to 270.
  EXPECT_FLOAT_EQ(std::fmod(a->rotation() + 360.0f, 360.0f), 270.0f);  // turned the short way
  EXPECT_TRUE(hints->stepArrows());
  EXPECT_EQ(hints->arrows()[0].at, cell(2, 1));
  steps(20);
  // The picture trails the record by a cell: `at` is already (2, 1) while the node stands on (2,
  // 2), now turned to face down.
  EXPECT_EQ(a->position(), ctx->geometry.centre(cell(2, 2)));
  EXPECT_FLOAT_EQ(a->rotation(), 0.0f);
  EXPECT_FALSE(hints->stepArrows());  // on its stop cell
  EXPECT_FALSE(hints->arrows()[0].active);
  // Counts the calls that moved an arrow; the fourth, which only ended the walk, is not added.
  EXPECT_EQ(hints->arrowSteps(), 3);
}

// The walk steps every 0.15 s under the arrow tag until no arrow moves; then the arrows go, with the board's other
// arrows. The end of a reshuffle only lowers the turn flag.
TEST_F(BoardHintsTest, ArrowWalkRerunsItselfUntilNothingStepsThenTakesTheArrowsOff) {
  make({"111", "111", "111"});
  // A handle rather than a raw pointer, because the walk removes the node at its end and the test
  // then checks that the handle reads null.
  const engine::Handle<engine::Node> a(parent->addChild(engine::Node::create()));
  hints->addArrow(a.get(), cell(1, 2), cell(1, 0));  // down twice onto its stop cell
  // The first step is taken inside this call. Later ones are due every 9 engine steps (0.15 s at
  // 60 a second), so 8 steps change nothing and 10 bring the second.
  hints->Play_Arrow_Effect_NextTarget();
  EXPECT_EQ(hints->arrows()[0].at, cell(1, 1));
  EXPECT_TRUE(parent->hasAction(static_cast<int>(BoardTag::MissionArrows)));
  steps(8);  // before the next step is due
  EXPECT_EQ(hints->arrows()[0].at, cell(1, 1));
  steps(2);
  EXPECT_EQ(hints->arrows()[0].at, cell(1, 0));
  EXPECT_EQ(parts.count("removeArrows"), 0);
  steps(10);  // on its stop cell: nothing steps
  EXPECT_TRUE(hints->arrows().empty());
  EXPECT_EQ(hints->arrowSteps(), 0);
  EXPECT_EQ(a.get(), nullptr);
  EXPECT_EQ(parts.count("removeArrows"), 1);
  // Longer than two further intervals, to show that the walk does not schedule itself again and
  // the removal is asked for just once.
  steps(20);
  EXPECT_FALSE(parent->hasAction(static_cast<int>(BoardTag::MissionArrows)));
  EXPECT_EQ(parts.count("removeArrows"), 1);

  // Both flags are raised first, so that the one left alone can be told from the one lowered.
  host.boardBusy = host.turnBusy = true;
  hints->Suffle_CallBack();
  EXPECT_TRUE(host.boardBusy);
  EXPECT_FALSE(host.turnBusy);
}

}  // namespace
}  // namespace dorvy
