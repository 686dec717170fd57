#include "playtest/calibrate.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include "core/level_cipher.h"
#include "playtest/autoplay.h"
#include "stagegen/stage_set.h"

namespace playtest {
namespace {

namespace fs = std::filesystem;

struct Band {
  double low, high, aim;
};

Band bandOf(const stagegen::StageRow& row) {
  if (row.stage <= 20) return {0.85, 1.0, 0.93};
  if (row.hard) return {0.12, 0.35, 0.24};
  return {0.35, 0.90, 0.62};
}

void writeOverlay(const stagegen::StageSet& set, const fs::path& overlay, int from, int to) {
  for (const auto& st : set.stages) {
    if (st.stage < from || st.stage > to) continue;
    for (const auto& [name, text] : stagegen::stageTexts(st)) {
      auto bytes = dorvy::QZWXMLEncryptHelper::_instance.encodeAES(
          std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
      fs::create_directories((overlay / name).parent_path());
      std::ofstream(overlay / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
}

// Star scores from the winning scores: the first star for nearly every win, three for about a third.
std::array<int, 3> starsFrom(std::vector<int> scores, const std::array<int, 3>& old) {
  if (scores.size() < 3) return old;
  std::sort(scores.begin(), scores.end());
  auto at = [&](double q) {
    const auto i = static_cast<std::size_t>(std::floor(q * static_cast<double>(scores.size() - 1)));
    return scores[i] / 10 * 10;
  };
  std::array<int, 3> stars = {std::max(10, at(0.05)), at(0.40), at(0.67)};
  stars[1] = std::max(stars[1], stars[0] + 10);
  stars[2] = std::max(stars[2], stars[1] + 10);
  return stars;
}

// Win rate per stage as dots (red for hard stages) over the three bands.
void writePlot(const std::map<int, StageRun>& runs, const stagegen::StageSet& set, const fs::path& file) {
  if (runs.empty()) return;
  const int first = runs.begin()->first, last = runs.rbegin()->first;
  const double w = 900, h = 300, left = 40, top = 20;
  auto x = [&](int stage) { return left + (last == first ? 0 : (stage - first) * w / (last - first)); };
  auto y = [&](double rate) { return top + h - rate * h; };
  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" font-family=\"sans-serif\" "
      "font-size=\"11\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n",
      w + left + 20, h + top + 40);
  auto band = [&](double lo, double hi, const char* colour) {
    svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\" opacity=\"0.25\"/>\n", left,
                       y(hi), w, y(lo) - y(hi), colour);
  };
  band(0.35, 0.90, "#4caf50");
  band(0.12, 0.35, "#e0483e");
  for (int p = 0; p <= 100; p += 25)
    svg += fmt::format(
        "<text x=\"4\" y=\"{}\">{} %</text><line x1=\"{}\" x2=\"{}\" y1=\"{}\" y2=\"{}\" "
        "stroke=\"#ccc\"/>\n",
        y(p / 100.0) + 4, p, left, left + w, y(p / 100.0), y(p / 100.0));
  for (const auto& [stage, r] : runs) {
    const bool hard = set.rows[static_cast<std::size_t>(stage - 1)].hard;
    const double rate = r.tries ? static_cast<double>(r.wins) / r.tries : 0;
    svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"2\" fill=\"{}\"/>\n", x(stage), y(rate),
                       hard ? "#c62828" : "#1d3b53");
  }
  svg += fmt::format(
      "<text x=\"{}\" y=\"{}\">stage {}</text><text x=\"{}\" y=\"{}\" text-anchor=\"end\">stage {}</text>\n", left,
      top + h + 18, first, left + w, top + h + 18, last);
  svg += "</svg>\n";
  std::ofstream(file) << svg;
}

}  // namespace

int calibrate(const CalibrateOptions& options, std::ostream& log) {
  stagegen::StageSet set = stagegen::loadStageSet(options.content);
  const fs::path overlay = fs::temp_directory_path() / fmt::format("playtest-calibrate-{}", ::getpid());
  std::map<int, StageRun> last;
  // No rounds: measure once and change nothing (a check on seeds that calibration did not use).
  const bool measureOnly = options.rounds <= 0;
  const int rounds = measureOnly ? 1 : options.rounds;
  for (int round = 1; round <= rounds; ++round) {
    writeOverlay(set, overlay, options.from, options.to);
    StageRunOptions run{options.package,
                        overlay,
                        options.from,
                        options.to,
                        options.tries,
                        false,
                        options.seed + static_cast<unsigned>(round) * 977u,
                        options.jobs};
    log << fmt::format("round {}: stages {} to {}, {} tries each\n", round, options.from, options.to, options.tries)
        << std::flush;
    bool settled = true;
    for (const StageRun& r : runStages(run)) {
      last[r.stage] = r;
      auto& row = set.rows[static_cast<std::size_t>(r.stage - 1)];
      const Band band = bandOf(row);
      const double rate = r.tries ? static_cast<double>(r.wins) / r.tries : 0;
      int moves = row.moves;
      if (rate < band.low || rate > band.high) {
        settled = false;
        // About one move for every five points of win rate, at most six at a time.
        const int step = std::clamp(static_cast<int>(std::lround((band.aim - rate) * 20)), -6, 6);
        moves = std::clamp(row.moves + (step == 0 ? (rate < band.low ? 1 : -1) : step), 15, 40);
      }
      log << fmt::format("stage {}{}: {} moves, {}/{} won ({:.0f} %){}{}\n", r.stage, row.hard ? " (hard)" : "",
                         row.moves, r.wins, r.tries, rate * 100,
                         moves != row.moves ? fmt::format(" -> {} moves", moves) : "",
                         r.stuck ? fmt::format(", {} stuck: {}", r.stuck, r.stuckWhy) : "")
          << std::flush;
      if (!measureOnly && round < rounds) row.moves = moves;
    }
    for (std::size_t i = 0; i < set.rows.size(); ++i) set.stages[i] = stagegen::buildRow(set, set.rows[i]);
    if (settled) break;
  }
  int outside = 0, near = 0;
  for (auto& [stage, r] : last) {
    auto& row = set.rows[static_cast<std::size_t>(stage - 1)];
    const Band band = bandOf(row);
    const double rate = r.tries ? static_cast<double>(r.wins) / r.tries : 0;
    if (rate < band.low || rate > band.high) ++outside;
    if (rate >= band.low - 0.10 && rate <= band.high + 0.10) ++near;
    if (!measureOnly) row.stars = starsFrom(r.winningScores, row.stars);
  }
  log << fmt::format("{} of {} stages within 10 points of their band\n", near, last.size());
  fs::remove_all(overlay);
  if (!options.plot.empty()) writePlot(last, set, options.plot);
  log << fmt::format("calibrated {} stages, {} outside their band\n", last.size(), outside);
  if (options.write && !measureOnly) {
    std::ofstream(options.content / "stages/stages.tsv") << stagegen::writeStageTable(set.rows);
    log << "wrote " << (options.content / "stages/stages.tsv").generic_string() << "\n";
  }
  return outside == 0 ? 0 : 1;
}

}  // namespace playtest
