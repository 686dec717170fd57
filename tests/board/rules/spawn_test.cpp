/*
 * Checks the random choice of what falls onto the board: the colour weights, the balloon and coin
 * rolls, the odds map and the mission and connection codes. Weights and edge cases are compared
 * exactly, whereas shares are measured over many draws and compared with a tolerance.
 */
#include "board/rules/spawn.h"

#include <gtest/gtest.h>

#include "board/board_types.h"

namespace dorvy::rules {
namespace {

TEST(SpawnColour, RetriesFavourOneColour) {
  struct Case {
    int retries, colours, favoured, favouredWeight, otherWeight;
  };
  // In these cases the favoured colour equals retries % colours + 1: 10 retries with 6 colours
  // give 10 % 6 + 1 = 5, and 20 retries with 4 colours give 1.
  for (const Case& c : {Case{3, 6, 4, 14, 12}, Case{10, 6, 5, 21, 9}, Case{20, 6, 3, 24, 9}, Case{20, 4, 1, 18, 9}}) {
    for (int colour = 1; colour <= c.colours; ++colour)
      EXPECT_EQ(spawnColourWeight(colour, c.colours, c.retries),
                colour == c.favoured ? c.favouredWeight : c.otherWeight)
          << "retries " << c.retries << " colour " << colour;
  }
}

TEST(SpawnColour, DrawsStayInRangeAndFollowTheWeights) {
  engine::Random random;
  int favoured = 0;
  for (int i = 0; i < 3000; ++i) {
    const int c = drawSpawnColour(random, 6, 10);
    ASSERT_GE(c, 1);
    ASSERT_LE(c, 6);
    favoured += c == 5;
  }
  // Ten retries give colour 5 the weight 21 and the other five 9 each, so the total is 21 + 5 * 9
  // = 66 and the share about 0.32. An even draw would give about 0.17, well outside the tolerance.
  EXPECT_NEAR(favoured / 3000.0, 21.0 / 66.0, 0.04);
  EXPECT_EQ(drawSpawnColour(random, 0, 0), BLOCK_COLOR_1);
}

TEST(SpawnCodes, BalloonThenCoinByPercent) {
  // Balloon 10 %, coin 5 %: over many draws about one in ten is a balloon and one in twenty a coin.
  engine::Random random;
  int balloons = 0, coins = 0, colours = 0;
  for (int i = 0; i < 4000; ++i) {
    const int code = rollBalloonOrCoin(random, 3, 10, 5);
    balloons += code == CODE_BALLOON;
    coins += code == CODE_COIN;
    colours += code == 3;
  }
  EXPECT_EQ(balloons + coins + colours, 4000);
  EXPECT_NEAR(balloons / 4000.0, 0.10, 0.02);
  EXPECT_NEAR(coins / 4000.0, 0.05, 0.015);
  EXPECT_EQ(rollBalloonOrCoin(random, 3, 80, 30), 3);  // above 100 in all: no roll
}

TEST(SpawnCodes, OddsMapSkipsEmptyEntries) {
  engine::Random random;
  // Code 0 is passed over despite its weight and code 7 because its weight is 0, so nothing is
  // left to draw.
  EXPECT_EQ(drawFromOdds(random, {{0, 50}, {7, 0}}), 0);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(drawFromOdds(random, {{0, 50}, {177, 100}}), CODE_COIN);
  int picked = 0;
  for (int i = 0; i < 1000; ++i) picked += drawFromOdds(random, {{7, 30}}) == 7;
  EXPECT_NEAR(picked / 1000.0, 0.3, 0.05);
}

TEST(SpawnCodes, CoinMissionAvoidsColourOne) {
  engine::Random random;
  // With four colours, colour 1 is replaced by 5, which lies outside the range 1 to 4.
  EXPECT_EQ(coinMissionCode(random, 1, 4), 5);
  EXPECT_EQ(coinMissionCode(random, 3, 4), 3);
  for (int i = 0; i < 50; ++i) {
    const int c = coinMissionCode(random, 1, 6);
    EXPECT_GE(c, 2);
    EXPECT_LE(c, 6);
  }
}

TEST(SpawnCodes, ConnectionRedrawEndsWithOneColour) {
  engine::Random random;
  EXPECT_EQ(drawConnectionCode(random, 1, true), 0);  // nothing else to draw: no endless redraw
  for (int i = 0; i < 50; ++i) EXPECT_NE(drawConnectionCode(random, 4, true), 0);
}

}  // namespace
}  // namespace dorvy::rules
