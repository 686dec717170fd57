// The bands calibration aims the stages at and the star scores it sets; where a stage stands among the rows, and
// the curve's points read from a stages CSV.
#include "playtest/stage_bands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "playtest/stage_curve.h"

namespace playtest {
namespace {

StagePlace ordinary(int stage, int sinceHard = 0, int untilHard = 0) {
  return {stage, false, false, sinceHard, untilHard};
}

TEST(StageBands, LessonsHardStagesAndTheCurve) {
  struct Case {
    StagePlace place;
    double low, high, aim;
  };
  const Case cases[] = {
      // A lesson is easy wherever it stands, even marked hard.
      {{97, false, true, 3, 5}, 0.85, 1.0, 0.93},
      {{36, true, true, 0, 0}, 0.85, 1.0, 0.93},
      {{23, true, false, 0, 0}, 0.12, 0.35, 0.22},
      // The curve, far from any hard stage: 95 % at the start, 85 % at stage 20, 55 % from 600 on.
      {ordinary(1), 0.80, 1.0, 0.95},
      {ordinary(20), 0.70, 1.0, 0.85},
      {ordinary(310), 0.55, 0.85, 0.70},
      {ordinary(600), 0.40, 0.70, 0.55},
      {ordinary(2300), 0.40, 0.70, 0.55},
  };
  for (const Case& c : cases) {
    const Band b = stageBand(c.place);
    EXPECT_NEAR(b.low, c.low, 1e-9) << c.place.stage;
    EXPECT_NEAR(b.high, c.high, 1e-9) << c.place.stage;
    EXPECT_NEAR(b.aim, c.aim, 1e-9) << c.place.stage;
  }
}

TEST(StageBands, SinkSlowlyAndClimbToEachHardStage) {
  for (int stage = 2; stage <= 2300; ++stage) {
    EXPECT_LE(curveAim(stage), curveAim(stage - 1)) << stage;
    EXPECT_LT(curveAim(stage - 1) - curveAim(stage), 0.006) << stage;
  }
  // Hard stages at 100 and 110: a breather at 101, then harder stage by stage to 109, below the curve.
  double last = 1;
  for (int stage = 101; stage <= 109; ++stage) {
    const Band b = stageBand(ordinary(stage, stage - 100, 110 - stage));
    EXPECT_LT(b.aim, last) << stage;
    last = b.aim;
    // Honest: the band holds its aim, is no wider than 30 points and never reaches the hard stages' band.
    EXPECT_TRUE(b.holds(b.aim));
    EXPECT_LE(b.high - b.low, 0.30 + 1e-9);
    EXPECT_GT(b.low, 0.35);
  }
  EXPECT_GT(stageBand(ordinary(101, 1, 9)).aim, curveAim(101) + 0.05);
  EXPECT_LT(stageBand(ordinary(109, 9, 1)).aim, curveAim(109) - 0.05);
  // The stage after the last hard stage of the table still has its breather.
  EXPECT_GT(stageBand(ordinary(2299, 1, 0)).aim, curveAim(2299));
  EXPECT_GT(stageBand(ordinary(1500, 9, 1)).low, 0.35);
}

TEST(StageBands, StarScoresGiveTheAimedShares) {
  std::vector<int> scores;
  for (int i = 0; i < 100; ++i) scores.push_back(3000 + 37 * ((i * 53) % 100));  // 100 distinct scores
  auto share = [&](int least) {
    return std::count_if(scores.begin(), scores.end(), [&](int s) { return s >= least; }) / 100.0;
  };
  for (int stage : {5, 30, 60, 100, 1500}) {
    const StarAim aim = starAim(stage);
    const auto stars = starScores(scores, {10, 20, 30}, aim);
    EXPECT_GE(share(stars[0]), 0.95) << stage;
    EXPECT_NEAR(share(stars[1]), aim.two, 0.02) << stage;
    EXPECT_NEAR(share(stars[2]), aim.three, 0.02) << stage;
    EXPECT_LT(stars[0], stars[1]);
    EXPECT_LT(stars[1], stars[2]);
  }
  // Early wins earn two or three stars mostly; over the set about three in ten earn three.
  EXPECT_GE(starAim(10).two, 0.8);
  for (int stage : {10, 200, 2000}) {
    EXPECT_GE(starAim(stage).three, 0.25);
    EXPECT_LE(starAim(stage).three, 0.40);
  }
  // Few wins, or equal scores: the scores still ascend. No wins keep the old scores.
  const auto two = starScores({1500, 1500}, {1, 2, 3}, starAim(50));
  EXPECT_LT(two[0], two[1]);
  EXPECT_LT(two[1], two[2]);
  const auto same = starScores({800, 800, 800, 800}, {1, 2, 3}, starAim(50));
  EXPECT_LT(same[1], same[2]);
  EXPECT_EQ(starScores({}, {1, 2, 3}, starAim(50)), (std::array<int, 3>{1, 2, 3}));
}

std::vector<stagegen::StageRow> rowsWithHard(int count, std::initializer_list<int> hard, int lessonAt) {
  std::vector<stagegen::StageRow> rows(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) rows[static_cast<std::size_t>(i)].stage = i + 1;
  for (int h : hard) rows[static_cast<std::size_t>(h - 1)].hard = true;
  rows[static_cast<std::size_t>(lessonAt - 1)].lesson = 7;
  return rows;
}

TEST(StageCurve, PlacesAndPointsFromACsv) {
  const auto rows = rowsWithHard(30, {5, 12}, 9);
  const StagePlace p = placeOf(rows, 8);
  EXPECT_EQ(p.sinceHard, 3);
  EXPECT_EQ(p.untilHard, 4);
  EXPECT_FALSE(p.hard);
  EXPECT_TRUE(placeOf(rows, 9).lesson);
  EXPECT_TRUE(placeOf(rows, 12).hard);
  EXPECT_EQ(placeOf(rows, 3).sinceHard, 0);
  EXPECT_EQ(placeOf(rows, 20).untilHard, 0);

  // Columns are found by name, whatever else the CSV holds.
  std::istringstream csv(
      "stage,hard,tries,wins,stuck,holes,moves,stars\r\n12,1,40,10,0,0,22,0.10/0.50/0.40\r\n"
      "8,0,40,30,0,2,18,0.20/0.50/0.30\r\n");
  const auto points = curveFromCsv(csv, rows);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].stage, 8);
  EXPECT_DOUBLE_EQ(points[0].rate, 0.75);
  EXPECT_TRUE(points[1].hard);
  EXPECT_DOUBLE_EQ(points[1].band.high, 0.35);
  const CurveTally t = tally(points);
  EXPECT_EQ(t.hardInside, 1);
  EXPECT_EQ(t.ordinary, 1);
  EXPECT_NE(curveSvg(points, "t").find("<svg"), std::string::npos);

  std::istringstream noWins("stage,tries\n1,4\n");
  EXPECT_THROW(curveFromCsv(noWins, rows), std::runtime_error);
  std::istringstream unknown("stage,tries,wins\n31,4,2\n");
  EXPECT_THROW(curveFromCsv(unknown, rows), std::runtime_error);
}

}  // namespace
}  // namespace playtest
