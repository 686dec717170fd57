// The stage generator: the validator refuses each broken rule on a small drawn stage (a drained board among them),
// expansion is the same on every run, the outline catalogue and its variants are sound, and the shipped stage set
// passes, reads back as the game reads it, rests each outline, repeats no field soon and ends each run of about ten
// stages on a hard one.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "level/level_reader.h"
#include "level/level_writer.h"
#include "stagegen/outlines.h"
#include "stagegen/plan.h"
#include "stagegen/reach.h"
#include "stagegen/stage_set.h"
#include "stagegen/validator.h"

namespace stagegen {
namespace {

using dorvy::MapData;

// A sound little stage: a 7 x 7 board with ice, a stone pair, a crate and a web.
constexpr const char* kDrawing = R"(stage 1
area
---------
---------
---------
-.......-
-.w...w.-
-..s.s..-
-.i.x.i.-
-.......-
-..iii..-
-.......-
---------
)";

// The row matches kDrawing, so the tests can break one thing at a time. A mission is a target type
// and its count; a count of 0 leaves the amount to buildStage, as the generator test below shows.
// The third mission asks for 20 of colour 1, and several broken cases overwrite that slot.
StageRow soundRow() {
  StageRow row;
  row.stage = 1;
  row.layout = "drawn";
  row.missions = {{20, 0}, {11, 0}, {1, 20}};
  row.moves = 25;
  row.colours = 5;
  row.stars = {1000, 2000, 3000};
  return row;
}

// Parses the drawing afresh on each call, so no test sees another's changes. The drawing has to
// contain stage 1, the entry that at(1) asks for.
BuiltStage build(const StageRow& row, const std::string& drawing = kDrawing) {
  auto drawn = readDrawnStages(drawing, "test");
  return buildStage(row, &drawn.at(1));
}

// Searches for a part of the message in any of the errors, so a break that also upsets other rules
// still counts. An empty list gives false, which fails a case whose stage was accepted.
bool mentions(const std::vector<std::string>& errors, const std::string& what) {
  for (const auto& e : errors)
    if (e.find(what) != std::string::npos) return true;
  return false;
}

TEST(StageValidator, RefusesEachBrokenRule) {
  // Without this baseline a case could pass on an error that the unbroken stage already had.
  ASSERT_EQ(validateStage(build(soundRow())), std::vector<std::string>{});
  struct Case {
    const char* rule;
    std::function<void(BuiltStage&)> breakIt;
    const char* expected;
  };
  // The return type must be a reference: a plain auto lambda would return a copy of the area and
  // the edits would be lost. Layers are indexed [y][x] with y counted from the bottom row of the
  // drawing, so the left web of kDrawing is at [6][2].
  auto area = [](BuiltStage& s) -> MapData& { return s.set.areas.front(); };
  const Case cases[] = {
      {"no counter", [](BuiltStage& s) { s.set.mission->targetTypes[2] = 54; }, "no counter and HUD icon"},
      {"used first",
       [](BuiltStage& s) {
         // The types go from {20, 11, 1} to {1, 11, 20} and then to {0, 11, 20}, which leaves an
         // empty slot ahead of two used ones.
         std::swap(s.set.mission->targetTypes[0], s.set.mission->targetTypes[2]);
         s.set.mission->targetTypes[0] = 0;
       },
       "follows an empty slot"},
      {"stars", [](BuiltStage& s) { s.set.mission->rankScore3 = 1500; }, "do not ascend"},
      {"colours", [](BuiltStage& s) { s.set.mission->blockKindCount = 7; }, "a stage plays 3 to 6"},
      {"free colour",
       [](BuiltStage& s) {
         // With three colours in play and all three wanted, no colour is left that is not a
         // target.
         s.set.mission->blockKindCount = 3;
         s.set.mission->targetTypes = {1, 2, 3};
       },
       "one must be free"},
      {"moves", [](BuiltStage& s) { s.set.mission->moveCount = 45; }, "15 to 40"},
      {"areas", [](BuiltStage& s) { s.set.areas.resize(5, s.set.areas.front()); }, "a stage has 1 to 4"},
      {"supply",
       [](BuiltStage& s) {
         s.set.mission->targetTypes[2] = 150;
         s.set.mission->targetCounts[2] = 4;
       },
       "wants 4 but the stage holds 0"},
      {"fed", [&](BuiltStage& s) { area(s).createPoints.pop_back(); }, "fed by no spawn point"},
      {"cycle",
       [&](BuiltStage& s) {
         // Two neighbours in one row send their blocks to each other, so following the flow from
         // either comes back to it.
         area(s).gravityLayer[7][1] = 202;
         area(s).gravityLayer[7][2] = 201;
       },
       "runs in a circle"},
      {"percent",
       [&](BuiltStage& s) {
         area(s).createOdds.front() = {{1, 150}};
       },
       "no percent"},
      {"cover", [&](BuiltStage& s) { area(s).blockLayer[6][2] = 10; }, "plain block under it"},
      {"key", [&](BuiltStage& s) { area(s).blockLayer[3][1] = 100; }, "a key lies under a box"},
      {"statue", [&](BuiltStage& s) { area(s).topLayer[3][1] = 141; }, "not under hidden tiles"},
      {"big block", [&](BuiltStage& s) { area(s).blockLayer[4][7] = 164; }, "does not lie on the board"},
      {"drop exit", [&](BuiltStage& s) { area(s).blockLayer[7][4] = 30; }, "falls to no exit"},
      {"seed tile",
       [](BuiltStage& s) {
         s.set.mission->targetTypes[2] = 130;
         s.set.mission->targetCounts[2] = 49;
       },
       "needs a seed tile"},
      {"hat", [&](BuiltStage& s) { area(s).blockLayer[7][2] = 168; }, "goes with mission 6"},
      {"coin", [](BuiltStage& s) { s.set.mission->coinPercent = 10; }, "a coin stage has no covers"},
  };
  for (const auto& c : cases) {
    // Each case breaks its own fresh stage, so the breaks never add up.
    BuiltStage stage = build(soundRow());
    c.breakIt(stage);
    EXPECT_TRUE(mentions(validateStage(stage), c.expected)) << c.rule;
  }
}

TEST(StageValidator, FixedBoardsNeedAMoveAndNoReadyMatch) {
  StageRow row = soundRow();
  // The drawing below holds plain blocks only, so the colour goal is the only one of the usual
  // three kept.
  row.missions = {{1, 20}};
  // Every block given: no line, no square, one swap makes three.
  const std::string withMove = R"(stage 1
area
---------
---------
---------
---------
---------
---------
---------
--12312--
--23123--
--12132--
---------
)";
  const BuiltStage sound = build(row, withMove);
  EXPECT_EQ(validateStage(sound), std::vector<std::string>{});
  // The swap turns the top row 1 2 3 1 2 into 1 2 1 3 2. Column 4 then reads 1, 1, 1 from top to
  // bottom, which is the match the script needs.
  EXPECT_EQ(validateScriptedSwap(sound, {1, {5, 3}, {4, 3}}), std::vector<std::string>{});
  // Swapping the first two blocks of the same row gives 2 1 3 1 2 and lines up nothing.
  EXPECT_TRUE(mentions(validateScriptedSwap(sound, {1, {2, 3}, {3, 3}}), "refuses the scripted swap"));
  row.missions = {{2, 4}};
  // The swap is the same sound one; only the goal changed. A goal of 4 is small enough to be met
  // by a scripted move, while the 20 above was not.
  EXPECT_TRUE(mentions(validateScriptedSwap(build(row, withMove), {1, {5, 3}, {4, 3}}), "could finish target 2"));
  row.missions = {{1, 20}};
  std::string ready = withMove;
  // The lowest row now starts with three blocks of colour 1 side by side. The replacement has the
  // same nine characters, so the grid keeps its shape.
  ready.replace(ready.find("--12132--"), 9, "--11132--");
  EXPECT_TRUE(mentions(validateStage(build(row, ready)), "ready match"));
  std::string stuck = withMove;
  // After the three replacements no column and no three neighbours in a row hold a colour twice,
  // so no single swap can complete a line.
  stuck.replace(stuck.find("--12312--"), 9, "--12341--");
  stuck.replace(stuck.find("--23123--"), 9, "--34123--");
  stuck.replace(stuck.find("--12132--"), 9, "--41234--");
  EXPECT_TRUE(mentions(validateStage(build(row, stuck)), "has no move"));
}

