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
