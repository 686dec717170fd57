#include "playtest/autoplay.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <sstream>

#include "app/game_manager.h"
#include "board/play_turn_flow.h"
#include "board/puzzle_play.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "level/map_parser.h"
#include "playtest/board_commands.h"
#include "playtest/bot.h"
#include "playtest/child_runs.h"
#include "playtest/stage_figures.h"

namespace playtest {
namespace {

constexpr double kStepSeconds = 1.0 / 60.0;
// A try ends as stuck when nothing is taken and nothing ends for this long (game seconds).
constexpr double kStuckSeconds = 60;
// Far more moves than any stage allows: a bot still moving then is caught in a loop.
constexpr int kMoveLimit = 400;

double gameSeconds(const Session& s) { return static_cast<double>(s.stepCount()) * kStepSeconds; }

const dorvy::MapDataLight* missionRecord() {
  const dorvy::CMapParser* parser = dorvy::CMapParser::_sm_SharedMapParser;
  return parser && parser->stage.mission ? &*parser->stage.mission : nullptr;
}

bool sameMove(const BotMove& a, const BotMove& b) { return a.kind == b.kind && a.from == b.from && a.to == b.to; }

// What a move can change on the board: the kinds, specials, covers and floors it holds, wherever they stand
// (a swap that only exchanged two blocks changed nothing).
std::vector<int> snapshot(const dorvy::BoardState& s) {
  std::vector<int> out;
  dorvy::forEachCell([&](dorvy::Cell c) {
    const auto& b = s.cells[c];
    out.push_back(b.kind * 10000 + b.special * 100 + b.cover * 10 + s.ice[c].type);
  });
  std::sort(out.begin(), out.end());
  return out;
}

// The hard marks of the stage summary the game reads.
std::map<int, bool> hardMarks(const StageRunOptions& options) {
  std::map<int, bool> marks;
  for (const auto& dir : {options.overlay, options.package}) {
    if (dir.empty()) continue;
    std::ifstream in(dir / "map/AllMap_MoveInfo.csv");
    if (!in) continue;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
      int stage = 0, clear = 0, hard = 0;
      if (std::sscanf(line.c_str(), "%d,%d,%d", &stage, &clear, &hard) == 3) marks[stage] = hard != 0;
    }
    break;
  }
  return marks;
}

std::string encode(const StageRun& r) {
  std::string out = fmt::format("{} {} {} {} {}", r.stage, r.tries, r.wins, r.stuck, r.winningScores.size());
  for (std::size_t i = 0; i < r.winningScores.size(); ++i)
    out += fmt::format(" {} {} {} {}", r.winningScores[i], r.winningMoves[i], r.goalScores[i], r.winningStars[i]);
  out += fmt::format(" {}", r.holes.size());
  for (int h : r.holes) out += fmt::format(" {}", h);
  std::string why = r.stuckWhy;
  std::replace(why.begin(), why.end(), '\n', ' ');
  return out + " " + why;
}

StageRun decode(const std::string& line) {
  std::istringstream in(line);
  StageRun r;
  std::size_t scores = 0;
  in >> r.stage >> r.tries >> r.wins >> r.stuck >> scores;
  r.winningScores.resize(scores);
  r.winningMoves.resize(scores);
  r.goalScores.resize(scores);
  r.winningStars.resize(scores);
  for (std::size_t i = 0; i < scores; ++i)
    in >> r.winningScores[i] >> r.winningMoves[i] >> r.goalScores[i] >> r.winningStars[i];
  std::size_t tries = 0;
  in >> tries;
  r.holes.resize(tries);
  for (int& h : r.holes) in >> h;
  std::getline(in >> std::ws, r.stuckWhy);
  return r;
}

// Plays the stage in a fresh start of `launched` (the lobby of a game that has just launched) with its own seed.
TryResult playFromLobby(Session& launched, int stage, std::uint32_t seed) {
  launched.device.seed = seed;
  engine::Random::seedAll(seed);
  try {
    startStage(launched, stage);
    if (lessonShowing(launched)) dismissLessons(launched);
  } catch (const CommandError& e) {
    TryResult r;
    r.stuck = true;
    r.why = e.what();
    return r;
  }
  return autoplay(launched, seed);
}

}  // namespace

TryResult inOwnProcess(const std::function<TryResult()>& play) {
  int fds[2];
  if (::pipe(fds) != 0) return play();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    TryResult r;
    try {
      r = play();
    } catch (const std::exception& e) {
      r.stuck = true;
      r.why = std::string("the game threw: ") + e.what();
    }
    std::replace(r.why.begin(), r.why.end(), '\n', ' ');
    const std::string line = fmt::format("{} {} {} {} {} {} {} {}\n", r.won ? 1 : 0, r.stuck ? 1 : 0, r.moves, r.score,
                                         r.goalScore, r.stars, r.holes, r.why);
    writeAll(fds[1], line);
    ::_exit(0);
  }
  ::close(fds[1]);
  const std::string text = readAll(fds[0]);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  TryResult r;
  std::istringstream in(text);
  int won = 0, stuck = 0;
  if (in >> won >> stuck >> r.moves >> r.score >> r.goalScore >> r.stars >> r.holes) {
    r.won = won != 0;
    r.stuck = stuck != 0;
    std::getline(in >> std::ws, r.why);
  } else {
    r.stuck = true;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
      r.why = "the game ran out of wall time (a step that never ends)";
    else
      r.why =
          WIFSIGNALED(status) ? fmt::format("the game crashed (signal {})", WTERMSIG(status)) : "the game ended early";
  }
  return r;
}