// A 7 x 7 board whose second row is `second` and whose fourth to sixth rows hold `middle` in their middle columns.
std::string drainDrawing(const std::string& second, const std::string& middle) {
  // Rows are nine characters wide, so `second` must have seven and `middle` three. The eleven rows
  // put `second` at y 6 and `middle` at y 5 to 3.
  std::string rows = "---------\n---------\n---------\n-.......-\n-" + second + "-\n";
  for (int i = 0; i < 3; ++i) rows += "-.." + middle + "..-\n";
  return "stage 1\narea\n" + rows + "-.......-\n-.......-\n---------\n";
}

TEST(StageValidator, CellsThatOnlyFixedObjectsLeadToDrain) {
  StageRow row = soundRow();
  row.missions = {{1, 20}};
  struct Case {
    const char* what;
    std::string drawing;
    std::size_t walled;
  };
  // The counts follow from the drawing: below the second row lie five rows of seven cells, so a
  // closed row cuts off 35. With a 3 x 3 stone clump under the nets, its nine cells are left out
  // and 26 remain.
  const Case cases[] = {
      // Blocks slide round a stone clump: only the cell right under its middle is never refilled.
      {"stone clump", drainDrawing(".......", "sss"), 1},
      {"ice and balloons fall or lie under", drainDrawing("iiiiiii", "bbb"), 0},
      // A net row across the board under the spawn row holds up everything below it.
      {"net row", drainDrawing("wwwwwww", "..."), 35},
      {"stones and crates", drainDrawing("sxsxsxs", "..."), 35},
      // Stones under the nets start fixed themselves: they do not drain, the cells round them do.
      {"nets over stones", drainDrawing("wwwwwww", "sss"), 26},
  };
  for (const auto& c : cases) {
    const BuiltStage stage = build(row, c.drawing);
    EXPECT_EQ(walledOffCells(stage.set.areas.front(), 0).size(), c.walled) << c.what;
    // The count and the verdict are checked together: a stage is reported only when its count
    // exceeds kMostWalledOffCells, and a smaller count must stay unreported.
    EXPECT_EQ(mentions(validateStage(stage), "would drain"), c.walled > kMostWalledOffCells) << c.what;
  }
}

