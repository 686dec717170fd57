/*
 * Checks what two swapped specials do together, from naming the pair to the cells it changes.
 * combinationOf picks the combination, the table gives its delays and counts, and the conversion
 * rules then choose a colour, schedule its cells and decide again at each due time what happens
 * there. The wipe is the separate path that reaches across the board whatever the colour.
 */
#include "board/rules/combinations.h"

#include <gtest/gtest.h>

#include "board/board_text.h"

namespace dorvy::rules {
namespace {

using testing::cell;
using testing::TextBoard;

TEST(Combinations, PairsAreOrderFree) {
  struct Case {
    int a, kindA, b, kindB;
    Combination want;
  };
  const int H = SPECIAL_LINE_HORIZONTAL, V = SPECIAL_LINE_VERTICAL, B = SPECIAL_BOMB, C = SPECIAL_COLOR_BOMB,
            F = SPECIAL_FISH, N = SPECIAL_NONE;
  // Only a fish paired with a line keeps the line's direction in its result; the other pairs treat
  // both directions alike. The kinds matter where a colour bomb meets a plain block, which must be
  // a colour. An armed bomb pairs with nothing here.
  const std::vector<Case> cases = {
      {C, 1, C, 2, Combination::ColourBombColourBomb},
      {C, 1, N, 3, Combination::ColourBombPlain},
      {C, 1, N, BLOCK_DROP_1, Combination::None},  // not a colour
      {C, 1, H, 2, Combination::ColourBombLine},
      {V, 2, C, 1, Combination::ColourBombLine},
      {C, 1, B, 2, Combination::ColourBombBomb},
      {F, 1, C, 2, Combination::ColourBombFish},
      {H, 1, V, 2, Combination::LineLine},
      {B, 1, H, 2, Combination::LineBomb},
      {V, 1, B, 2, Combination::LineBomb},
      {B, 1, B, 2, Combination::BombBomb},
      {H, 1, F, 2, Combination::HorizontalLineFish},
      {F, 1, V, 2, Combination::VerticalLineFish},
      {B, 1, F, 2, Combination::BombFish},
      {F, 1, F, 2, Combination::FishFish},
      {H, 1, N, 2, Combination::None},
      {SPECIAL_BOMB_ARMED, 1, B, 2, Combination::None},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(combinationOf(k.a, k.kindA, k.b, k.kindB), k.want) << k.a << "+" << k.b;
    EXPECT_EQ(combinationOf(k.b, k.kindB, k.a, k.kindA), k.want) << k.b << "+" << k.a;
  }
}

TEST(Combinations, TableHasEveryPairOnce) {
  const auto& table = combinationTable();
  ASSERT_EQ(table.size(), 12u);
  // Entry i must hold the combination numbered i + 1, so a new one has to take the same place in
  // the enum and the table.
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(table[i].combination), i + 1);
  EXPECT_FLOAT_EQ(combinationInfo(Combination::LineBomb).startDelay, 0.15f);
  EXPECT_FLOAT_EQ(combinationInfo(Combination::LineBomb).settleDelay, 2.3f);
  EXPECT_EQ(combinationInfo(Combination::ColourBombColourBomb).colourBombCount, 2);
  EXPECT_EQ(combinationInfo(Combination::FishFish).fishCount, 3);
  // None has no entry among the twelve, yet asking for it still yields a record, with an empty
  // name.
  EXPECT_EQ(combinationInfo(Combination::None).name, "");
  EXPECT_EQ(fishPayload(Combination::FishFish).launches, (std::vector<float>{0, 0.1f, 0.2f}));
  EXPECT_EQ(fishPayload(Combination::BombFish).carries, 3);
}

TEST(Conversions, ColourCellsTimesAndDueSteps) {
  TextBoard board({"2a2", "*C2", "22H"});
  BoardState& s = board.state;
  s.cells[cell(2, 0)].kind = 2;  // a special: not converted
  s.cells[cell(0, 1)].kind = 2;  // locked: not converted
  s.cells[cell(1, 2)].kind = 2;  // under a web: scheduled, then only loses the web
  // Cells are scheduled row by row from the bottom, so (2, 1) is third, after (0, 0) and (1, 0).
  // The sixth is due at 0.05 + 5 * 0.08 = 0.45.
  const auto cells = conversionCells(s, 2);
  ASSERT_EQ(cells.size(), 6u);
  EXPECT_EQ(cells[0].cell, cell(0, 0));
  EXPECT_EQ(cells[2].cell, cell(2, 1));
  EXPECT_FLOAT_EQ(cells[0].time, 0.05f);
  EXPECT_FLOAT_EQ(cells[5].time, 0.05f + 5 * 0.08f);
  // The board may change between scheduling and the due time, so the step looks at the cell afresh
  // instead of relying on the list.
  EXPECT_EQ(conversionStep(s, cell(0, 0), 2), ConversionStep::MakeSpecial);
  EXPECT_EQ(conversionStep(s, cell(1, 2), 2), ConversionStep::TakeWeb);
  EXPECT_EQ(conversionStep(s, cell(2, 0), 2), ConversionStep::Skip);  // became a special since
  EXPECT_EQ(conversionStep(s, cell(1, 1), 2), ConversionStep::Skip);  // another colour

  engine::Random random;
  // Colour 2 is the only plain one on this board, so the random pick has a single outcome.
  EXPECT_EQ(conversionColour(s, 1, random).colour, 2);
  TextBoard specials({"CH"});
  // With no plain block left, the colour passed in comes back and convert is false, so callers
  // must read the flag and not the colour alone.
  const ConversionColour none = conversionColour(specials.state, 4, random);
  EXPECT_EQ(none.colour, 4);
  EXPECT_FALSE(none.convert);

  EXPECT_EQ(conversionOf(Combination::ColourBombBomb).shape, ShapeCode::Cross);
  const Conversion lines = conversionOf(Combination::ColourBombLine);
  // Lines have no fixed shape: each call may answer with either direction, so the loop checks only
  // that nothing else appears.
  for (int i = 0; i < 10; ++i) {
    const ShapeCode shape = conversionShape(lines, random);
    EXPECT_TRUE(shape == ShapeCode::RowOfFour || shape == ShapeCode::ColumnOfFour);
  }
}

TEST(Conversions, WipeReachesEveryCellFarthestLast) {
  TextBoard board({"a1S", "p1F", "111"});
  BoardState& s = board.state;
  s.cells[cell(2, 2)].kind = BLOCK_BUTTERFLY_STONE;
  s.cells[cell(0, 0)].kind = BLOCK_DROP_3;
  s.moveLock[cell(1, 0)] = true;  // locks are not looked at
  Grid<engine::Vec2> centres;
  forEachCell([&](Cell c) { centres[c] = {70.0f * c.x, 70.0f * c.y}; });
  const auto wipe = colourBombWipe(s, cell(2, 0), centres);
  std::vector<std::pair<Cell, HitKind>> hits;
  hits.reserve(wipe.size());
  for (const auto& [t, k] : wipe) hits.emplace_back(t.cell, k);
  // The drop item at (0, 0) is passed over, which leaves eight of nine cells. The fish at (2, 1)
  // is removed, not fired, and the locked (1, 0) goes too.
  const std::vector<std::pair<Cell, HitKind>> want = {
      {{1, 0}, HitKind::Remove}, {{2, 0}, HitKind::Remove},  {{0, 1}, HitKind::HitBox}, {{1, 1}, HitKind::Remove},
      {{2, 1}, HitKind::Remove}, {{0, 2}, HitKind::TakeWeb}, {{1, 2}, HitKind::Remove}, {{2, 2}, HitKind::StoneHit}};
  EXPECT_EQ(hits, want);
  // The list is in scan order, not time order: the origin is second but due first, so a caller
  // must go by the times. The delay is 0.1 for each cell width of distance, and (0, 2), two across
  // and two up, waits sqrt(8) * 0.1, about 0.28.
  EXPECT_FLOAT_EQ(wipe[1].first.time, 0);
  EXPECT_FLOAT_EQ(wipe[0].first.time, 0.1f);
  EXPECT_FLOAT_EQ(wipe[5].first.time, std::sqrt(8.0f) * 0.1f);
}

}  // namespace
}  // namespace dorvy::rules
