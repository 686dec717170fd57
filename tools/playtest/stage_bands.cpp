#include "playtest/stage_bands.h"

#include <algorithm>
#include <cmath>

namespace playtest {
namespace {

constexpr Band kLessonBand{0.85, 1.0, 0.93};
constexpr Band kHardBand{0.12, 0.35, 0.22};
// Half the width of an ordinary stage's band.
constexpr double kHalfBand = 0.15;
// The curve: 95 % at stage 1, 85 % at stage 20, 55 % from stage 600 on.
constexpr double kFirstAim = 0.95, kSpikeAim = 0.85, kSteadyAim = 0.55;
constexpr int kSpikeStage = 20, kSteadyStage = 600;
// The climb between two hard stages: this far above the curve just after one, this far below it just before the next.
constexpr double kRelief = 0.08, kClimb = 0.06;

double lerp(double a, double b, double t) { return a + (b - a) * std::clamp(t, 0.0, 1.0); }

}  // namespace

double curveAim(int stage) {
  if (stage <= kSpikeStage) return lerp(kFirstAim, kSpikeAim, (stage - 1) / double(kSpikeStage - 1));
  return lerp(kSpikeAim, kSteadyAim, (stage - kSpikeStage) / double(kSteadyStage - kSpikeStage));
}

Band stageBand(const StagePlace& place) {
  if (place.lesson) return kLessonBand;
  if (place.hard) return kHardBand;
  double aim = curveAim(place.stage);
  if (place.sinceHard > 0 && place.untilHard > 0) {
    // From the breather after one hard stage to the last stage before the next.
    const int gap = place.sinceHard + place.untilHard;
    const double t = gap > 2 ? (place.sinceHard - 1) / double(gap - 2) : 0.0;
    aim += lerp(kRelief, -kClimb, t);
  } else if (place.sinceHard == 1) {
    aim += kRelief;
  }
  aim = std::clamp(aim, 0.45, 0.95);
  // An ordinary stage is never read as a hard one.
  return {std::max(kHardBand.high + 0.01, aim - kHalfBand), std::min(1.0, aim + kHalfBand), aim};
}

StarAim starAim(int stage) {
  // Two or more stars for 85 % of wins up to stage 30, easing to 65 % by stage 100; three for 35 % of the early
  // wins and 30 % from stage 100 on.
  const double t = (stage - 30) / 70.0;
  return {lerp(0.85, 0.65, t), lerp(0.35, 0.30, t)};
}

std::array<int, 3> starScores(std::vector<int> scores, const std::array<int, 3>& old, const StarAim& aim) {
  if (scores.empty()) return old;
  std::sort(scores.begin(), scores.end());
  std::array<int, 3> stars{};
  if (scores.size() < 3) {
    stars = {std::max(10, scores.front() * 9 / 100 * 10), (scores.front() + scores.back()) / 20 * 10,
             scores.back() * 11 / 100 * 10};
  } else {
    // The score that `share` of the wins reach or pass, in tens.
    auto reachedBy = [&](double share) {
      const double n = static_cast<double>(scores.size());
      const auto i = static_cast<std::size_t>(std::clamp(n - std::ceil(share * n - 1e-9), 0.0, n - 1));
      return scores[i] / 10 * 10;
    };
    stars = {std::max(10, reachedBy(0.95)), reachedBy(aim.two), reachedBy(aim.three)};
  }
  stars[1] = std::max(stars[1], stars[0] + 10);
  stars[2] = std::max(stars[2], stars[1] + 10);
  return stars;
}

}  // namespace playtest