// An amount past what the field can take is refused: a cell each for floors, covers and one-cell objects, the top
// three rows for drop items, in the largest area; up to that it is sound.
TEST(StageValidator, NoAmountPastWhatTheFieldHolds) {
  StageRow row;
  row.stage = 400;
  row.seed = 91;
  row.layout = "o12";
  row.missions = {{20, 0}, {30, 0}, {11, 0}};
  row.moves = 30;
  row.colours = 5;
  row.stars = {1, 2, 3};
  // Built before the row has any mechanics, so the capacities below are measured on the bare
  // field. An outline layout needs no drawing, hence the null pointer.
  const auto built = buildStage(row, nullptr);
  const MapData& field = built.set.areas.front();
  const int cells = fieldHolds(field, "ice"), dropCells = fieldHolds(field, "drop");
  // Guards the cases below against a tiny field, where the limits would prove little.
  ASSERT_GT(cells, 40);
  ASSERT_GT(dropCells, 4);
  EXPECT_LT(dropCells, cells);
  EXPECT_EQ(fieldHolds(field, "web"), cells);
  EXPECT_EQ(fieldHolds(field, "snack"), dropCells);
  // A 0 means that no cell limit applies, not that nothing fits: the last case asks for coin:40
  // and is not refused for it.
  EXPECT_EQ(fieldHolds(field, "coin"), 0);
  EXPECT_EQ(fieldHolds(field, "statue1"), 0);
  struct Case {
    std::vector<std::string> mechanics;
    const char* refused;  // nullptr: sound
  };
  // The amounts come from the measured field, so the cases sit exactly on the limit and one past
  // it, whatever the outline's size.
  const std::string ice = fmt::format("ice:{}", cells), drop = fmt::format("drop:{}", dropCells);
  const std::string moreIce = fmt::format("ice:{}", cells + 1), moreDrops = fmt::format("drop:{}", dropCells + 1);
  const Case cases[] = {
      {{"stone:6", ice, drop}, nullptr},
      {{"stone:6", moreIce, drop}, "asks for"},
      {{"stone:6", ice, moreDrops}, "asks for"},
      {{"stone:6", "ice:2574", "drop:12238"}, "asks for 2574"},
      {{"stone:500", "ice", "drop"}, "\"stone:500\" asks for 500"},
      {{"stone", "ice", "drop", "coin:40"}, nullptr},
  };
  for (const auto& c : cases) {
    row.mechanics = c.mechanics;
    const auto errors = validateStage(buildStage(row, nullptr));
    if (c.refused) {
      EXPECT_TRUE(mentions(errors, c.refused)) << fmt::format("{}", fmt::join(c.mechanics, "+"));
    } else {
      // Only the amount rule is under test here; other errors do not fail a sound case.
      EXPECT_FALSE(mentions(errors, "asks for")) << fmt::format("{}", fmt::join(c.mechanics, "+"));
    }
  }
}

