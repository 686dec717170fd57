#include "playtest/monkey.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "board/puzzle_play.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "playtest/board_commands.h"
#include "playtest/screen.h"

namespace playtest {
namespace {

class MonkeyCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogSink([](std::string_view) {});
    session_.store([](engine::Settings& st) {
      st.setBool("IsFirstOpened", true);
      st.setInt("Notic", 1);
      st.setInt("LastLoginDay", 1);
    });
    session_.launch();
    session_.wait(6);
  }
  void TearDown() override { engine::setLogSink(nullptr); }
  Session session_{std::getenv("DORVY_PACKAGE") ? std::getenv("DORVY_PACKAGE") : ""};
};

TEST_F(MonkeyCheck, NegativeStocksAreNamedWithTheirValues) {
  EXPECT_EQ(negativeStocks(), "");
  session_.store([](engine::Settings& st) {
    st.setInt("UserCoinData", -40);
    st.setInt("ItemCount2", -1);
  });
  EXPECT_EQ(negativeStocks(), "UserCoinData -40, ItemCount2 -1");
}

// From inside a stage with the pause window open, the calm player closes it, plays the stage out, comes back to
// the lobby and starts the next stage with the lobby's buttons.
TEST_F(MonkeyCheck, TheCalmPlayerGetsBackToTheLobbyAndStartsAStage) {
  startStage(session_, 1);
  session_.back();
  session_.wait(1);
  ASSERT_NO_THROW(calmPlayer(session_));
  EXPECT_TRUE(board(session_).state().isPlaying);
}

// Past the tenth stage the lobby's Play first offers a booster for a video; the calm player turns it down and the
// stage starts, also for a save where every stage is cleared.
TEST_F(MonkeyCheck, TheCalmPlayerTurnsDownTheVideoOfferBeforeLaterStages) {
  for (const std::string& stars : {std::string(12, '3'), std::string(20000, '9')}) {
    SCOPED_TRACE(stars.size());
    session_.store([&](engine::Settings& st) { st.setText("UserData", stars); });
    session_.relaunch();
    ASSERT_NO_THROW(calmPlayer(session_));
    EXPECT_TRUE(board(session_).state().isPlaying);
    EXPECT_GT(board(session_).counters().MapIndex, 10);
  }
}

}  // namespace
}  // namespace playtest
