// playtest: runs the real game on the real package with no window, from a script of commands.
#include <stdlib.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/log.h"
#include "engine/render/gl_context.h"
#include "playtest/autoplay.h"
#include "playtest/bench.h"
#include "playtest/calibrate.h"
#include "playtest/demos.h"
#include "playtest/faults.h"
#include "playtest/lessons.h"
#include "playtest/mixes.h"
#include "playtest/monkey.h"
#include "playtest/script.h"
#include "playtest/session.h"
#include "playtest/stage_curve.h"
#include "playtest/stage_figures.h"

namespace {

namespace fs = std::filesystem;

// A single step that takes this long (wall time) is a game caught in a loop.
constexpr std::int64_t kStuckStepMs = 20000;

// Gives the package folder beside the one that holds the executable: /x/build/tools/playtest
// yields /x/build/package, whatever the working directory is. When the link cannot be read, the
// answer is relative to the working directory instead.
fs::path defaultPackage() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path("build/package") : exe.parent_path().parent_path() / "package";
}

// The steady clock does not jump when the system time is set. The watchdog subtracts a session's
// stepStartedMs() from this value, so both have to count on the same clock.
std::int64_t steadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Ends the process when a step never returns, saying where and with which seed.
class Watchdog {
 public:
  // The thread starts inside the constructor and reads the session straight away, so the session
  // must be built before the watchdog and outlive it.
  explicit Watchdog(const playtest::Session& session) : session_(session), thread_([this] { watch(); }) {}
  ~Watchdog() {
    // The flag goes up before the join; the other way round, the join would wait on a loop that
    // was never told to end. The thread notices the flag after its current sleep, so leaving the
    // scope can take about 200 ms.
    done_ = true;
    thread_.join();
  }

 private:
  // Polls five times a second from a thread of its own, because a game thread caught in a loop
  // cannot report itself. A stuck step is therefore noticed up to about 0.2 s after the limit has
  // passed.
  void watch() {
    while (!done_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      // Read once into a local, so the test for 0 and the subtraction see the same start even if
      // the step ends between them. A start of 0 counts as no step under way, which keeps idle
      // time out of the limit.
      std::int64_t started = session_.stepStartedMs();
      if (started != 0 && steadyMs() - started > kStuckStepMs) {
        std::fprintf(stderr, "playtest: stuck: step %llu did not finish in %lld s (seed %u)\n",
                     static_cast<unsigned long long>(session_.stepCount()), static_cast<long long>(kStuckStepMs / 1000),
                     session_.device.seed);
        // The message is flushed by hand because ::_exit runs no destructors or exit handlers. An
        // ordinary exit would run exit handlers while the game's thread is still inside its step.
        std::fflush(stderr);
        ::_exit(3);
      }
    }
  }
  const playtest::Session& session_;
  std::atomic<bool> done_{false};
  // Has to stay the last member: members are initialised in the order they are declared, and the
  // new thread reads session_ and done_ as soon as it runs.
  std::thread thread_;
};

// Returns the script's own result, or 2 when the script file cannot be opened. The session exists
// before the file is opened, so commands read from standard input and from a file meet the same
// fresh session.
int runScriptFile(const std::string& file, const fs::path& package, bool quiet) {
  if (quiet) engine::setLogSink([](std::string_view) {});
  // A missing package is reported but does not end the run; the script still goes ahead.
  if (!fs::is_directory(package)) std::fprintf(stderr, "playtest: no package at %s\n", package.c_str());
  playtest::Session session(package);
  // Declared after the session, so it is destroyed first and its thread is joined while the
  // session is still there.
  Watchdog watchdog(session);
  if (file == "-") return playtest::runScript(std::cin, "stdin", session, std::cout, std::cerr);
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "playtest: cannot read %s\n", file.c_str());
    return 2;
  }
  return playtest::runScript(in, file, session, std::cout, std::cerr);
}

}  // namespace

