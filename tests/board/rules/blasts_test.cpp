/*
 * Checks the rules that decide what a firing special does: whether it may fire at all, which cells
 * it reaches, in what order and when, and what each of them takes. Boards are drawn as text with
 * the top row first, so the last string is row 0 and cell(x, y) counts from the bottom left.
 * Sweeps, strikes and relays hand back lists of cells with times, while the bomb blasts report
 * through callbacks, so a callback that changes the board affects the hits that follow. The
 * expected lists are vectors, so their order matters as well as their content.
 */
#include "board/rules/blasts.h"

#include <gtest/gtest.h>

#include "board/board_text.h"

namespace dorvy::rules {
namespace {

using testing::cell;
using testing::TextBoard;

// Drops the times so that a test can compare the cells and their order exactly; the times come
// from float sums and are compared on their own with EXPECT_FLOAT_EQ.
std::vector<Cell> cellsOf(const std::vector<TimedCell>& list) {
  std::vector<Cell> out;
  out.reserve(list.size());
  for (const TimedCell& t : list) out.push_back(t.cell);
  return out;
}

// One board serves the whole test, so each openFiring call starts from the state the earlier ones
// left: a used flag, a removed web or a cleared lock stays that way for the lines below.
TEST(FireGate, SkipOnceWebAndLocks) {
  TextBoard board({"Fa.", "HV1"});
  BoardState& s = board.state;
  s.cells[cell(1, 1)].special = SPECIAL_LINE_HORIZONTAL;  // a webbed line
  s.moveLock[cell(1, 1)] = true;
  s.cells[cell(0, 0)].skipOnce = true;
  s.moveLock[cell(1, 0)] = true;

  // The skip-once flag absorbs one direct firing; the delayed firing does not test it.
  EXPECT_EQ(openFiring(s, cell(0, 0), true), FireGate::SkipOnce);
  EXPECT_FALSE(s.cells[cell(0, 0)].skipOnce);
  EXPECT_EQ(s.cells[cell(0, 0)].special, SPECIAL_LINE_HORIZONTAL);
  // The same call now gets through because the first one used up the flag.
  EXPECT_EQ(openFiring(s, cell(0, 0), true), FireGate::Fires);
  s.cells[cell(0, 0)].skipOnce = true;
  EXPECT_EQ(openFiring(s, cell(0, 0), false), FireGate::Fires);

  // A webbed special loses the web and its lock, and keeps its special for a later hit.
  EXPECT_EQ(openFiring(s, cell(1, 1), true), FireGate::WebRemoved);
  EXPECT_EQ(s.cells[cell(1, 1)].cover, COVER_NONE);
  EXPECT_FALSE(s.moveLock[cell(1, 1)]);
  EXPECT_EQ(s.cells[cell(1, 1)].special, SPECIAL_LINE_HORIZONTAL);

  // A lock alone does not cost a hit: the vertical line fires at once and its lock goes, whereas
  // the web above took up the whole firing.
  EXPECT_EQ(openFiring(s, cell(1, 0), true), FireGate::Fires);
  EXPECT_FALSE(s.moveLock[cell(1, 0)]);
  // Cell (2, 1) is on the board but empty and (20, 0) lies beyond the nine columns; both get the
  // same answer, so a coordinate outside the grid needs no check before the call.
  EXPECT_EQ(openFiring(s, cell(2, 1), true), FireGate::NoCell);
  EXPECT_EQ(openFiring(s, cell(20, 0), true), FireGate::NoCell);

  // A fish marks its own cell while its missile chooses, and gives the mark and lock up afterwards.
  EXPECT_EQ(openFiring(s, cell(0, 1), true), FireGate::Fires);
  EXPECT_TRUE(s.targetMark[cell(0, 1)]);
  // The lock is set by hand so that the release has both a mark and a lock to give up.
  s.moveLock[cell(0, 1)] = true;
  releaseFishCell(s, cell(0, 1));
  EXPECT_FALSE(s.targetMark[cell(0, 1)]);
  EXPECT_FALSE(s.moveLock[cell(0, 1)]);
}

// Without prepareTappedSpecial the flag set here would turn the direct firing into SkipOnce, as in
// the test above.
TEST(FireGate, TapClearsSkipOnceSoTheSpecialFires) {
  TextBoard board({"B"});
  board.state.cells[cell(0, 0)].skipOnce = true;
  prepareTappedSpecial(board.state, cell(0, 0));
  EXPECT_EQ(openFiring(board.state, cell(0, 0), true), FireGate::Fires);
}

// Both armed bombs share one result, so a caller that must tell the big one apart has to look at
// the special itself.
TEST(FireGate, ResultCodes) {
  const std::vector<std::pair<int, FireResult>> cases = {
      {SPECIAL_NONE, FireResult::Nothing},
      {SPECIAL_LINE_HORIZONTAL, FireResult::HorizontalLine},
      {SPECIAL_LINE_VERTICAL, FireResult::VerticalLine},
      {SPECIAL_BOMB, FireResult::Bomb},
      {SPECIAL_BOMB_ARMED, FireResult::ArmedBomb},
      {SPECIAL_BIG_BOMB_ARMED, FireResult::ArmedBomb},
      {SPECIAL_COLOR_BOMB, FireResult::ColourBomb},
      {SPECIAL_FISH, FireResult::Fish},
  };
  for (auto [special, result] : cases) EXPECT_EQ(fireResultOf(special), result) << special;
}

TEST(LineSweep, OutwardToTheEdgesWithTimes) {
  // The sweep leaves out its origin and lists each arm outward, first toward x 0 and second toward
  // x 8. Each step adds 0.05, so the fifth cell on the right, (8, 4), is due at 0.3 + 4 * 0.05 =
  // 0.5.
  const LineSweep mid = lineSweep(cell(3, 4), true, 0.3f);
  EXPECT_EQ(cellsOf(mid.first), (std::vector<Cell>{{2, 4}, {1, 4}, {0, 4}}));
  ASSERT_EQ(mid.second.size(), 5u);
  EXPECT_EQ(mid.second.front().cell, cell(4, 4));
  EXPECT_FLOAT_EQ(mid.second.front().time, 0.3f);
  EXPECT_FLOAT_EQ(mid.second.back().time, 0.3f + 4 * 0.05f);

  EXPECT_TRUE(lineSweep(cell(0, 2), true, 0).first.empty());
  EXPECT_EQ(lineSweep(cell(0, 2), true, 0).second.size(), 8u);
  EXPECT_TRUE(lineSweep(cell(8, 2), true, 0).second.empty());
  // In a vertical sweep first runs downward: from the top row, y 10, it holds the ten rows below
  // and second has nothing.
  const LineSweep top = lineSweep(cell(5, 10), false, 0);
  EXPECT_EQ(top.first.size(), 10u);
  EXPECT_EQ(top.first.front().cell, cell(5, 9));
  EXPECT_TRUE(top.second.empty());

  // The end is the start plus 0.4 plus the steps of the longer arm, at 0.05 a step across and 0.03
  // a step up or down. The four cases fit a count of 9 - x or 11 - y one way and x - 1 or y - 1
  // the other: x 2 gives 7 against 1, x 6 gives 3 against 5, y 3 gives 8 against 2, y 8 gives 3
  // against 7.
  EXPECT_FLOAT_EQ(lineCrashEnd(cell(2, 0), true, 1), 1 + 0.4f + 0.05f * 7);
  EXPECT_FLOAT_EQ(lineCrashEnd(cell(6, 0), true, 0), 0.4f + 0.05f * 5);
  EXPECT_FLOAT_EQ(lineCrashEnd(cell(0, 3), false, 0), 0.4f + 0.03f * 8);
  EXPECT_FLOAT_EQ(lineCrashEnd(cell(0, 8), false, 0), 0.4f + 0.03f * 7);
}

TEST(LineSweep, WhatEachStepDoes) {
  TextBoard board({"Vap*.S2 ", "21111111"});
  BoardState& s = board.state;
  s.cells[cell(6, 1)].kind = BLOCK_DROP_2;
  s.cells[cell(6, 0)].kind = BLOCK_BALLOON;
  // A sweep does not fire a bomb that is already armed: it answers Ground here, but FireSpecial
  // for the line at (0, 1).
  s.cells[cell(5, 0)].special = SPECIAL_BOMB_ARMED;
  // The kind stays a colour; losing the sprite is enough to turn Remove into Ground.
  s.cells[cell(4, 0)].sprite = {};
  const std::vector<std::pair<Cell, HitKind>> cases = {
      {{0, 1}, HitKind::FireSpecial}, {{1, 1}, HitKind::TakeWeb}, {{2, 1}, HitKind::HitBox},
      {{3, 1}, HitKind::Passed},      {{4, 1}, HitKind::Ground},  {{5, 1}, HitKind::Remove},  // a stone's own hit
      {{6, 1}, HitKind::Ground},      {{6, 0}, HitKind::Balloon}, {{5, 0}, HitKind::Ground},
      {{4, 0}, HitKind::Ground},      {{0, 0}, HitKind::Remove},  {{7, 1}, HitKind::Ground},  // off the play area
  };
  for (auto [c, kind] : cases) EXPECT_EQ(sweepHit(s, c), kind) << c.x << "," << c.y;
}

TEST(ThreeLines, NeighbourLinesOffTheBoardAreLeftOut) {
  struct Case {
    Cell origin;
    bool horizontal;
    std::vector<Cell> lines;
  };
  const std::vector<Case> cases = {
      {{4, 5}, true, {{4, 5}, {4, 6}, {4, 4}}}, {{4, 10}, true, {{4, 10}, {4, 9}}}, {{4, 0}, true, {{4, 0}, {4, 1}}},
      {{0, 3}, false, {{0, 3}, {1, 3}}},        {{8, 3}, false, {{8, 3}, {7, 3}}},
  };
  for (const Case& k : cases) {
    // The origin's own line comes first, then the one at +1, then the one at -1. A neighbour
    // starts 0.1 after the origin's line even when the other neighbour is cut off, so the last
    // time is 1.8 in each case.
    const auto lines = threeLines(k.origin, k.horizontal, 1.7f);
    EXPECT_EQ(cellsOf(lines), k.lines) << k.origin.x << "," << k.origin.y;
    EXPECT_FLOAT_EQ(lines.front().time, 1.7f);
    EXPECT_FLOAT_EQ(lines.back().time, 1.8f);
  }
}

TEST(Fish, NeighboursInOrderWithinThePlayArea) {
  TextBoard board({" 1 ", "1F1", "F1 "});
  // The order is left, up, right, down, and a neighbour off the play area is dropped without
  // changing the order of the rest.
  EXPECT_EQ(fishNeighbours(board.state, cell(1, 1)), (std::vector<Cell>{{0, 1}, {1, 2}, {2, 1}, {1, 0}}));
  EXPECT_EQ(fishNeighbours(board.state, cell(0, 0)), (std::vector<Cell>{{0, 1}, {1, 0}}));
  // Cell (2, 0) is itself off the play area; only its neighbours are tested for that.
  EXPECT_EQ(fishNeighbours(board.state, cell(2, 0)), (std::vector<Cell>{{1, 0}, {2, 1}}));

  TextBoard hits({"Hap*."});
  const std::vector<HitKind> want = {HitKind::FireSpecial, HitKind::TakeWeb, HitKind::HitBox, HitKind::Passed,
                                     HitKind::Ground};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(fishHit(hits.state, cell(x, 0)), want[static_cast<std::size_t>(x)]) << x;
}

TEST(ColourBomb, KindsInOrderAndAnEmptyBoard) {
  TextBoard board({"3C2", "H23"});
  // Each kind is listed once, in rising order, and the colour bomb and the line add none of their
  // own.
  EXPECT_EQ(plainKinds(board.state), (std::vector<int>{2, 3}));
  engine::Random random;
  for (int i = 0; i < 20; ++i) {
    const int k = pickColourBombKind(board.state, random);
    EXPECT_TRUE(k == 2 || k == 3);
  }
  // Only specials left: no colour, and no draw from an empty range.
  TextBoard specials({"CHB"});
  EXPECT_EQ(pickColourBombKind(specials.state, random), BLOCK_EMPTY);
  // A pick that found no colour can go straight into the strike, which then has no cells.
  EXPECT_TRUE(colourStrike(specials.state, BLOCK_EMPTY, {0, 0}, Grid<engine::Vec2>{}).empty());
}

TEST(ColourBomb, StrikeRunsClockwiseFromTheRight) {
  TextBoard board({".2.", "2C2", "*2H"});
  Grid<engine::Vec2> pos;
  forEachCell([&](Cell c) { pos[c] = {76.0f * c.x, 75.0f * c.y}; });
  board.state.cells[cell(1, 0)].kind = 2;
  board.state.cells[cell(0, 0)].kind = 2;  // locked: left out
  board.state.cells[cell(2, 0)].kind = 2;  // a special: left out
  // The strike works with centres, and y grows upward here, so clockwise from the right means
  // right, below, left, above.
  const auto strike = colourStrike(board.state, 2, pos[cell(1, 1)], pos);
  EXPECT_EQ(cellsOf(strike), (std::vector<Cell>{{2, 1}, {1, 0}, {0, 1}, {1, 2}}));
  EXPECT_FLOAT_EQ(strike[0].time, 0.9f);
  EXPECT_FLOAT_EQ(strike[3].time, 0.9f + 3 * 0.08f);
  // Four hits run from 0.9 to 1.14, and the strike ends 0.18 after the last of them.
  EXPECT_FLOAT_EQ(colourStrikeEnd(4), 1.32f);
}

TEST(Relays, EachRelayStartsFromZero) {
  TextBoard board({"HVB", "221"});
  const auto lines = relayCells(board.state, RelayKind::Lines, 1, SPECIAL_LINE_VERTICAL);
  EXPECT_EQ(cellsOf(lines), (std::vector<Cell>{{0, 1}, {1, 1}}));
  EXPECT_FLOAT_EQ(lines[1].time, 0.05f);
  // The direction passed in does not narrow the search: either one gives the same list, with both
  // kinds of line in it.
  EXPECT_EQ(relayCells(board.state, RelayKind::Lines, 1, SPECIAL_LINE_HORIZONTAL), lines);
  const auto bombs = relayCells(board.state, RelayKind::Bombs, 1, SPECIAL_BOMB);
  EXPECT_EQ(cellsOf(bombs), (std::vector<Cell>{{2, 1}}));
  // The bomb stands behind two lines in its row, yet its time is 0, because the delay counts only
  // cells in this relay's own list.
  EXPECT_FLOAT_EQ(bombs[0].time, 0);
  EXPECT_TRUE(relayCells(board.state, RelayKind::Bombs, 1, SPECIAL_FISH).empty());
  EXPECT_TRUE(relayCells(board.state, RelayKind::Lines, 0, SPECIAL_LINE_VERTICAL).empty());
  EXPECT_FLOAT_EQ(relayClosingWait(RelayKind::Fish), 1.4f);
}

TEST(Blast, ShapeByRadius) {
  struct Case {
    int radius, used;
    float size;
    bool removeCentre;
  };
  // Sizes for 1, 2 and 4 follow 0.5 + radius / 2, but 0 takes 1.5 instead of 0.5. A negative
  // radius blasts as far as its positive twin and keeps the centre, as radius 1 does too.
  for (const Case& k : std::vector<Case>{
           {1, 1, 1.0f, false}, {2, 2, 1.5f, true}, {4, 4, 2.5f, true}, {-2, 2, 1.5f, false}, {0, 0, 1.5f, false}}) {
    const BlastShape b = blastShape(k.radius);
    EXPECT_EQ(b.radius, k.used) << k.radius;
    EXPECT_FLOAT_EQ(b.effectSize, k.size) << k.radius;
    EXPECT_EQ(b.removeCentre, k.removeCentre) << k.radius;
  }
  EXPECT_EQ(shockOffset(3), (engine::Vec2{-5, -10}));
  EXPECT_EQ(shockOffset(12), (engine::Vec2{0, 0}));
}

TEST(Blast, CornerBombHitsItsClippedSquareAndSendsBorderWaves) {
  TextBoard board({"1111", "1111", "1111", "B111"});
  std::vector<Cell> hit;
  std::vector<ShockWave> waves;
  // The corner clips the five by five square to x and y from 0 to 2. Its centre is not reported,
  // which leaves eight hits, listed column by column from the bottom. The waves sit one cell
  // further out, at x 3 or y 3, and the corner (3, 3) gets none.
  bombBlast(
      board.state, cell(0, 0), 2,
      [&](Cell c, HitKind k) {
        hit.push_back(c);
        EXPECT_EQ(k, HitKind::Remove);
      },
      [&](const ShockWave& w) { waves.push_back(w); });
  EXPECT_EQ(hit, (std::vector<Cell>{{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}));
  // The square's left and bottom borders lie off the board; its top and right borders push outward.
  EXPECT_EQ(waves,
            (std::vector<ShockWave>{{{0, 3}, 10}, {{1, 3}, 10}, {{3, 0}, 7}, {{3, 1}, 7}, {{3, 2}, 8}, {{2, 3}, 9}}));
}

TEST(Blast, WhatEachCellOfTheSquareTakes) {
  TextBoard board({"ap*", "HB1", ".22"});
  BoardState& s = board.state;
  s.cells[cell(2, 0)].kind = BLOCK_BALLOON;
  s.cells[cell(1, 0)].kind = BLOCK_DROP_1;
  std::vector<std::pair<Cell, HitKind>> hits;
  // The wave callback can be left out. The centre (1, 1) is again not among the hits.
  bombBlast(s, cell(1, 1), 1, [&](Cell c, HitKind k) { hits.emplace_back(c, k); });
  const std::vector<std::pair<Cell, HitKind>> want = {{{0, 1}, HitKind::FireSpecial},
                                                      {{0, 2}, HitKind::TakeWeb},
                                                      {{1, 2}, HitKind::HitBox},
                                                      {{2, 0}, HitKind::Balloon},
                                                      {{2, 1}, HitKind::Remove}};
  EXPECT_EQ(hits, want);  // the empty cell, the drop item and the locked cell are passed over
}

TEST(Blast, ArmedBombsBlastInScanOrderAndMarkStonesOnce) {
  TextBoard board({"11111", "1BSB1", "11111"});
  BoardState& s = board.state;
  s.cells[cell(1, 1)].special = SPECIAL_BOMB_ARMED;
  s.cells[cell(3, 1)].special = SPECIAL_BOMB_ARMED;
  std::vector<Cell> centres;
  int stoneMarks = 0, fired = 0;
  armedBombBlast(
      s, 2, SPECIAL_BOMB_ARMED,
      [&](Cell c) {
        // Emptying the centre keeps the second bomb from firing the first: its square reaches back
        // to (1, 1), which is blank by then, so fired stays at 1.
        centres.push_back(c);
        s.cells[c] = BlockType{};  // the removal empties the cell at once
      },
      [&](Cell c, HitKind k) {
        // The comma keeps the count and the mark under the same if; as two statements without
        // braces the mark would be set for each hit.
        if (k == HitKind::MarkStone) ++stoneMarks, s.stoneHitMark[c] = true;
        // The second bomb is counted but left in place, so it is still armed when the scan reaches
        // (3, 1).
        if (k == HitKind::FireSpecial) {
          ++fired;
          EXPECT_EQ(c, cell(3, 1));
        }
        if (k == HitKind::Remove) s.cells[c] = BlockType{};
      });
  EXPECT_EQ(centres, (std::vector<Cell>{{1, 1}, {3, 1}}));
  EXPECT_EQ(fired, 1);       // the second bomb only takes its bottom-layer hit from the first
  EXPECT_EQ(stoneMarks, 2);  // marked twice, applied once by the stone pass
  EXPECT_TRUE(s.stoneHitMark[cell(2, 1)]);
}

}  // namespace
}  // namespace dorvy::rules
