/*
 * Checks which pairs of blocks combine on the demonstration board and that its table stays
 * separate from the main board's. The first test goes through the table's rows and sets them
 * against the main board's; the second asks for the combination of single pairs. No board is
 * built: a pair is given by the special and the kind of each block.
 */
#include "tutorial_board/combination_table.h"

#include <gtest/gtest.h>

#include <set>

namespace dorvy::tuto {
namespace {

using rules::Combination;

TEST(TutoCombinations, EightPairsEachWithItsOperation) {
  const auto& rows = tutoCombinations().rows;
  ASSERT_EQ(rows.size(), 8u);
  std::set<Combination> kinds;
  for (const rules::CombinationInfo& row : rows) {
    kinds.insert(row.combination);
    EXPECT_FALSE(row.name.empty());
    EXPECT_GT(row.startDelay, 0);
  }
  // Together with the row count this proves that no combination is listed twice in place of
  // another.
  EXPECT_EQ(kinds.size(), 8u);
  EXPECT_EQ(tutoCombinations().info(Combination::BombBomb).radius, 2);
  // The main board's table is untouched: its bombs still blast wider and it keeps all twelve pairs.
  EXPECT_EQ(rules::playCombinations().rows.size(), 12u);
  EXPECT_GT(rules::playCombinations().info(Combination::BombBomb).radius, 2);
  // The main board accepts a colour bomb with a balloon, a pair the next test expects the
  // demonstration board to refuse.
  EXPECT_EQ(rules::combinationOf(SPECIAL_COLOR_BOMB, 1, SPECIAL_NONE, BLOCK_BALLOON), Combination::ColourBombPlain);
}

TEST(TutoCombinations, PairsInEitherOrder) {
  struct Case {
    int specialA, kindA, specialB, kindB;
    Combination expected;
  };
  const Case cases[] = {
      {SPECIAL_COLOR_BOMB, 1, SPECIAL_COLOR_BOMB, 2, Combination::ColourBombColourBomb},
      {SPECIAL_COLOR_BOMB, 1, SPECIAL_NONE, 6, Combination::ColourBombPlain},
      {SPECIAL_COLOR_BOMB, 1, SPECIAL_NONE, 7, Combination::None},  // the balloon colour
      {SPECIAL_COLOR_BOMB, 1, SPECIAL_LINE_VERTICAL, 3, Combination::ColourBombLine},
      {SPECIAL_COLOR_BOMB, 1, SPECIAL_BOMB, 3, Combination::ColourBombBomb},
      {SPECIAL_COLOR_BOMB, 1, SPECIAL_FISH, 3, Combination::None},
      {SPECIAL_LINE_HORIZONTAL, 1, SPECIAL_BOMB, 2, Combination::LineBomb},
      {SPECIAL_LINE_HORIZONTAL, 1, SPECIAL_LINE_VERTICAL, 2, Combination::LineLine},
      {SPECIAL_BOMB, 1, SPECIAL_BOMB, 2, Combination::BombBomb},
      {SPECIAL_FISH, 1, SPECIAL_FISH, 2, Combination::FishFish},
      {SPECIAL_FISH, 1, SPECIAL_LINE_VERTICAL, 2, Combination::None},
      {SPECIAL_FISH, 1, SPECIAL_BOMB, 2, Combination::None},
      {SPECIAL_LINE_VERTICAL, 1, SPECIAL_NONE, 2, Combination::None},
      {SPECIAL_BOMB_ARMED, 1, SPECIAL_BOMB, 2, Combination::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tutoCombinationOf(c.specialA, c.kindA, c.specialB, c.kindB), c.expected)
        << c.specialA << "/" << c.kindA << " + " << c.specialB << "/" << c.kindB;
    // The same pair with its blocks exchanged: which one the player moved must not change the
    // result, None included.
    EXPECT_EQ(tutoCombinationOf(c.specialB, c.kindB, c.specialA, c.kindA), c.expected)
        << c.specialB << "/" << c.kindB << " + " << c.specialA << "/" << c.kindA;
  }
}

}  // namespace
}  // namespace dorvy::tuto