TEST(StageGenerator, SameRowSameStageAndCountsFromTheLayout) {
  StageRow row;
  row.stage = 400;
  row.seed = 77;
  row.layout = "o12";
  row.mechanics = {"warp", "butterfly", "cookie", "drop"};
  row.missions = {{150, 0}, {166, 0}, {30, 0}};
  row.moves = 30;
  row.colours = 5;
  row.stars = {1, 2, 3};
  const BuiltStage a = buildStage(row, nullptr), b = buildStage(row, nullptr);
  // Comparing the written texts covers everything that reaches the stage's files.
  EXPECT_EQ(stageTexts(a), stageTexts(b));
  EXPECT_EQ(validateStage(a), std::vector<std::string>{});
  const auto& m = *a.set.mission;
  EXPECT_GT(m.targetCounts[0], 0);
  EXPECT_EQ(m.targetCounts[1] % 10, 0);
  EXPECT_FALSE(a.set.areas.front().connects.empty());
  EXPECT_FALSE(a.set.areas.front().boxes.empty());
  // Only the seed changes. A generator that ignored it would still pass the equality check above.
  row.seed = 78;
  EXPECT_NE(stageTexts(buildStage(row, nullptr)), stageTexts(a));
}

TEST(StageGenerator, OutlinesAreDistinctPlayableAndSymmetric) {
  std::set<dorvy::MapLayer> seen;
  for (int n = 0; n < kOutlineCount; ++n) {
    const auto& mask = outlineMask(n);
    EXPECT_TRUE(playableMask(mask)) << n;
    // insert reports false for a mask that is already in the set, so a repeated outline fails at
    // its second number.
    EXPECT_TRUE(seen.insert(mask).second) << n;
    // Columns 0 to 3 are compared with 8 to 5; column 4 is the middle and mirrors itself.
    for (const auto& r : mask)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(r[static_cast<std::size_t>(x)], r[static_cast<std::size_t>(8 - x)]) << n;
  }
}

TEST(StageGenerator, OutlineVariantsReadBackAndStayOnTheBoard) {
  for (const char* good : {"o12", "o12|40", "o12m", "o12|40m@-1", "o7@1"}) {
    const auto v = parseLayout(good);
    ASSERT_TRUE(v) << good;
    // Writing the parsed layout must give back the same text, so each variant keeps one spelling.
    EXPECT_EQ(layoutName(*v), good);
  }
  for (const char* bad : {"o", "o12|12", "o12@0", "o12m|4", "o200", "o12x", "drawn"})
    EXPECT_FALSE(parseLayout(bad)) << bad;
  // Mirroring a joined outline swaps its halves about the middle column.
  const auto joined = variantMask({3, 9}), mirrored = variantMask({3, 9, true});
  ASSERT_TRUE(joined && mirrored);
  for (int y = 0; y < dorvy::kMapHeight; ++y)
    for (int x = 0; x < dorvy::kMapWidth; ++x) EXPECT_EQ((*joined)[y][x], (*mirrored)[y][dorvy::kMapWidth - 1 - x]);
  // A full-height outline cannot be shifted.
  int fullHeight = 0;
  while (!outlineMask(fullHeight)[0][4] || !outlineMask(fullHeight)[10][4]) ++fullHeight;
  // The outline found fills the middle column in both the lowest and the highest row, so moving it
  // by 1 would push cells off the board. The -1 stands for no second outline.
  EXPECT_FALSE(variantMask({fullHeight, -1, false, 1}));
}

