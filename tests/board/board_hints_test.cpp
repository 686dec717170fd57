#include "board/board_hints.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "engine/action.h"

namespace dorvy {
namespace {

using testing::cell;

class BoardHintsTest : public testing::BoardFixture {
 protected:
  bool busy = false;
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<BoardHints> hints;

  void make(const std::vector<std::string>& rows) {
    draw(rows);
    ctx = std::make_unique<BoardContext>(context());
    BoardHints::Hooks hooks;
    hooks.busy = [this] { return busy; };
    hints = std::make_unique<BoardHints>(*ctx, hooks);
  }
  void idle(engine::Seconds seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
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
  busy = true;
  idle(0.1f);
  EXPECT_EQ(hints->hintedCount(), 0u);
}

TEST_F(BoardHintsTest, StoppingRestoresScalesAndTheNudgedBlock) {
  make({"1121"});
  ASSERT_TRUE(hints->Find_Match_Possible_Block(true));
  engine::Node* nudged = state().cells[cell(3, 0)].sprite.get();
  const engine::Vec2 home = nudged->position();
  hints->setHintNode(nudged);
  nudged->run(engine::moveBy(1, {10, 0}), BoardTag::HintWobble);
  steps(30);
  state().cells[cell(0, 0)].sprite->setScale(0.6f);
  hints->MatchAble_Action_Stop();
  EXPECT_EQ(nudged->position(), home);
  EXPECT_FLOAT_EQ(state().cells[cell(0, 0)].sprite->scaleX(), 1.0f);  // narrow content: scale 1
  EXPECT_EQ(hints->hintedCount(), 0u);
}

TEST_F(BoardHintsTest, NoPulseWhileATutorialShowsItsBrightBlocks) {
  make({"1121"});
  hints->brightBlocks().push_back(parent);
  EXPECT_TRUE(hints->Find_Match_Possible_Block(true));
  EXPECT_EQ(hints->hintedCount(), 0u);
}

}  // namespace
}  // namespace dorvy
