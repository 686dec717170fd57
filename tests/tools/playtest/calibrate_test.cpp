#include "playtest/calibrate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stagegen/generator.h"
#include "stagegen/validator.h"

namespace {

// The limit is read off the moves the wins took at the longest limit.
TEST(Calibrate, LimitNearestTheAim) {
  struct Case {
    std::vector<int> moves;
    int tries;
    double aim;
    int limit;
  };
  const Case cases[] = {
      // Won in few moves every time: the fewest moves, however far above the aim.
      {{8, 9, 10, 12}, 4, 0.62, 15},
      // Never or hardly won: the most moves.
      {{}, 10, 0.62, 40},
      {{39}, 10, 0.62, 40},
      // Half the tries by 20 moves, three quarters by 26: 26 moves is nearest 0.75, 20 nearest 0.5.
      {{16, 20, 26, 33}, 4, 0.75, 26},
      {{16, 20, 26, 33}, 4, 0.5, 20},
      // A hard stage's aim of 0.24 is met by the first win in four tries.
      {{18, 25, 31}, 4, 0.24, 18},
      // Wins past the limit do not count: one win at 41 is a loss at every limit.
      {{41}, 1, 0.62, 40},
  };
  for (const Case& c : cases)
    EXPECT_EQ(playtest::limitNearest(c.moves, c.tries, c.aim), c.limit)
        << "wins " << c.moves.size() << " of " << c.tries << ", aim " << c.aim;
}

// A stage outside its band at every limit gets more or less to do. A coin stage's wins all take its moves, so its
// step follows its rate: one won every time gets nearly twice as much, one just past its band's edge a third more.
TEST(Calibrate, RescaleFactorFollowsACoinStagesRate) {
  const playtest::Band band{0.40, 0.70, 0.55};
  struct Case {
    bool tooEasy;
    double rate, middleMoves;
    bool coin;
    int wins;
    double factor;
  };
  const Case cases[] = {{true, 1.00, 26, true, 40, 1.9},
                        {true, 0.72, 26, true, 29, 1.34},
                        {false, 0.30, 50, true, 12, 0.5},
                        {false, 0.38, 50, true, 15, 0.66},
                        {false, 0.00, 50, true, 0, 0.5},
                        // Other stages aim the moves the middle of the band takes at 22.
                        {true, 0.90, 11, false, 36, 2.0},
                        {true, 0.90, 20, false, 36, 1.25},
                        {false, 0.10, 50, false, 4, 0.7},
                        {false, 0.00, 50, false, 0, 0.5}};
  for (const Case& c : cases)
    EXPECT_NEAR(playtest::rescaleFactor(c.tooEasy, c.rate, band, c.middleMoves, c.coin, c.wins), c.factor, 1e-9)
        << (c.coin ? "coin stage" : "stage") << " at " << c.rate;
}

// A stage too easy at every limit gets more to do, pass after pass, but never more than its field holds: a row
// whose amounts grew past it asked for what no board could show.
TEST(Calibrate, ScaledAmountsStopAtWhatTheFieldHolds) {
  stagegen::StageSet set;
  stagegen::StageRow row;
  row.stage = 400;
  row.seed = 91;
  row.layout = "o12";
  row.mechanics = {"stone:6", "ice:20", "web", "drop:4", "coin:10"};
  row.missions = {{11, 0}, {20, 0}, {30, 0}};
  row.moves = 30;
  row.colours = 5;
  row.stars = {1, 2, 3};
  const auto built = stagegen::buildRow(set, row);
  const auto& field = built.set.areas.front();
  auto amount = [](const stagegen::StageRow& r, const std::string& name) {
    for (const auto& t : r.mechanics)
      if (stagegen::mechanicName(t) == name) return stagegen::mechanicAmount(t);
    return -1;
  };
  stagegen::StageRow more = playtest::scaledRow(set, row, 2.0);
  EXPECT_EQ(amount(more, "stone"), 12);
  EXPECT_EQ(amount(more, "ice"), 40);
  EXPECT_EQ(amount(more, "web"), 18);  // no amount given: the middle of the generator's range
  EXPECT_EQ(amount(more, "coin"), 20);
  for (int pass = 0; pass < 6; ++pass) more = playtest::scaledRow(set, more, 2.5);
  for (const char* name : {"stone", "ice", "web", "drop"})
    EXPECT_EQ(amount(more, name), stagegen::fieldHolds(field, name)) << name;
  EXPECT_EQ(amount(more, "coin"), 40);
  more.mechanics.pop_back();  // a coin stage has no covers
  for (const auto& e : stagegen::validateStage(stagegen::buildRow(set, more)))
    EXPECT_EQ(e.find("asks for"), std::string::npos) << e;
  // Less to do from the cap.
  const stagegen::StageRow less = playtest::scaledRow(set, more, 0.5);
  EXPECT_EQ(amount(less, "ice"), (stagegen::fieldHolds(field, "ice") + 1) / 2);
}

}  // namespace
