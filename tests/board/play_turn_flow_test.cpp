// The play board's turn flow over fakes alone: a small stage and the recording services, no board and no parts.
#include "board/play_turn_flow.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"

namespace dorvy {
namespace {

using testing::cell;

class PlayTurnFlowTest : public testing::BoardFixture {
 protected:
  // The board's face as the turn sees it: the fixture's state, counters, host and context.
  struct Stage : TurnStage {
    PlayTurnFlowTest* test = nullptr;
    BoardState& state() override { return test->state(); }
    BoardCounters& counters() override { return test->counters; }
    BoardHostRefs host() const override { return test->host; }
    BoardContext& turnContext() override { return *test->ctx; }
    engine::Node& turnNode() override { return *test->parent; }
    engine::Node* turnLayer() override { return test->parent; }
    int getMoveCount() const override { return 20 - test->counters.UserMoveCount; }
    bool is_EndGame_Check() const override { return false; }
    float SubMap_ChangeAction() override { return 0; }
    void Remake_Game() override {}
    void Delay_EndFace_EndingAction() override {}
    void ClearMap() override {}
    void Delay_Result_UI_Action() override {}
    bool startEndingBonus() override { return false; }
    bool endingPass() override { return false; }
    void endingSplash() override {}
    void wonSplash() override {}
  } stage;
  // The cascades answer `cascades`; every other answer is the record's.
  struct Ops : testing::RecordingServices {
    bool cascades = false;
    bool removeCascades() override {
      calls.push_back("removeCascades");
      return cascades;
    }
  } ops;
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<PlayTurnFlow> flow;

  void make(const std::vector<std::string>& rows) {
    draw(rows);
    ctx = std::make_unique<BoardContext>(context());
    stage.test = this;
    flow = std::make_unique<PlayTurnFlow>(stage, PlayTurnServices{ops, ops, ops, ops, ops, ops});
  }
};

TEST_F(PlayTurnFlowTest, ARestWithCascadesRunsTheStonePassThenSettles) {
  make({"12", "21"});
  ops.cascades = true;
  flow->rest();
  EXPECT_EQ(ops.calls, (std::vector<std::string>{"removeCascades"}));
  EXPECT_EQ(host.count("sound sound/Confirm Bubbles"), 1);
  steps(60);
  EXPECT_EQ(ops.count("stonePass"), 1);
  EXPECT_EQ(ops.count("restartFalling"), 1) << "the cascade's settle";
}

TEST_F(PlayTurnFlowTest, ARestWithoutCascadesFiresTheArmedBombs) {
  make({"12", "21"});
  state().cells[cell(0, 0)].special = SPECIAL_BOMB_ARMED;
  ops.answer = true;  // the bombs go off
  flow->rest();
  const std::vector<std::string> asked = {"removeCascades",
                                          "armedBombs " + std::to_string(tuning.blasts.armedBombRadius)};
  EXPECT_EQ(ops.calls, asked);
}

}  // namespace
}  // namespace dorvy
