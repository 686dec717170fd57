/*
 * Plays reshuffle and redealColours on small text boards whose exact contents each case depends
 * on. The caller owns the round budget and the count of re-deals, passes both by reference and
 * reads them back afterwards, so the cases set them up to start near a limit. The board is changed
 * in place, while the result tells which cells were recoloured and which objects were taken off.
 */
#include "board/rules/reshuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "board/board_text.h"
#include "board/rules/moves.h"

namespace dorvy::rules {
namespace {

using testing::cell;
using testing::TextBoard;

TEST(Reshuffle, ExchangesPlainBlocksUntilAMoveExists) {
  engine::Random random;
  random.seed(3);
  TextBoard b({"1234", "3412", "1234"});
  ASSERT_FALSE(hasPossibleMove(b.state));
  int budget = kReshuffleBudget;
  int redeals = 0;
  const ReshuffleResult r = reshuffle(b.state, random, budget, redeals, 4, nullptr);
  EXPECT_TRUE(r.foundMove);
  EXPECT_TRUE(hasPossibleMove(b.state));
  EXPECT_LT(budget, kReshuffleBudget);
  // Exchanges keep the colours: still three of colour 1.
  int ones = 0;
  for (const BlockType& k : b.state.cells) ones += k.kind == 1;
  // The count of three, one per row, holds only while no re-deal has changed a colour, so it is
  // checked only then.
  if (r.recoloured.empty()) {
    EXPECT_EQ(ones, 3);
  }
}

TEST(Reshuffle, ObstaclesAndCoveredBlocksStay) {
  engine::Random random;
  TextBoard b({"1S2a", "2p12"});
  int budget = 2;
  int redeals = 0;
  reshuffle(b.state, random, budget, redeals, 2, nullptr);
  // TextBoard rows run from top to bottom while y counts upward: the S in the first string is cell
  // (1, 1), the p in the last is (1, 0).
  EXPECT_EQ(b.state.cells[cell(1, 1)].kind, BLOCK_STONE);
  EXPECT_EQ(b.state.cells[cell(3, 1)].cover, COVER_WEB);
  EXPECT_EQ(b.state.cells[cell(1, 0)].cover, COVER_BOX);
}

TEST(Reshuffle, ABoardWithoutMovesSpendsItsBudgetAndStops) {
  engine::Random random;
  TextBoard b({"12"});
  int budget = kReshuffleBudget;
  int redeals = 0;
  const ReshuffleResult r = reshuffle(b.state, random, budget, redeals, 2, nullptr);
  EXPECT_FALSE(r.foundMove);
  EXPECT_TRUE(r.budgetSpent);
  // The last round takes the budget from 0 to -1, so the loop runs one round more than the budget
  // it was given.
  EXPECT_EQ(budget, -1);
  EXPECT_EQ(redeals, kReshuffleBudget);  // one fruitless re-deal per round but the last
}

TEST(Reshuffle, LongRunsOfFruitlessRedealsTakeObjectsOff) {
  engine::Random random;
  TextBoard b({"12", ".."});
  b.state.cells[cell(0, 0)].kind = BLOCK_PIG;
  b.state.cells[cell(1, 0)].kind = BLOCK_COLOR_3;
  int budget = 3;
  // Starting one above the threshold makes the take-off due without first playing out the
  // fruitless re-deals.
  int redeals = kRedealsBeforeTakeOff + 1;
  const ReshuffleResult r =
      reshuffle(b.state, random, budget, redeals, 2, [] { return std::vector<Cell>{cell(0, 0)}; });
  ASSERT_EQ(r.takenOff.size(), 1u);
  EXPECT_EQ(r.takenOff[0].first, cell(0, 0));
  EXPECT_EQ(r.takenOff[0].second, BLOCK_PIG);
  EXPECT_TRUE(isColourKind(b.state.cells[cell(0, 0)].kind));
}

TEST(Reshuffle, EveryBlockKeepsAPictureAndThoseToRemakeAreNamedWhereTheyEndUp) {
  // Exchanges after a re-deal or a take-off carry the blocks on: the cells to remake are where those blocks end up,
  // and a block that took an object's place keeps a picture (the object's) until it is remade.
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    engine::Random random;
    random.seed(seed);
    TextBoard b({"1234", "5612", "3456"});
    b.state.cells[cell(3, 1)].kind = BLOCK_PIG;
    forEachCell([&](Cell c) {
      // The tag records which kind the picture was made for, the pig included, so a later mismatch
      // with the cell's kind shows a block that needs remaking.
      if (engine::Node* n = b.state.cells[c].sprite.get()) n->setTag(b.state.cells[c].kind);
    });
    int budget = kReshuffleBudget;
    int redeals = kRedealsBeforeTakeOff + 1;
    const ReshuffleResult r =
        reshuffle(b.state, random, budget, redeals, 6, [] { return std::vector<Cell>{cell(3, 1)}; });
    ASSERT_TRUE(r.foundMove) << "seed " << seed;
    forEachCell([&](Cell c) {
      const BlockType& k = b.state.cells[c];
      if (!k.hasBlock()) return;
      ASSERT_TRUE(k.sprite) << "seed " << seed << " cell " << c.x << "," << c.y;
      const bool remade = std::find(r.recoloured.begin(), r.recoloured.end(), c) != r.recoloured.end();
      EXPECT_TRUE(remade || k.sprite->tag() == k.kind) << "seed " << seed << " cell " << c.x << "," << c.y;
    });
  }
}

TEST(Reshuffle, RedealStopsOnceAColourHasThree) {
  engine::Random random;
  TextBoard b({"1234", "5612"});
  // Colours 1 and 2 stand twice and the others once, so no colour has three before this deal.
  const std::vector<Cell> dealt = redealColours(b.state, random, 2);
  EXPECT_TRUE(isBlockCountThree(b.state));
  EXPECT_FALSE(dealt.empty());
}

}  // namespace
}  // namespace dorvy::rules
