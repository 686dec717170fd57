/*
 * Reduces the tries of each stage to summary figures and writes them as CSV. writeStagesCsv and
 * drainedStages both take the hole figure from median, whose empty result becomes an empty cell in
 * the one and leaves the stage out in the other.
 */
#include "playtest/stage_figures.h"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>

#include "playtest/autoplay.h"

namespace playtest {

int emptyFieldCells(const dorvy::BoardState& s) {
  int empty = 0;
  dorvy::forEachCell([&](dorvy::Cell c) {
    if (s.cellMask[c] && s.holes[c].type != 1 && !s.cells[c].hasBlock()) ++empty;
  });
  return empty;
}

// The higher score is tested first: with star scores 1000 and 2000, a score of 1500 earns two and
// 2000 three. Without a mission it is one.
int starsOf(int score, const dorvy::MapDataLight* mission) {
  if (!mission) return 1;
  return score >= mission->rankScore3 ? 3 : score >= mission->rankScore2 ? 2 : 1;
}

// Sorts its own copy. {4, 1, 3, 2} gives (2 + 3) / 2.0 = 2.5; an integer 2 would drop the half.
std::optional<double> median(std::vector<int> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::array<double, 3> starShares(const std::vector<int>& stars) {
  std::array<double, 3> shares{};
  if (stars.empty()) return shares;
  // The clamp keeps the index within the array: a 0 counts as one star, a 4 as three.
  for (int s : stars) shares[static_cast<std::size_t>(std::clamp(s, 1, 3) - 1)] += 1;
  for (double& s : shares) s /= static_cast<double>(stars.size());
  return shares;
}

std::string medianText(const std::optional<double>& m) {
  if (!m) return "";
  return *m == static_cast<int>(*m) ? fmt::format("{}", static_cast<int>(*m)) : fmt::format("{:.1f}", *m);
}

void writeStagesCsv(const std::vector<StageRun>& runs, std::ostream& out) {
  out << "stage,hard,tries,wins,stuck,holes,moves,stars\n";
  for (const auto& r : runs) {
    std::string stars;
    if (!r.winningStars.empty()) {
      const auto shares = starShares(r.winningStars);
      stars = fmt::format("{:.2f}/{:.2f}/{:.2f}", shares[0], shares[1], shares[2]);
    }
    out << fmt::format("{},{},{},{},{},{},{},{}\n", r.stage, r.hard ? 1 : 0, r.tries, r.wins, r.stuck,
                       medianText(median(r.holes)), medianText(median(r.winningMoves)), stars);
  }
}

std::vector<std::pair<int, double>> drainedStages(const std::vector<StageRun>& runs, int limit) {
  std::vector<std::pair<int, double>> drained;
  for (const auto& r : runs)
    if (const auto m = median(r.holes); m && *m >= limit) drained.emplace_back(r.stage, *m);
  return drained;
}

}  // namespace playtest
