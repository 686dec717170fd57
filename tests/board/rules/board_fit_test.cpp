#include "board/rules/board_fit.h"

#include <gtest/gtest.h>

namespace dorvy::rules {
namespace {

TEST(BoardFit, ShrinksOnlyWhereTheScreenCropsTheDesign) {
  struct Case {
    engine::Size window, visible;
    float scale;
  };
  const Case cases[] = {
      {{720, 1280}, {720, 1280}, 1},             // a phone sees the whole design
      {{720, 1584}, {720, 1584}, 1},             // a tall phone, letterboxed
      {{720, 1380}, {720, 960}, 960.0f / 1380},  // a 4:3 tablet crops the height
      {{720, 1280}, {720, 1240}, 1},             // a height cut within the slack
      {{720, 1280}, {680, 1280}, 1},             // a width cut that keeps nine tenths
      {{720, 1280}, {576, 1280}, 0.8f},          // a width cut beyond it
      {{720, 1280}, {700, 1280}, 1},             // within the width slack
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(boardFitScale(c.window, c.visible), c.scale) << c.visible.width << " x " << c.visible.height;
  }
}

}  // namespace
}  // namespace dorvy::rules