TEST(ShippedStages, OutlinesRestAndNoFieldComesBackSoon) {
  const StageSet set = loadStageSet(DORVY_CONTENT_DIR);
  std::map<int, int> lastUse;
  std::set<dorvy::MapLayer> drawnFields;
  for (std::size_t i = 0; i < set.rows.size(); ++i) {
    const StageRow& row = set.rows[i];
    // rows and stages run in parallel: index i is the same stage in both.
    const auto& field = set.stages[i].set.areas.front().maskLayer;
    if (row.drawn()) {
      drawnFields.insert(field);
      // Drawn stages skip the checks below, but later outline stages are still compared with their
      // fields.
      continue;
    }
    const auto v = parseLayout(row.layout);
    ASSERT_TRUE(v) << row.stage;
    // A joined layout uses up both of its outlines, so each needs its own rest.
    for (int n : {v->outline, v->other}) {
      if (n < 0) continue;
      if (lastUse.count(n)) {
        EXPECT_GT(row.stage - lastUse[n], kOutlineRest) << row.stage << " outline " << n;
      }
      lastUse[n] = row.stage;
    }
    // Looks back over at most 99 stages; index 150 is compared with 51 to 149. The condition keeps
    // the unsigned subtraction from wrapping near the start.
    for (std::size_t j = i >= 99 ? i - 99 : 0; j < i; ++j)
      EXPECT_NE(set.stages[j].set.areas.front().maskLayer, field) << row.stage << " looks like " << j + 1;
  }
  EXPECT_GE(drawnFields.size(), 30u);
}

TEST(ShippedStages, AHardStageEndsEachRunOfAboutTen) {
  const StageSet set = loadStageSet(DORVY_CONTENT_DIR);
  std::vector<int> hard;
  for (const auto& row : set.rows)
    if (row.hard) {
      EXPECT_EQ(row.lesson, 0) << row.stage;
      hard.push_back(row.stage);
    }
  // front() and back() below need at least one entry.
  ASSERT_FALSE(hard.empty());
  EXPECT_GE(hard.front(), 21);
  EXPECT_LE(hard.front(), 30);  // the first spike
  for (std::size_t i = 1; i < hard.size(); ++i) {
    EXPECT_GE(hard[i] - hard[i - 1], 8) << hard[i];
    EXPECT_LE(hard[i] - hard[i - 1], 13) << hard[i];
  }
  // The stages after the last hard one obey the same upper limit, so the set cannot end on a long
  // easy run.
  EXPECT_LE(set.rows.back().stage - hard.back(), 13);
}

TEST(ShippedStages, PassTheValidatorAndReadBackAsTheGameReadsThem) {
  const StageSet set = loadStageSet(DORVY_CONTENT_DIR);
  // Must stop the test on failure, since the loop below indexes up to stage 2300 without a check.
  ASSERT_EQ(set.stages.size(), 2300u);
  EXPECT_EQ(validateStageSet(set, DORVY_CONTENT_DIR), std::vector<std::string>{});
  for (int n : {1, 5, 48, 126, 170, 380, 1999, 2300}) {
    const BuiltStage& st = set.stages[static_cast<std::size_t>(n - 1)];
    auto texts = stageTexts(st);
    dorvy::LevelSet read;
    // The number is padded to at least three digits: stage 5 gives maps/005 and stage 1999 gives
    // maps/1999.
    const std::string base = fmt::format("maps/{:03d}", n);
    dorvy::readMidText(texts[base + "_mid.txt"], read);
    dorvy::readTopText(texts[base + "_top.txt"], read);
    dorvy::readBotText(texts[base + "_bot.txt"], read);
    // Runs once all three texts are in, and before the whole set is compared with the one that was
    // built.
    dorvy::recountTargets(read);
    EXPECT_EQ(read, st.set) << n;
  }
}

}  // namespace
}  // namespace stagegen