// An exception that escapes ends the program with its message, which is what a tool run wants.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  // Shots draw offscreen; no X server is needed.
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The shots' GL driver shuts down (its threads joined) after the last session, before the process ends.
  struct DriverRelease {
    // Has to be spelled out: declaring the copy constructor, even as deleted, takes away the
    // implicit default one.
    DriverRelease() = default;
    DriverRelease(const DriverRelease&) = delete;
    DriverRelease& operator=(const DriverRelease&) = delete;
    // Runs on whichever return main takes, including the early one inside CLI11_PARSE, but not
    // when the watchdog ends the process with ::_exit.
    ~DriverRelease() { engine::GlContext::releaseDriver(); }
  } driverRelease;

  CLI::App cli{"Drives the game headless from scripts of commands."};
  // Exactly one command must be given, so a bare call is refused by the parser before the dispatch
  // below.
  cli.require_subcommand(1);
  // The tool's own options may stand before or after the command: `playtest script -q FILE` is
  // `playtest -q script FILE`. Subcommands made after this take it over from here.
  cli.fallthrough();
  // The options bind to these variables by reference and fill them during the parse, so each has
  // to stay in main's scope until then and hold its default before capture_default_str() copies it
  // into the help.
  std::string package = defaultPackage().string();
  bool quiet = false;
  cli.add_option("--package", package, "The game package")->capture_default_str();
  cli.add_flag("-q,--quiet", quiet, "Keep the game's log off standard error");

  std::string file;
  CLI::App* script = cli.add_subcommand("script", "Run a script of commands, one a line ('-' for standard input)");
  script->add_option("FILE", file, "The script")->required();

  // The bot on many stages, several tries each, in worker processes.
  playtest::StageRunOptions stages;
  // hardware_concurrency() may answer 0 when the number of cores is unknown; the max turns that
  // into one worker.
  stages.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  CLI::App* stagesCommand =
      cli.add_subcommand("stages", "Let the bot play stages with no items, boosters or continues (CSV on stdout)");
  stagesCommand->add_option("--from", stages.from, "First stage")->required();
  stagesCommand->add_option("--to", stages.to, "Last stage")->required();
  stagesCommand->add_option("--tries", stages.tries, "Tries a stage")->capture_default_str();
  stagesCommand->add_flag("--until-won", stages.untilWon, "Stop a stage's tries at its first win");
  stagesCommand->add_option("--seed", stages.seed, "First seed")->capture_default_str();
  stagesCommand->add_option("--jobs", stages.jobs, "Worker processes (one a core by default)")->capture_default_str();
  stagesCommand->add_option("--overlay", stages.overlay, "Level files that shadow the package's");
  // The delimiter splits one argument into several values: 1,5,9 arrives as three stages.
  stagesCommand->add_option("--only", stages.only, "Only these stages of the range (1,5,9)")->delimiter(',');
  bool stuckOnly = false;
  stagesCommand->add_flag("--stuck-only", stuckOnly, "Fail only on stuck tries, not on stages never won");
  // 0 leaves the check for holes out altogether, since the branch that uses this asks for a value
  // above 0.
  int drainedAt = 0;
  stagesCommand->add_option("--fail-holes", drainedAt, "Also fail on a stage whose holes reach this many (0: never)")
      ->capture_default_str();

  playtest::CalibrateOptions calibration;
  // Set before the option is added, so the help shows it as the default. It is relative to the
  // working directory, unlike the package's default, which is found from the executable.
  calibration.content = "content";
  CLI::App* calibrateCommand =
      cli.add_subcommand("calibrate", "Fit the move limits and star scores of the stage table to the bot's win rates");
  calibrateCommand->add_option("--content", calibration.content, "The content folder")->capture_default_str();
  calibrateCommand->add_option("--from", calibration.from, "First stage")->required();
  calibrateCommand->add_option("--to", calibration.to, "Last stage")->required();
  calibrateCommand->add_option("--tries", calibration.tries, "Tries a stage and round")->capture_default_str();
  calibrateCommand->add_option("--rounds", calibration.rounds, "Rounds of corrections (0: only measure)")
      ->capture_default_str();
  calibrateCommand->add_option("--seed", calibration.seed, "First seed")->capture_default_str();
  calibrateCommand->add_option("--jobs", calibration.jobs, "Worker processes")->capture_default_str();
  calibrateCommand->add_option("--plot", calibration.plot, "An SVG of the win rates");
  calibrateCommand->add_flag("--fit", calibration.fit,
                             "One pass at the longest limit; each limit from the moves the wins took");
  calibrateCommand->add_option("--only", calibration.only, "Only these stages of the range (1,5,9)")->delimiter(',');
  calibrateCommand->add_flag("--write", calibration.write, "Rewrite the stage table");

  std::string curveCsv, curveOut, curveContent = "content", curveTitle = "Win rate by stage";
  CLI::App* curveCommand = cli.add_subcommand(
      "curve",
      "Draw the win rate of each stage of a `stages` CSV against its band (an SVG such as docs/stage_curve.svg)");
  curveCommand->add_option("--csv", curveCsv, "The CSV of a stages run ('-' for standard input)")->required();
  curveCommand->add_option("--out", curveOut, "The SVG to write")->required();
  curveCommand->add_option("--content", curveContent, "The content folder (its stage table gives the bands)")
      ->capture_default_str();
  curveCommand->add_option("--title", curveTitle, "The title over the plot")->capture_default_str();

  playtest::MonkeyOptions monkey;
  CLI::App* monkeyCommand = cli.add_subcommand(
      "monkey", "Random input for some game minutes a seed; then a calm player must reach the lobby and play");
  monkeyCommand->add_option("--from", monkey.from, "First seed")->required();
  monkeyCommand->add_option("--to", monkey.to, "Last seed")->required();
  monkeyCommand->add_option("--minutes", monkey.minutes, "Game minutes a seed")->capture_default_str();
  monkeyCommand->add_option("--jobs", monkey.jobs, "Worker processes")->capture_default_str();

  playtest::BenchOptions benchOptions;
  // Kept as text here and split into width and height only after the parse, where a bad size gets
  // its own message.
  std::string benchSize = "720x1280";
  CLI::App* benchCommand = cli.add_subcommand(
      "bench", "Frame, step, draw-call, memory and headless figures of a colour-bomb pair going off (one JSON line)");
  benchCommand->add_option("--overlay", benchOptions.overlay, "The test stages (default: fixtures beside the package)");
  benchCommand->add_option("--stage", benchOptions.stage, "The test stage with the colour-bomb pair")
      ->capture_default_str();
  benchCommand->add_option("--size", benchSize, "Screen pixels, WxH")->capture_default_str();
  benchCommand->add_option("--stages", benchOptions.stages, "Also start this many stages in a row (memory, nodes)")
      ->capture_default_str();

  playtest::FaultOptions faults;
  CLI::App* faultsCommand = cli.add_subcommand(
      "faults", "Start the game with one stored value or package file broken a case; it must still be playable");
  // The two flags narrow the run only when one stands alone; together they mean the same as
  // neither. The dispatch below works that out.
  bool onlyValues = false, onlyFiles = false;
  faultsCommand->add_flag("--values", onlyValues, "Only the stored values");
  faultsCommand->add_flag("--files", onlyFiles, "Only the package files");
  faultsCommand->add_option("--every", faults.every, "Only every n-th case of each kind")->capture_default_str();
  faultsCommand->add_option("--jobs", faults.jobs, "Worker processes")->capture_default_str();
  faultsCommand->add_option("--only", faults.only, "Only the cases whose description holds this");
  faultsCommand->add_flag("-v,--verbose", faults.verbose, "Every case with the game's log");

  playtest::MixOptions mixes;
  CLI::App* mixesCommand = cli.add_subcommand(
      "mixes", "Seeded games on random mixes of every obstacle, with items, boosters and moves during cascades");
  mixesCommand->add_option("--from", mixes.from, "First seed")->required();
  mixesCommand->add_option("--to", mixes.to, "Last seed")->required();
  mixesCommand->add_option("--jobs", mixes.jobs, "Worker processes")->capture_default_str();

  playtest::LessonOptions lessons;
  lessons.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  CLI::App* lessonsCommand =
      cli.add_subcommand("lessons", "Play every stage lesson of a range by touch and by the back key (CSV on stdout)");
  lessonsCommand->add_option("--from", lessons.from, "First stage")->capture_default_str();
  lessonsCommand->add_option("--to", lessons.to, "Last stage")->capture_default_str();
  lessonsCommand->add_option("--jobs", lessons.jobs, "Worker processes")->capture_default_str();
  lessonsCommand->add_option("--shots", lessons.shots, "A folder for a picture of each lesson's first step");
  lessonsCommand
      ->add_option("--own-tries", lessons.ownTries,
                   "Seeds each lesson that acts on the board is played out on (a quarter for the others)")
      ->capture_default_str();

  playtest::DemoOptions demos;
  CLI::App* demosCommand = cli.add_subcommand(
      "demos", "Loop the block tutorial's demonstrations on a real demonstration board (CSV on stdout)");
  demosCommand->add_option("--topic", demos.topic, "Only this topic, by its script's name");
  demosCommand->add_option("--loops", demos.loops, "Loops a topic")->capture_default_str();
  demosCommand->add_option("--shots", demos.shots, "A folder for frames of each topic's first loop");
  demosCommand->add_option("--shot-every", demos.shotEvery, "Seconds between those frames (0: four fixed ones)");
  demosCommand->add_option("--sheet", demos.sheet, "A contact sheet of the topics' panels (PNG)");
  demosCommand->add_option("--animation", demos.animation, "An animated PNG of the first loop of some topics");
  demosCommand->add_option("--animate", demos.animate, "The topics of the animation")->delimiter(',');

  // On a parse error or a request for help this macro returns from main with CLI11's exit code.
  // Past it, one command has been parsed, and the branches below look for which.
  CLI11_PARSE(cli, argc, argv);
  if (demosCommand->parsed()) {
    // Copied only now, after the parse; copied earlier, it would be the default path even when
    // --package was given.
    demos.package = package;
    // The log is silenced here whether or not -q was given, which keeps the failure lines on
    // standard error easy to find.
    engine::setLogSink([](std::string_view) {});
    if (!demos.shots.empty()) fs::create_directories(demos.shots);
    const auto runs = playtest::runDemos(demos);
    playtest::writeDemosCsv(runs, std::cout);
    int failed = 0;
    for (const auto& r : runs) {
      // The comma joins the message and the count into one statement, so both fall under the if
      // without braces. Splitting them would count the runs that passed as well.
      if (!r.ok())
        std::fprintf(stderr, "playtest: the demonstration of %s fails: %s\n", r.topic.c_str(),
                     r.why.empty() ? "its effect was not seen" : r.why.c_str()),
            ++failed;
    }
    return failed ? 1 : 0;
  }
  if (lessonsCommand->parsed()) {
    lessons.package = package;
    engine::setLogSink([](std::string_view) {});
    if (!lessons.shots.empty()) fs::create_directories(lessons.shots);
    const auto runs = playtest::runLessons(lessons);
    playtest::writeLessonsCsv(runs, std::cout);
    int failed = 0;
    for (const auto& r : runs) {
      // Names just the stage; what went wrong stands in the touch, back and own columns of the CSV
      // already written.
      if (!r.ok()) std::fprintf(stderr, "playtest: the lesson of stage %d fails\n", r.stage), ++failed;
    }
    if (runs.empty()) std::fprintf(stderr, "playtest: no lesson from stage %d to %d\n", lessons.from, lessons.to);
    // A range without a lesson fails too, so a mistyped range does not pass as a good run. The
    // condition reads as (failed or empty) ? 1 : 0.
    return failed || runs.empty() ? 1 : 0;
  }
  if (faultsCommand->parsed()) {
    engine::setLogSink([](std::string_view) {});
    faults.package = package;
    // With no flag both lines come out true, and so they do with both flags. With --values alone,
    // values is true and files is !true || false, so false; --files alone gives the reverse.
    faults.values = !onlyFiles || onlyValues;
    faults.files = !onlyValues || onlyFiles;
    return playtest::runFaults(faults, std::cout) ? 1 : 0;
  }
  if (benchCommand->parsed()) {
    engine::setLogSink([](std::string_view) {});
    benchOptions.package = package;
    // sscanf counts the fields it converted, so "720x" gives 1 and is refused. The size tests come
    // after that one because the dimensions have been read only when it gave 2.
    if (std::sscanf(benchSize.c_str(), "%dx%d", &benchOptions.width, &benchOptions.height) != 2 ||
        benchOptions.width < 16 || benchOptions.height < 16) {
      std::fprintf(stderr, "playtest: the size is WxH, at least 16x16\n");
      return 2;
    }
    // A package at build/package leads to build/fixtures. This waits until after the parse because
    // it follows whatever --package named.
    if (benchOptions.overlay.empty()) benchOptions.overlay = fs::path(package).parent_path() / "fixtures";
    return playtest::bench(benchOptions, std::cout, std::cerr);
  }
  if (script->parsed()) return runScriptFile(file, package, quiet);
  if (curveCommand->parsed()) return playtest::drawCurve(curveCsv, curveContent, curveOut, curveTitle, std::cerr);
  // Both commands run with the log off. Script and curve have been dispatched above, so a script
  // keeps its log unless -q was given.
  if (stagesCommand->parsed() || calibrateCommand->parsed()) engine::setLogSink([](std::string_view) {});
  if (stagesCommand->parsed()) {
    stages.package = package;
    const auto runs = playtest::runStages(stages);
    playtest::writeStagesCsv(runs, std::cout);
    int failed = 0;
    for (const auto& r : runs) {
      // A stage both never won and stuck adds two to the count and prints two lines; the exit code
      // just tells zero from more. With --stuck-only the first of these is left out.
      if (r.wins == 0 && !stuckOnly)
        std::fprintf(stderr, "playtest: stage %d was never won in %d tries\n", r.stage, r.tries), ++failed;
      if (r.stuck) std::fprintf(stderr, "playtest: stage %d stuck: %s\n", r.stage, r.stuckWhy.c_str()), ++failed;
    }
    // The limit is the first number that fails, so the message allows one less: --fail-holes 5
    // prints "4 allowed".
    if (drainedAt > 0)
      for (const auto& [stage, holes] : playtest::drainedStages(runs, drainedAt))
        std::fprintf(stderr, "playtest: stage %d drains: %s field cells left empty at rest (holes), %d allowed\n",
                     stage, playtest::medianText(holes).c_str(), drainedAt - 1),
            ++failed;
    return failed ? 1 : 0;
  }
  if (monkeyCommand->parsed()) {
    monkey.package = package;
    engine::setLogSink([](std::string_view) {});
    int failed = 0, actions = 0;
    for (const auto& r : playtest::runMonkey(monkey)) {
      actions += r.actions;
      if (r.failed) std::fprintf(stderr, "playtest: monkey seed %u: %s\n", r.seed, r.why.c_str()), ++failed;
    }
    // The summary is printed with no failures as well, so a quiet run still shows which seeds it
    // covered and how many inputs it made.
    std::printf("monkey: seeds %u to %u, %g game minutes each, %d random inputs, %d failed\n", monkey.from, monkey.to,
                monkey.minutes, actions, failed);
    return failed ? 1 : 0;
  }
  if (mixesCommand->parsed()) {
    mixes.package = package;
    engine::setLogSink([](std::string_view) {});
    int won = 0, failed = 0, games = 0;
    for (const auto& r : playtest::runMixes(mixes)) {
      ++games;
      won += r.game.won ? 1 : 0;
      if (r.game.stuck) std::fprintf(stderr, "playtest: mix seed %u: %s\n", r.seed, r.game.why.c_str()), ++failed;
    }
    // The lost games are what remains: 50 games with 20 won and 3 stuck make 27 lost. This relies
    // on a stuck game not being marked as won, or it would be subtracted twice.
    std::printf("mixes: seeds %u to %u, %d games, %d won, %d lost, %d stuck or crashed\n", mixes.from, mixes.to, games,
                won, games - won - failed, failed);
    // The number of results is checked as well as the failures: seeds 10 to 15 must bring 6 games.
    // A worker that ended early leaves fewer lines and no failure of its own, and only this test
    // would show it.
    return failed || games != static_cast<int>(mixes.to - mixes.from + 1) ? 1 : 0;
  }
  if (calibrateCommand->parsed()) {
    calibration.package = package;
    return playtest::calibrate(calibration, std::cerr);
  }
  // Reached only if a command was parsed that has no branch above, such as one newly added without
  // its dispatch.
  return 2;
}
