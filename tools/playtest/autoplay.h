// The bot at the real board: `autoplay` lets it play the stage out through real drags and taps, and `stages`
// plays a range of stages that way, several tries each, in worker processes, and reports a CSV line a stage.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "playtest/session.h"

namespace playtest {

struct TryResult {
  bool won = false;
  bool stuck = false;
  int moves = 0;      // moves the bot made
  int score = 0;      // the score when play ended
  int goalScore = 0;  // the score when the missions were met, before the moves left turned into specials
  int stars = 0;      // the stars of a win's final score (0 for a loss)
  int holes = 0;      // the most field cells left empty with the board at rest between moves
  std::string why;    // what was stuck, when it was
};

// What holds the running board, for a stuck report: its flags, locks and falling cells.
std::string whatHoldsTheBoard(Session& s);

// Plays the running stage out, or only until the bot has made `moves` moves (when above 0) and the board has come
// to rest. A try is stuck when the board neither takes a move nor ends within 60 game seconds; it then ends with
// stuck set (the session can still be used to look at the board).
TryResult autoplay(Session& s, std::uint32_t seed, int moves = 0);

struct StageRunOptions {
  std::filesystem::path package;
  std::filesystem::path overlay;  // level files that shadow the package's (calibration)
  int from = 1;
  int to = 1;
  int tries = 1;
  bool untilWon = false;
  std::uint32_t seed = 1;
  int jobs = 1;
  std::vector<int> only;  // when not empty, only these stages of the range
};

struct StageRun {
  int stage = 0;
  bool hard = false;
  int tries = 0;
  int wins = 0;
  int stuck = 0;
  std::vector<int> winningScores;
  // For each win, in the same order: the moves it took and the score when the missions were met.
  std::vector<int> winningMoves;
  std::vector<int> goalScores;
  std::vector<int> winningStars;
  // For each try: the most field cells left empty with the board at rest between moves.
  std::vector<int> holes;
  std::string stuckWhy;
};

// A try in a child process of its own, so that a game that throws or crashes costs that try only (it comes back
// stuck, saying so).
TryResult inOwnProcess(const std::function<TryResult()>& play);
// One try of one stage in a fresh game: launch, start the stage, let the bot play.
TryResult playOneTry(const StageRunOptions& options, int stage, std::uint32_t seed);
// The tries of every stage in the range, spread over `jobs` worker processes; results in stage order.
std::vector<StageRun> runStages(const StageRunOptions& options);

}  // namespace playtest
