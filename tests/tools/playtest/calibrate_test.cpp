#include "playtest/calibrate.h"

#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
