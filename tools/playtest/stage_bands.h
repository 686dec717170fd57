// The win rates the stage set aims at, and the star scores that follow from a stage's wins.
//
// Lesson stages are easy: 85 % or more. Hard stages lie in 12 to 35 %. Every other stage aims at a curve that sinks
// slowly from about 95 % at stage 1 and 85 % at stage 20 to 55 % by stage 600 and then holds there. Between two
// hard stages the aim climbs in difficulty: the stage after a hard one is a breather, a few points above the curve,
// and the stages before the next hard one a few points below it. An ordinary stage's band is 15 points either side
// of its aim, never reaching down into the hard stages' band: at 40 tries a stage at exactly its aim is read to
// about 8 points either way, so a band as wide as that holds nearly all well-aimed stages and none far off.
#pragma once

#include <array>
#include <vector>

namespace playtest {

struct Band {
  double low = 0, high = 1, aim = 0.5;
  bool holds(double rate) const { return rate >= low && rate <= high; }
};

// Where a stage stands in the table.
struct StagePlace {
  int stage = 1;
  bool hard = false;
  bool lesson = false;  // the stage teaches something (a lesson in the stage table)
  int sinceHard = 0;    // stages back to the last hard stage (0: none before it)
  int untilHard = 0;    // stages on to the next hard stage (0: none after it)
};

// The curve's aim for an ordinary stage, before the climb between hard stages.
double curveAim(int stage);

Band stageBand(const StagePlace& place);

// The share of a stage's wins that should earn at least two stars, and three.
struct StarAim {
  double two = 0.65;
  double three = 0.30;
};
// Early stages are generous: most early wins earn two or three stars. Over the set, about three wins in ten earn
// three.
StarAim starAim(int stage);

// Star scores from what the wins scored: the first star for nearly every win, the second and third for the shares
// of `aim`. With too few wins for shares, the first star a little under the lowest score and three a little over
// the highest. No wins keep `old`.
std::array<int, 3> starScores(std::vector<int> scores, const std::array<int, 3>& old, const StarAim& aim);

}  // namespace playtest
