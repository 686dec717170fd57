/*
 * Checks which special block and score a shape earns, and the list of colours already taken by
 * five-matches. The caller owns that list: setting or drawing a colour adds to it, and releasing
 * takes one entry out again.
 */
#include "board/rules/special_creation.h"

#include <gtest/gtest.h>

namespace dorvy::rules {
namespace {

TEST(SpecialCreation, ShapeTable) {
  struct Case {
    ShapeCode code;
    bool ending;
    ENUM_SPECIAL_BLOCK_TYPE special;
    int score;
  };
  // The second field says whether the ending is running. It changes the score but not the special:
  // a row of four earns 50 in play and 200 in the ending.
  for (const Case& c :
       {Case{ShapeCode::RowOfFour, false, SPECIAL_LINE_VERTICAL, 50},
        Case{ShapeCode::RowOfFour, true, SPECIAL_LINE_VERTICAL, 200},
        Case{ShapeCode::ColumnOfFour, false, SPECIAL_LINE_HORIZONTAL, 50},
        Case{ShapeCode::Cross, true, SPECIAL_BOMB, 100}, Case{ShapeCode::Five, false, SPECIAL_COLOR_BOMB, 200},
        Case{ShapeCode::Square, true, SPECIAL_FISH, 50}, Case{ShapeCode::Three, false, SPECIAL_NONE, 0}}) {
    const SpecialMade m = specialForShape(c.code, c.ending);
    EXPECT_EQ(m.special, c.special) << static_cast<int>(c.code);
    EXPECT_EQ(m.score, c.score) << static_cast<int>(c.code);
  }
  EXPECT_EQ(specialForShape(ShapeCode::Square, false).rotation, 45);
}

TEST(FiveMatchList, ReleaseTakesOneEntry) {
  std::vector<int> list{2, 3, 2};
  releaseFiveMatchColour(list, 4);
  EXPECT_EQ(list, (std::vector<int>{2, 3, 2}));
  // Colour 2 is listed twice, and only its first entry goes.
  releaseFiveMatchColour(list, 2);
  EXPECT_EQ(list, (std::vector<int>{3, 2}));
}

TEST(FiveMatchList, TakesNoColourTwiceAndNeverZero) {
  std::vector<int> list;
  for (int colour : {3, 0, 3, 5}) setEnumType_for_FiveMatch(list, colour);
  EXPECT_EQ(list, (std::vector<int>{3, 5}));
  EXPECT_TRUE(Check_EnumType_for_FiveMatch(list, 5));
  EXPECT_FALSE(Check_EnumType_for_FiveMatch(list, 0));
}

TEST(FiveMatchList, DrawsFreeColoursUntilNoneIsLeft) {
  engine::Random random;
  std::vector<int> list{2};
  // With three colours and 2 taken, only 1 and 3 are free. The two draws use them up, so the third
  // returns 0 and adds nothing, leaving three entries.
  const int a = getEnumType_for_FiveMatch(list, 3, random);
  const int b = getEnumType_for_FiveMatch(list, 3, random);
  EXPECT_NE(a, 2);
  EXPECT_NE(b, 2);
  EXPECT_NE(a, b);
  EXPECT_EQ(getEnumType_for_FiveMatch(list, 3, random), 0);
  EXPECT_EQ(list.size(), 3u);
  // A list holding colours from outside the stage's range still ends the draw.
  std::vector<int> odd{7};
  EXPECT_EQ(getEnumType_for_FiveMatch(odd, 2, random) > 0, true);
}

}  // namespace
}  // namespace dorvy::rules