namespace {

// A try in a child process of its own. Launching the game takes most of a short try's time, so the child starts
// from the parent's launched game when there is one.
TryResult isolatedTry(const StageRunOptions& options, Session* launched, int stage, std::uint32_t seed) {
  return inOwnProcess(
      [&] { return launched ? playFromLobby(*launched, stage, seed) : playOneTry(options, stage, seed); });
}

StageRun runOneStage(const StageRunOptions& options, int stage) {
  StageRun run;
  run.stage = stage;
  // One launch for all the stage's tries; each try forks from it.
  std::unique_ptr<Session> launched;
  try {
    launched = std::make_unique<Session>(options.package);
    if (!options.overlay.empty()) launched->setOverlay(options.overlay);
    launched->store([](engine::Settings& st) { st.setText("UserData", "33333"); });
    launched->device.seed = options.seed * 1000003u + static_cast<std::uint32_t>(stage) * 7919u;
    launched->launch();
  } catch (const std::exception&) {
    launched.reset();  // each try then launches on its own and reports what failed
  }
  for (int t = 0; t < options.tries; ++t) {
    const std::uint32_t seed =
        options.seed * 1000003u + static_cast<std::uint32_t>(stage) * 7919u + static_cast<std::uint32_t>(t);
    TryResult r = isolatedTry(options, launched.get(), stage, seed);
    ++run.tries;
    run.holes.push_back(r.holes);
    if (r.won) {
      ++run.wins;
      run.winningScores.push_back(r.score);
      run.winningMoves.push_back(r.moves);
      run.goalScores.push_back(r.goalScore);
      run.winningStars.push_back(r.stars);
    }
    if (r.stuck) {
      ++run.stuck;
      if (run.stuckWhy.empty()) run.stuckWhy = fmt::format("seed {}: {}", seed, r.why);
    }
    if (options.untilWon && r.won) break;
  }
  return run;
}

}  // namespace

std::string whatHoldsTheBoard(Session& s) {
  const dorvy::PuzzlePlay& b = board(s);
  const dorvy::GameManager* g = dorvy::GameManager::_sm_SharedGameManager;
  const engine::Node* layer = b.childByTag(dorvy::PuzzlePlay::kBlockLayerTag);
  std::string out = fmt::format(
      "(moves left {}, playing {}, moving {}, actions {}/{}, busy {}/{}, offer {}, missions met {}, "
      "tick lock {}, item busy {}, effects {}, missiles {}, block layer actions {})",
      b.getMoveCount(), b.state().isPlaying, b.getMoving(), b.Is_Actions(), b.runningActionCount(),
      g && g->IsBoardActionBusy, g && g->IsTurnActionBusy, b.continueOffered(), b.is_EndGame_Check(),
      b.state().tickLock, b.state().itemBusy, b.host().flow.effectsRunning(), b.state().missiles.size(),
      layer ? layer->runningActionCount() : 0);
  dorvy::forEachCell([&](dorvy::Cell c) {
    if (b.state().moveLock[c]) out += fmt::format(" locked {},{}", c.x, c.y);
    if (b.state().fall[c].moving) out += fmt::format(" falling {},{}", c.x, c.y);
  });
  return out;
}

