// Coin counts and table texts filled with integers.
#include "ui/windows/window_kit.h"

#include <gtest/gtest.h>

namespace dorvy {
namespace {

TEST(WindowKit, CoinCountsTakeSeparators) {
  const std::pair<int, const char*> rows[] = {{7, "7"},          {999, "999"},           {1000, "1,000"},
                                              {12345, "12,345"}, {1234567, "1,234,567"}, {1000001, "1,000,001"},
                                              {-1500, "-1,500"}};
  for (const auto& [value, shown] : rows) EXPECT_EQ(kit::coins(value), shown) << value;
}

TEST(WindowKit, TableFormatsTakeOnlyIntegers) {
  struct Row {
    const char* format;
    std::initializer_list<long long> values;
    const char* out;
  };
  const Row rows[] = {
      {"Stage %d", {12}, "Stage 12"},
      {"%d / %d", {3, 5}, "3 / 5"},
      {"100%% free", {}, "100% free"},
      // A translator's %s, a width or a stray conversion never reads past the given values.
      {"Get %s coins", {500}, "Get 500 coins"},
      {"%5d and %ld", {1, 2}, "1 and 2"},
      {"%d %d %n", {1}, "1  "},
      {"ends in %", {4}, "ends in %"},
      // Countdowns pad with zeros.
      {"%02d:%02d:%02d", {5, 0, 17}, "05:00:17"},
      {"%02d", {123}, "123"},
      {"%03d", {-7}, "-007"},
  };
  for (const Row& r : rows) EXPECT_EQ(kit::fill(r.format, r.values), r.out) << r.format;
}

}  // namespace
}  // namespace dorvy
