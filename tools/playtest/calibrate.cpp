#include "playtest/calibrate.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>

#include "core/level_cipher.h"
#include "playtest/autoplay.h"
#include "playtest/stage_bands.h"
#include "playtest/stage_curve.h"
#include "stagegen/stage_set.h"
#include "stagegen/validator.h"

namespace playtest {
namespace {

namespace fs = std::filesystem;

constexpr int kFewestMoves = 15;
constexpr int kMostMoves = 40;
// The colours calibration may give a stage: fewer than four leaves too few moves to choose from.
constexpr int kFewestColours = 4;
constexpr int kMostColours = 6;
// How far a coin stage's fit may lie from its band's aim, as a share of tries: about what 80 tries can tell.
constexpr double kCoinSlack = 0.08;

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

// The win rate of each stage played, with its band.
std::vector<CurvePoint> pointsOf(const std::map<int, StageRun>& runs, const stagegen::StageSet& set) {
  std::vector<CurvePoint> points;
  for (const auto& [stage, r] : runs) {
    const StagePlace place = placeOf(set.rows, stage);
    points.push_back({stage, r.tries ? static_cast<double>(r.wins) / r.tries : 0, r.tries, stageBand(place), place.hard,
                      place.lesson});
  }
  return points;
}

void writePlot(const std::map<int, StageRun>& runs, const stagegen::StageSet& set, const fs::path& file) {
  std::ofstream(file) << curveSvg(pointsOf(runs, set), "Win rate by stage");
}

bool coinStage(const stagegen::StageRow& row) {
  return std::any_of(row.missions.begin(), row.missions.end(), [](const auto& m) { return m.type == 177; });
}

// The mechanics whose amount sets how much there is to clear, with the range the generator draws from when the
// row gives none.
struct Amount {
  const char* name;
  int low, high;
};
constexpr Amount kAmounts[] = {{"stone", 6, 12},  {"stone2", 6, 10}, {"web", 6, 12},      {"box", 6, 12},
                               {"ice", 12, 24},   {"ice2", 10, 20},  {"ice3", 8, 16},     {"weeds", 4, 8},
                               {"balloon", 2, 6}, {"vase", 4, 8},    {"butterfly", 4, 8}, {"choco", 4, 10},
                               {"snack", 2, 4},   {"drop", 2, 4},    {"drop2", 2, 4},     {"mailbox", 2, 4},
                               {"pig", 2, 4},     {"key", 2, 6},     {"badinf", 3, 6}};

}  // namespace

stagegen::StageRow scaledRow(const stagegen::StageSet& set, stagegen::StageRow row, double factor) {
  auto scale = [&](int n, int least) { return std::max(least, static_cast<int>(std::lround(n * factor))); };
  // Past what its field holds an amount places nothing more: the amounts stop there.
  const stagegen::BuiltStage built = stagegen::buildRow(set, row);
  auto holds = [&](const std::string& name) {
    int most = 0;
    for (const auto& a : built.set.areas) most = std::max(most, stagegen::fieldHolds(a, name));
    return most;
  };
  for (auto& m : row.missions)
    if (m.count > 0) m.count = scale(m.count, 1);
  for (auto& token : row.mechanics) {
    const std::string name = stagegen::mechanicName(token);
    // The coins wanted are the moves, and a coin stage is won less often the more often coins drop in: the coins
    // crowd out the blocks that make matches. Their share scales as the amounts do.
    if (name == "coin") {
      const int given = stagegen::mechanicAmount(token);
      token =
          fmt::format("coin:{}", std::clamp(static_cast<int>(std::lround((given > 0 ? given : 10) * factor)), 2, 40));
    }
    for (const Amount& a : kAmounts)
      if (name == a.name) {
        const int given = stagegen::mechanicAmount(token);
        const int most = holds(name);
        int amount = scale(given > 0 ? given : (a.low + a.high) / 2, 1);
        if (most > 0) amount = std::min(amount, most);
        token = fmt::format("{}:{}", name, amount);
      }
  }
  return row;
}

double rescaleFactor(bool tooEasy, double rate, const Band& band, double middleMoves, bool coin, int wins) {
  // A coin stage plays out all its moves, so the moves its wins took say nothing of it: the step follows how far
  // its rate lies from its aim (won every time against an aim of 55 %: 1.9 times as much to do), at least a
  // quarter more and at most double, or at least a fifth less and at most half.
  if (coin) {
    const double step = 1.0 + 2.0 * (rate - band.aim);
    return tooEasy ? std::clamp(step, 1.25, 2.0) : std::clamp(step, 0.5, 0.8);
  }
  // Aim the moves that the middle of the band takes at about 22.
  return tooEasy ? std::clamp(22.0 / std::max(middleMoves, 5.0), 1.25, 2.5) : wins ? 0.7 : 0.5;
}

namespace {

struct Fit {
  int moves = 0;
  double rate = 0;
  bool inside = false;
  bool tooEasy = false;  // above the band even at the fewest moves
  bool tooHard = false;  // below the band even at the most
  std::vector<int> scores;
};

// A stage's limit and the scores its wins would have had there, from a run at the longest limit.
Fit fitOf(const StageRun& r, const stagegen::StageRow& row, const Band& band) {
  auto rateAt = [&](int limit) {
    const auto won = std::count_if(r.winningMoves.begin(), r.winningMoves.end(), [&](int m) { return m <= limit; });
    return r.tries ? static_cast<double>(won) / r.tries : 0.0;
  };
  Fit f;
  // On a coin stage the coins wanted are the moves given, so its limit cannot be read off a longer run.
  f.moves = coinStage(row) ? row.moves : limitNearest(r.winningMoves, r.tries, band.aim);
  f.rate = rateAt(f.moves);
  f.inside = f.rate >= band.low && f.rate <= band.high;
  // A coin stage's rate is moved only by its asks, and a fit that leaves it near the edge of its band puts it
  // outside on other seeds as often as not: it is held to the middle of its band.
  f.tooEasy = coinStage(row) ? f.rate > band.aim + kCoinSlack : rateAt(kFewestMoves) > band.high;
  f.tooHard = coinStage(row) ? f.rate < band.aim - kCoinSlack : rateAt(kMostMoves) < band.low;
  // The bonus the ending pays for a move left, from the wins that had moves left.
  const int probeMoves = coinStage(row) ? row.moves : kMostMoves;
  double bonus = 0;
  int counted = 0;
  for (std::size_t i = 0; i < r.winningMoves.size(); ++i)
    if (r.winningMoves[i] < probeMoves && r.winningScores[i] > r.goalScores[i]) {
      bonus += static_cast<double>(r.winningScores[i] - r.goalScores[i]) / (probeMoves - r.winningMoves[i]);
      ++counted;
    }
  if (counted) bonus /= counted;
  for (std::size_t i = 0; i < r.winningMoves.size(); ++i)
    if (r.winningMoves[i] <= f.moves)
      f.scores.push_back(r.goalScores[i] + static_cast<int>(std::lround(bonus * (f.moves - r.winningMoves[i]))));
  return f;
}

// The moves the wins took, sorted, as a quantile (losses count as too many).
double movesQuantile(const StageRun& r, double q) {
  std::vector<int> moves = r.winningMoves;
  std::sort(moves.begin(), moves.end());
  const auto i = static_cast<std::size_t>(std::ceil(q * r.tries)) - (r.tries > 0 ? 1 : 0);
  return i < moves.size() ? moves[i] : kMostMoves + 10;
}

// The fit: one pass at the longest limit, then each stage's limit and star scores from the moves and scores of
// its wins. A stage outside its band at every limit gets more or less to do, and one more pass.
int fitStages(const CalibrateOptions& options, stagegen::StageSet& set, const fs::path& overlay, std::ostream& log,
              std::map<int, StageRun>& runs) {
  auto index = [](int stage) { return static_cast<std::size_t>(stage - 1); };
  auto bandAt = [&](int stage) { return stageBand(placeOf(set.rows, stage)); };
  auto probe = [&](const std::vector<int>& only, int pass) {
    for (auto& row : set.rows) {
      if (row.stage < options.from || row.stage > options.to) continue;
      auto p = row;
      if (!coinStage(row)) p.moves = kMostMoves;
      set.stages[index(row.stage)] = stagegen::buildRow(set, p);
    }
    writeOverlay(set, overlay, options.from, options.to);
    log << fmt::format("fit pass {}: {} stages of {} to {} at {} moves, {} tries each\n", pass,
                       only.empty() ? options.to - options.from + 1 : static_cast<int>(only.size()), options.from,
                       options.to, kMostMoves, options.tries)
        << std::flush;
    StageRunOptions run{options.package, overlay,      options.from, options.to, options.tries,
                        false,           options.seed, options.jobs, only};
    return runStages(run);
  };
  std::map<int, Fit> fits;
  std::map<int, stagegen::StageRow> before;
  // Gives a stage outside its band at every limit more or less to do; true when it changed.
  auto rescale = [&](const StageRun& r, const Fit& f) {
    if (!f.tooEasy && !f.tooHard) return false;
    auto& row = set.rows[index(r.stage)];
    const bool coin = coinStage(row);
    const double factor =
        rescaleFactor(f.tooEasy, f.rate, bandAt(r.stage), movesQuantile(r, bandAt(r.stage).aim), coin, r.wins);
    auto valid = [&](const stagegen::StageRow& c) {
      return stagegen::validateStage(stagegen::buildRow(set, c)).empty();
    };
    // A colour more or less moves a stage further than its amounts can, and works whatever the stage holds: it
    // comes first, down to four colours and up to what the stage allows. On a coin stage it swings the rate from
    // far above the band to far below it, so there only the asks move.
    stagegen::StageRow changed = row;
    changed.moves = kMostMoves;
    changed.colours = coin ? row.colours : std::clamp(row.colours + (f.tooEasy ? 1 : -1), kFewestColours, kMostColours);
    std::string how = fmt::format("{} colours", changed.colours);
    if (changed.colours == row.colours || !valid(changed)) {
      changed = scaledRow(set, row, factor);
      changed.moves = kMostMoves;
      how = fmt::format("its amounts scaled by {:.2f}", factor);
      if (changed.missions == row.missions && changed.mechanics == row.mechanics) return false;
      if (!valid(changed)) return false;
    }
    before[r.stage] = row;
    row.missions = changed.missions;
    row.mechanics = changed.mechanics;
    row.colours = changed.colours;
    log << fmt::format("stage {}: {} at every limit, {}\n", r.stage, f.tooEasy ? "too easy" : "too hard", how);
    return true;
  };
  std::vector<int> again;
  for (const StageRun& r : probe(options.only, 1)) {
    runs[r.stage] = r;
    fits[r.stage] = fitOf(r, set.rows[index(r.stage)], bandAt(r.stage));
    if (rescale(r, fits[r.stage])) again.push_back(r.stage);
  }
  for (int pass = 2; pass <= 4 && !again.empty(); ++pass) {
    std::vector<int> next;
    for (const StageRun& r : probe(again, pass)) {
      auto& row = set.rows[index(r.stage)];
      Fit f = fitOf(r, row, bandAt(r.stage));
      // Keep the change only when it brought the stage nearer its band.
      const Band band = bandAt(r.stage);
      auto off = [&](const Fit& x) {
        return x.inside ? 0.0 : std::min(std::abs(x.rate - band.low), std::abs(x.rate - band.high));
      };
      // A stage never won is worse than one outside its band: an overshoot to nothing goes back.
      const bool lostAll = f.scores.empty() && r.wins == 0 && runs[r.stage].wins > 0;
      if (off(f) <= off(fits[r.stage]) && !lostAll) {
        runs[r.stage] = r;
        fits[r.stage] = std::move(f);
        // The last pass measures only.
        if (pass < 4 && rescale(r, fits[r.stage])) next.push_back(r.stage);
      } else {
        row.missions = before[r.stage].missions;
        row.mechanics = before[r.stage].mechanics;
        row.colours = before[r.stage].colours;
        log << fmt::format("stage {}: the change was no better, kept as it was\n", r.stage);
      }
    }
    again = std::move(next);
  }
  int outside = 0;
  for (auto& [stage, f] : fits) {
    auto& row = set.rows[index(stage)];
    const StageRun& r = runs[stage];
    if (!f.inside) ++outside;
    log << fmt::format("stage {}{}: {} -> {} moves, {:.0f} % of {} tries{}{}\n", stage, row.hard ? " (hard)" : "",
                       row.moves, f.moves, f.rate * 100, r.tries, f.inside ? "" : " (outside its band)",
                       r.stuck ? fmt::format(", {} stuck: {}", r.stuck, r.stuckWhy) : "")
        << std::flush;
    row.moves = f.moves;
    row.stars = starScores(f.scores, row.stars, starAim(stage));
    // The rate at the new limit stands for the stage's run from here on.
    runs[stage].wins = static_cast<int>(f.scores.size());
    runs[stage].winningScores = f.scores;
  }
  for (std::size_t i = 0; i < set.rows.size(); ++i) set.stages[i] = stagegen::buildRow(set, set.rows[i]);
  return outside;
}

// Rewrites the rows of the stages played in the table as it stands now, so that the other rows keep any change
// made to them while the bot played.
void writeRows(const stagegen::StageSet& set, const CalibrateOptions& options, const std::map<int, StageRun>& played) {
  const fs::path file = options.content / "stages/stages.tsv";
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<stagegen::StageRow> rows = stagegen::readStageTable(text, file.generic_string());
  for (auto& row : rows)
    if (played.contains(row.stage)) {
      const auto& done = set.rows[static_cast<std::size_t>(row.stage - 1)];
      row.moves = done.moves;
      row.stars = done.stars;
      row.missions = done.missions;
      row.mechanics = done.mechanics;
      row.colours = done.colours;
    }
  const fs::path fresh = file.string() + ".new";
  std::ofstream(fresh) << stagegen::writeStageTable(rows);
  fs::rename(fresh, file);
}

}  // namespace

int limitNearest(const std::vector<int>& winningMoves, int tries, double aim) {
  auto rateAt = [&](int limit) {
    const auto won = std::count_if(winningMoves.begin(), winningMoves.end(), [&](int m) { return m <= limit; });
    return tries > 0 ? static_cast<double>(won) / tries : 0.0;
  };
  int best = kFewestMoves;
  for (int limit = kFewestMoves + 1; limit <= kMostMoves; ++limit) {
    const double d = std::abs(rateAt(limit) - aim), e = std::abs(rateAt(best) - aim);
    if (d < e - 1e-9 || (d < e + 1e-9 && rateAt(limit) < aim)) best = limit;
  }
  return best;
}

int calibrate(const CalibrateOptions& options, std::ostream& log) {
  stagegen::StageSet set = stagegen::loadStageSet(options.content);
  const fs::path overlay = fs::temp_directory_path() / fmt::format("playtest-calibrate-{}", ::getpid());
  std::map<int, StageRun> last;
  if (options.fit) {
    const int outside = fitStages(options, set, overlay, log, last);
    fs::remove_all(overlay);
    if (!options.plot.empty()) writePlot(last, set, options.plot);
    log << fmt::format("fitted {} stages, {} outside their band\n", last.size(), outside);
    if (options.write) writeRows(set, options, last);
    return outside == 0 ? 0 : 1;
  }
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
                        options.jobs,
                        options.only};
    log << fmt::format("round {}: stages {} to {}, {} tries each\n", round, options.from, options.to, options.tries)
        << std::flush;
    bool settled = true;
    for (const StageRun& r : runStages(run)) {
      last[r.stage] = r;
      auto& row = set.rows[static_cast<std::size_t>(r.stage - 1)];
      const Band band = stageBand(placeOf(set.rows, r.stage));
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
  int outside = 0, near = 0, wins = 0, threeStars = 0;
  for (auto& [stage, r] : last) {
    auto& row = set.rows[static_cast<std::size_t>(stage - 1)];
    const Band band = stageBand(placeOf(set.rows, stage));
    const double rate = r.tries ? static_cast<double>(r.wins) / r.tries : 0;
    if (rate < band.low || rate > band.high) ++outside;
    if (rate >= band.low - 0.10 && rate <= band.high + 0.10) ++near;
    wins += static_cast<int>(r.winningScores.size());
    threeStars += static_cast<int>(
        std::count_if(r.winningScores.begin(), r.winningScores.end(), [&](int s) { return s >= row.stars[2]; }));
    if (!measureOnly) row.stars = starScores(r.winningScores, row.stars, starAim(stage));
  }
  log << fmt::format("{} of {} stages within 10 points of their band\n", near, last.size());
  if (measureOnly) {
    const CurveTally t = tally(pointsOf(last, set));
    log << fmt::format("inside their band: {} of {} ordinary stages, {} of {} hard, {} of {} lesson stages\n",
                       t.ordinaryInside, t.ordinary, t.hardInside, t.hard, t.lessonInside, t.lesson);
    log << fmt::format("{} of {} wins earned three stars\n", threeStars, wins);
  }
  fs::remove_all(overlay);
  if (!options.plot.empty()) writePlot(last, set, options.plot);
  log << fmt::format("calibrated {} stages, {} outside their band\n", last.size(), outside);
  if (options.write && !measureOnly) writeRows(set, options, last);
  return outside == 0 ? 0 : 1;
}

}  // namespace playtest
