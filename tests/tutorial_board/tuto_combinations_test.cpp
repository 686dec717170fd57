// The demonstration board's combinations on a live board: which cells each pair takes, the two colour bombs'
// clearing at the end of their beams, and the colour bomb with a line converting and firing one colour.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action.h"
#include "level/map_parser.h"
#include "tutorial_board/colour_beam.h"
#include "tutorial_board/combination_table.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/tuto_board_fixture.h"
#include "tutorial_board/tuto_board_host.h"
#include "tutorial_board/tuto_combinations.h"

namespace dorvy {
namespace {

using rules::Combination;
using testing::cell;

// Colour (x + y) % 4 + 1 on a 9 x 9 field: no three in a row or column, each colour on every fourth diagonal.
int patternColour(Cell c) { return (c.x + c.y) % 4 + 1; }

class TutoCombinationsTest : public testing::HeldTutoBoardFixture {
 protected:
  PuzzlePlaytuto& load() {
    if (board) board->removeFromParent();
    std::vector<std::string> rows;
    for (int y = 8; y >= 0; --y) {
      std::string row;
      for (int x = 0; x < 9; ++x) row += static_cast<char>('0' + patternColour({x, y}));
      rows.push_back(row);
    }
    return HeldTutoBoardFixture::load(rows);
  }
  void special(Cell c, int special) { board->state().cells[c].special = special; }
  void web(Cell c) {
    BlockType& b = board->state().cells[c];
    b.cover = COVER_WEB;
    auto spider = engine::Node::create();
    spider->setName("Spider");
    b.sprite->addChild(std::move(spider));
  }
  const BlockType& at(Cell c) const { return board->state().cells[c]; }
  bool isLine(Cell c) const {
    return at(c).special == SPECIAL_LINE_HORIZONTAL || at(c).special == SPECIAL_LINE_VERTICAL;
  }
};

TEST(TutoColourBeam, TurnsAlongItsLineAndStaysWithinHalfATurn) {
  struct Case {
    engine::Vec2 to;
    float degrees;  // clockwise
  };
  const Case cases[] = {
      {{100, 0}, 0},       {{-100, 0}, 180},  {{0, -100}, 90}, {{100, -100}, 45},
      {{-100, -100}, 135}, {{100, 100}, 135},  // up and right: turned by the reverse direction, the same line
      {{-100, 100}, 45},   {{0, 100}, 90},     // straight up: the same line as straight down
  };
  for (const Case& c : cases)
    EXPECT_NEAR(tuto::beamRotation({0, 0}, c.to), c.degrees, 0.01f) << c.to.x << "," << c.to.y;
}

TEST_F(TutoCombinationsTest, EachPairTakesTheCellsOfItsShape) {
  struct Placed {
    Cell at;
    int special;
  };
  struct Case {
    const char* name;
    Combination combination;
    Cell a, b;  // target and source of the swap
    std::vector<Placed> specials;
    std::function<bool(Cell)> taken;
    int elsewhere = 0;  // cells taken outside the shape (missile targets)
  };
  const Cell a{4, 4}, right{5, 4}, above{4, 5};
  const int partnerColour = patternColour(right);
  const Case cases[] = {
      {"two lines: the row and the column of A",
       Combination::LineLine,
       a,
       right,
       {{a, SPECIAL_LINE_HORIZONTAL}, {right, SPECIAL_LINE_VERTICAL}},
       [](Cell c) { return c.x == 4 || c.y == 4; }},
      {"a line and a bomb: three rows and three columns",
       Combination::LineBomb,
       a,
       right,
       {{a, SPECIAL_BOMB}, {right, SPECIAL_LINE_HORIZONTAL}},
       [](Cell c) { return std::abs(c.x - 4) <= 1 || std::abs(c.y - 4) <= 1; }},
      {"two bombs: the 5 x 5 square of one bomb",
       Combination::BombBomb,
       a,
       above,
       {{a, SPECIAL_BOMB}, {above, SPECIAL_BOMB}},
       [](Cell c) { return std::abs(c.x - 4) <= 2 && std::abs(c.y - 4) <= 2; }},
      {"a colour bomb and a plain block: the block's colour",
       Combination::ColourBombPlain,
       a,
       right,
       {{a, SPECIAL_COLOR_BOMB}},
       [&](Cell c) { return c == a || (c.y <= 8 && patternColour(c) == partnerColour); }},
      {"a colour bomb and a bomb: bombs of one colour blast the whole field",
       Combination::ColourBombBomb,
       a,
       right,
       {{a, SPECIAL_COLOR_BOMB}, {right, SPECIAL_BOMB}},
       [](Cell c) { return c.y <= 8; }},
      {"two fish: the pair and one cell for each of three missiles, no blast",
       Combination::FishFish,
       a,
       right,
       {{a, SPECIAL_FISH}, {right, SPECIAL_FISH}},
       [&](Cell c) { return c == a || c == right; },
       3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PuzzlePlaytuto& b = load();
    for (const Placed& p : k.specials) special(p.at, p.special);
    ASSERT_EQ(b.startCombination(k.a, k.b), k.combination);
    run(4.5f);
    std::string kept;
    int elsewhere = 0;
    forEachCell([&](Cell c) {
      if (c.y > 8) return;
      if (k.taken(c) && at(c).hasBlock()) kept += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ") ";
      if (!k.taken(c) && !at(c).hasBlock()) ++elsewhere;
    });
    EXPECT_EQ(kept, "");
    EXPECT_EQ(elsewhere, k.elsewhere);
    EXPECT_FALSE(b.getIsEqualCrash());  // every pair ends with its refill, which clears the colour-bomb flag
  }
}

TEST_F(TutoCombinationsTest, TwoColourBombsClearTheBoardWhenTheirBeamsAreDone) {
  PuzzlePlaytuto& b = load();
  const Cell a{4, 4}, source{4, 5}, webbed{1, 1}, boxed{7, 2};
  special(a, SPECIAL_COLOR_BOMB);
  special(source, SPECIAL_COLOR_BOMB);
  web(webbed);
  box(boxed);
  // A key box down to its last layer gives up its key.
  const Cell keyBox{2, 7};
  BlockType& key = b.state().cells[keyBox];
  key.kind = BLOCK_MISSION_B;
  key.cover = COVER_BOX;
  auto bottom = engine::Node::create();
  bottom->setName("BoxBottom");
  key.sprite->addChild(std::move(bottom));
  const engine::Handle<engine::Node> near = at(cell(0, 1)).sprite, far = at(cell(8, 8)).sprite;
  ASSERT_EQ(b.startCombination(a, source), Combination::ColourBombColourBomb);
  // 78 open blocks, one beam step each, then 0.2 s: the clearing is due that long after the combination starts.
  const float clearing =
      tuto::tutoCombinations().info(Combination::ColourBombColourBomb).startDelay + 78 * tuto::kPairBeamStep + 0.2f;
  run(clearing - 0.05f);
  int blocks = 0;
  forEachCell([&](Cell c) { blocks += at(c).hasBlock(); });
  EXPECT_EQ(blocks, 81);  // the beams have hit nothing yet
  EXPECT_EQ(at(webbed).cover, COVER_WEB);
  run(0.1f);
  forEachCell([&](Cell c) {
    if (c != webbed && c != boxed && c != keyBox) {
      EXPECT_FALSE(at(c).hasBlock()) << c.x << "," << c.y;
    }
  });
  // A web comes off and leaves its block; a box loses its ribbon only.
  EXPECT_TRUE(at(webbed).hasBlock());
  EXPECT_EQ(at(webbed).cover, COVER_NONE);
  EXPECT_TRUE(at(boxed).hasBlock());
  EXPECT_EQ(boxLayers(boxed), 3);
  EXPECT_FALSE(at(keyBox).hasBlock());
  EXPECT_EQ(b.records().BoxKeyLeft, 1);  // the key is on its way to the counter
  // The wave runs from the lower left: a block one step from the corner shrinks already, the far corner waits.
  run(0.1f);
  ASSERT_TRUE(near && far);
  EXPECT_NE(near->scaleX(), 1.0f);  // easing back before it shrinks
  EXPECT_FLOAT_EQ(far->scaleX(), 1.0f);
  EXPECT_TRUE(b.getIsEqualCrash());  // its refill comes 1.2 s after the clearing
  run(1.2f);
  EXPECT_FALSE(b.getIsEqualCrash());
  run(1.0f);
  EXPECT_EQ(b.counters().BreakBoxObject_1, 1);  // it arrived
  EXPECT_EQ(b.records().BoxKeyLeft, 0);
}

TEST_F(TutoCombinationsTest, AColourBombWithALineConvertsThePartnersColourAndFiresItAfterItsWait) {
  PuzzlePlaytuto& b = load();
  const Cell a{4, 4}, source{5, 4};
  special(a, SPECIAL_LINE_VERTICAL);
  special(source, SPECIAL_COLOR_BOMB);
  const int colour = patternColour(a);
  const Cell webbed{colour - 1, 0};
  ASSERT_EQ(patternColour(webbed), colour);
  web(webbed);
  const float start = tuto::tutoCombinations().info(Combination::ColourBombLine).startDelay;
  ASSERT_EQ(b.startCombination(a, source), Combination::ColourBombLine);
  run(start + 0.1f);
  std::vector<Cell> converted;
  forEachCell([&](Cell c) {
    if (c.y > 8 || c == a || c == source) return;
    if (patternColour(c) == colour && c != webbed) {
      EXPECT_TRUE(isLine(c)) << c.x << "," << c.y;
      converted.push_back(c);
    } else {
      EXPECT_EQ(at(c).special, SPECIAL_NONE) << c.x << "," << c.y;  // no other colour is touched
    }
  });
  EXPECT_EQ(at(webbed).cover, COVER_NONE);  // the web came off; its block stays plain
  EXPECT_EQ(at(webbed).special, SPECIAL_NONE);
  EXPECT_EQ(at(source).special, SPECIAL_COLOR_BOMB);
  // The relay waits 1.6 s: the lines are all there just before, and all fired (their cells taken) just after.
  run(tuto::kConversionWait - 0.2f);
  for (Cell c : converted) EXPECT_TRUE(isLine(c)) << c.x << "," << c.y;
  run(0.2f);
  EXPECT_EQ(b.getRelayColor(), colour);
  EXPECT_FALSE(at(source).hasBlock());
  for (Cell c : converted) EXPECT_FALSE(at(c).hasBlock()) << c.x << "," << c.y;
  run(1.0f);
  int lines = 0;
  forEachCell([&](Cell c) { lines += at(c).hasBlock() && isLine(c); });
  EXPECT_EQ(lines, 0);
}

}  // namespace
}  // namespace dorvy
