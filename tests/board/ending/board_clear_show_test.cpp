/*
 * Plays the clear productions and reads the host's call log to tell the silent ones from those
 * that sound.
 */
#include "board/ending/board_clear_show.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"

namespace dorvy {
namespace {

class BoardClearShowTest : public testing::BoardFixture {};

TEST_F(BoardClearShowTest, TheSpareClearProductionsSoundOnlyWhereTheyShould) {
  BoardContext ctx = context();
  BoardClearShow show(ctx, parent);
  show.Play_BackLight1_CompleteAnimation();
  show.Play_BackLight2_CompleteAnimation();
  show.Play_BackLight3_CompleteAnimation();
  // Checked before the next two calls, because the log keeps growing and is compared whole below.
  EXPECT_TRUE(host.calls.empty()) << "the star showers are silent";
  show.Play_CompleteAnimation();
  show.Play_Charicter_CompleteAnimation();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"sound sound/EFF_mission_clear", "stop music"}));
  // Shares the host with the first show, so the final count of 2 is one stop from each.
  BoardClearShow boardless(ctx, nullptr);
  boardless.Play_CompleteAnimation();
  boardless.Play_Charicter_CompleteAnimation();
  EXPECT_EQ(host.count("stop music"), 2) << "the music stops even without a board to show the otter on";
}

}  // namespace
}  // namespace dorvy
