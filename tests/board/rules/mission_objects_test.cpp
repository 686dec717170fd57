// The pinwheel's wing masks and the test for a freeable collected object.
#include "board/rules/mission_objects.h"

#include <gtest/gtest.h>

namespace dorvy::rules {
namespace {

TEST(WingMasks, BitsOfTheSixWingsOnly) {
  struct Row {
    int n, firstWings, oneWing;
  };
  const Row rows[] = {{0, 0, 0}, {1, 1, 1}, {2, 3, 2}, {3, 7, 4}, {6, 63, 32}, {7, 0, 0}, {-1, 0, 0}};
  for (const Row& r : rows) {
    EXPECT_EQ(calculator_Bin_to_Dex(r.n), r.firstWings) << r.n;
    EXPECT_EQ(calculator_Temp_Bin_to_Dex(r.n), r.oneWing) << r.n;
  }
  // Bits above the sixth wing are not counted; a colour without a wing leaves the mask alone.
  EXPECT_EQ(calculator_success_count(0b1100101), 3);
  EXPECT_EQ(setHp_for_Add_HP(0b1, 3), 0b101);
  EXPECT_EQ(setHp_for_Add_HP(0b1, 7), 0b1);
  EXPECT_EQ(setHp_for_Add_HP(0b1, 0), 0b1);
}

TEST(WingMasks, AWingIsToFillUntilItsBitIsSetAndOnlyForColoursInPlay) {
  struct Row {
    int colour, mask, colourCount;
    bool toFill;
  };
  const Row rows[] = {
      {2, 0b00, 5, true},   {2, 0b10, 5, false},    {6, 0, 5, false},  // colour 6 is not in play with five colours
      {5, 0b1111, 5, true}, {0, 0b111111, 6, true},                    // no wing of its own: nothing blocks it
  };
  for (const Row& r : rows) EXPECT_EQ(IsColor_Fill(r.colour, r.mask, r.colourCount), r.toFill) << r.colour;
}

TEST(CollectedObjects, OnlyAnUncoveredPlainSnackPigOrCoinIsFreeable) {
  EXPECT_FALSE(isPossible_PigAndSnackAndCoin(nullptr));
  for (int kind : {BLOCK_PET_SNACK, BLOCK_PIG, BLOCK_COIN}) {
    BlockType b;
    b.kind = kind;
    EXPECT_TRUE(isPossible_PigAndSnackAndCoin(&b)) << kind;
    b.cover = COVER_WEB;
    EXPECT_FALSE(isPossible_PigAndSnackAndCoin(&b)) << kind;
    b.cover = COVER_NONE;
    b.special = SPECIAL_BOMB;
    EXPECT_FALSE(isPossible_PigAndSnackAndCoin(&b)) << kind;
  }
  BlockType plain;
  plain.kind = BLOCK_COLOR_1;
  EXPECT_FALSE(isPossible_PigAndSnackAndCoin(&plain));
}

}  // namespace
}  // namespace dorvy::rules