TryResult autoplay(Session& s, std::uint32_t seed, int moves) {
  TryResult result;
  std::mt19937 noise(seed);
  std::vector<BotMove> refused;  // moves the board did not take since the last one it took
  double lastProgress = gameSeconds(s);
  // The score when the missions are met: the ending turns the moves left into specials only after it.
  struct GoalHook {
    dorvy::PuzzlePlay& board;
    std::function<void()> before;
    ~GoalHook() { board.turnFlow().setBonusWatch(before); }
  } goalHook{board(s), board(s).turnFlow().bonusWatch()};
  goalHook.board.turnFlow().setBonusWatch([&] {
    result.goalScore = goalHook.board.getScore();
    if (goalHook.before) goalHook.before();
  });
  auto stuck = [&](const std::string& why) {
    result.stuck = true;
    result.why = why + " " + whatHoldsTheBoard(s);
    result.score = board(s).getScore();
    return result;
  };
  while (true) {
    try {
      settle(s);
    } catch (const CommandError& e) {
      return stuck(e.what());
    }
    dorvy::PuzzlePlay& b = board(s);
    if (!b.state().isPlaying || b.continueOffered() || (moves > 0 && result.moves >= moves)) {
      // A lost attempt clears the board, and an empty board meets every mission that counts what is left on it.
      result.won = !b.continueOffered() && !b.attemptLost() && !b.state().isPlaying && b.is_EndGame_Check();
      result.score = b.getScore();
      result.stars = result.won ? starsOf(result.score, missionRecord()) : 0;
      if (result.goalScore == 0) result.goalScore = result.score;
      return result;
    }
    // At rest between moves: a cell that nothing refilled is a hole in the field.
    result.holes = std::max(result.holes, emptyFieldCells(b.state()));
    if (gameSeconds(s) - lastProgress > kStuckSeconds)
      return stuck(fmt::format("the board took no move and did not end in {} s", kStuckSeconds));
    if (result.moves >= kMoveLimit) return stuck(fmt::format("still playing after {} moves", kMoveLimit));
    std::vector<BotMove> choices = botMoves(b.state(), b.counters(), missionRecord());
    std::erase_if(choices, [&](const BotMove& m) {
      return std::any_of(refused.begin(), refused.end(), [&](const BotMove& r) { return sameMove(m, r); });
    });
    const BotMove move = pickBotMove(choices, static_cast<std::uint32_t>(noise()));
    if (move.kind == BotMove::Kind::None) {
      // Nothing to do: the board reshuffles on its own, or the try is stuck.
      s.wait(1);
      continue;
    }
    const int madeBefore = b.getUserMoveCount();
    const int scoreBefore = b.getScore();
    const std::vector<int> cellsBefore = snapshot(b.state());
    try {
      if (move.kind == BotMove::Kind::Swap)
        swapCells(s, move.from.x, move.from.y, move.to.x, move.to.y);
      else
        tapCell(s, move.from.x, move.from.y);
    } catch (const CommandError& e) {
      return stuck(e.what());
    }
    dorvy::PuzzlePlay& after = board(s);
    const bool changed = after.getScore() != scoreBefore || snapshot(after.state()) != cellsBefore;
    if (after.getUserMoveCount() != madeBefore) ++result.moves;
    if (changed || !after.state().isPlaying) {
      refused.clear();
      lastProgress = gameSeconds(s);
    } else {
      // Not taken, or taken to no effect: a player tries something else.
      refused.push_back(move);
    }
  }
}

TryResult playOneTry(const StageRunOptions& options, int stage, std::uint32_t seed) {
  Session s(options.package);
  if (!options.overlay.empty()) s.setOverlay(options.overlay);
  s.device.seed = seed;
  // The bot plays as a player past the first lessons (stages 1 to 5 cleared); a stage's guide it closes.
  s.store([](engine::Settings& st) { st.setText("UserData", "33333"); });
  try {
    s.launch();
    startStage(s, stage);
    if (lessonShowing(s)) dismissLessons(s);
  } catch (const CommandError& e) {
    TryResult r;
    r.stuck = true;
    r.why = e.what();
    return r;
  }
  return autoplay(s, seed);
}

std::vector<StageRun> runStages(const StageRunOptions& options) {
  std::vector<int> stages;
  for (int n = options.from; n <= options.to; ++n)
    if (options.only.empty() || std::find(options.only.begin(), options.only.end(), n) != options.only.end())
      stages.push_back(n);
  if (stages.empty()) return {};
  std::vector<StageRun> runs;
  const int jobs = std::max(1, std::min(options.jobs, static_cast<int>(stages.size())));
  if (jobs == 1) {
    for (int n : stages) runs.push_back(runOneStage(options, n));
  } else {
    // Each worker is a process of its own (the game keeps single instances) and writes a line a stage.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / fmt::format("playtest-stages-{}", ::getpid());
    std::filesystem::create_directories(dir);
    std::vector<pid_t> workers;
    for (int k = 0; k < jobs; ++k) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        engine::setLogSink([](std::string_view) {});
        std::ofstream out(dir / fmt::format("{}.txt", k));
        for (std::size_t i = static_cast<std::size_t>(k); i < stages.size(); i += static_cast<std::size_t>(jobs))
          out << encode(runOneStage(options, stages[i])) << "\n" << std::flush;
        ::_exit(0);
      }
      workers.push_back(pid);
    }
    for (pid_t pid : workers) ::waitpid(pid, nullptr, 0);
    for (int k = 0; k < jobs; ++k) {
      std::ifstream in(dir / fmt::format("{}.txt", k));
      std::string line;
      while (std::getline(in, line))
        if (!line.empty()) runs.push_back(decode(line));
    }
    std::filesystem::remove_all(dir);
    std::sort(runs.begin(), runs.end(), [](const StageRun& a, const StageRun& b) { return a.stage < b.stage; });
  }
  const auto marks = hardMarks(options);
  for (auto& r : runs) {
    auto it = marks.find(r.stage);
    r.hard = it != marks.end() && it->second;
  }
  return runs;
}

}  // namespace playtest
