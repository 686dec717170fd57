// The game's board host on a launched game: what the board's calls change in the game manager.
#include <gtest/gtest.h>

#include "app/game_board_host.h"
#include "board/puzzle_play.h"
#include "game_manager_fixture.h"

namespace dorvy {
namespace {

// The gun's flag holds the HUD character's face while a shot is under way; the board's end of the shot clears it,
// so that the next firing starts from a cleared flag too. With no stage on the board there is nothing to aim at, and
// the shot is over half a second after the firing.
TEST_F(GameManagerTest, BubbleGunFlagHoldsUntilTheShotIsOver) {
  GameManager* manager = launch();
  ASSERT_NE(manager, nullptr);
  seconds(1);
  PuzzlePlay* board = manager->getPuzzlePlay();
  ASSERT_NE(board, nullptr);
  for (int firing = 1; firing <= 2; ++firing) {
    SCOPED_TRACE(firing);
    GameBoardHost::get().armBubbleGun();
    EXPECT_TRUE(manager->getIsBubbleGunAction());
    board->Serch_CrashBlock_for_BubbleGun();
    seconds(0.4f);
    EXPECT_TRUE(manager->getIsBubbleGunAction());
    seconds(0.2f);
    EXPECT_FALSE(manager->getIsBubbleGunAction());
  }
}

}  // namespace
}  // namespace dorvy
