/*
 * Checks that equal seeds give equal integer sequences, and that an empty or reversed range
 * returns its first argument.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

namespace engine {

TEST(Random, SameSeedSameSequenceAndEmptyRangesClamp) {
  Random a, b;
  a.seed(42);
  b.seed(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.uniform(0, 1000), b.uniform(0, 1000));
  EXPECT_EQ(a.uniform(5, 5), 5);
  EXPECT_EQ(a.uniform(7, 3), 7);
  EXPECT_EQ(a.uniformReal(2.0f, 2.0f), 2.0f);
}

}  // namespace engine
