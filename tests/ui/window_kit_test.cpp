// Coin counts, table texts filled with integers and the progress bar of the windows.
#include "ui/windows/window_kit.h"

#include <gtest/gtest.h>

#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/text/label.h"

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

// The bar fills from the left over the frame's centre (moved by the look's offset) and the count sits on the centre,
// each at its own z; a missing picture leaves the count, a missing frame builds nothing.
TEST(WindowKit, ProgressBarFillsFromTheLeftUnderItsCount) {
  engine::Node frame;
  frame.setContentSize({200, 40});
  const kit::ProgressBar made = kit::progressBar(&frame, engine::Sprite::create(), std::make_unique<engine::Label>(),
                                                 {.percent = 40, .barOffset = {0, 1.4f}, .barZ = 0, .countZ = 2});
  ASSERT_NE(made.bar, nullptr);
  ASSERT_NE(made.count, nullptr);
  EXPECT_EQ(made.bar->type(), engine::ProgressType::Bar);
  EXPECT_EQ(made.bar->midpoint().x, 0);
  EXPECT_EQ(made.bar->barChangeRate().x, 1);
  EXPECT_EQ(made.bar->barChangeRate().y, 0);
  EXPECT_EQ(made.bar->percentage(), 40);
  EXPECT_EQ(made.bar->position().x, 100);
  EXPECT_FLOAT_EQ(made.bar->position().y, 21.4f);
  EXPECT_EQ(made.count->position().x, 100);
  EXPECT_EQ(made.count->position().y, 20);
  EXPECT_EQ(made.bar->localZOrder(), 0);
  EXPECT_EQ(made.count->localZOrder(), 2);

  engine::Node bare;
  const kit::ProgressBar countOnly = kit::progressBar(&bare, nullptr, std::make_unique<engine::Label>());
  EXPECT_EQ(countOnly.bar, nullptr);
  EXPECT_NE(countOnly.count, nullptr);
  const kit::ProgressBar none = kit::progressBar(nullptr, engine::Sprite::create(), std::make_unique<engine::Label>());
  EXPECT_EQ(none.bar, nullptr);
  EXPECT_EQ(none.count, nullptr);
}

}  // namespace
}  // namespace dorvy
