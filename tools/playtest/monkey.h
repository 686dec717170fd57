// The monkey: random taps, double taps, drags, back keys, midnights, late host answers, trips to the background and
// relaunches, for some minutes of game time a seed. Afterwards a calm player must still reach the lobby and start a
// stage, and no stock (coins, items, hearts...) may be below zero. Each seed runs in a process of its own, so that
// a crash costs that seed only and is reported with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "playtest/session.h"

namespace playtest {

struct MonkeyOptions {
  std::filesystem::path package;
  std::uint32_t from = 1;
  std::uint32_t to = 1;
  double minutes = 10;  // game minutes a seed
  int jobs = 1;
};

struct MonkeyRun {
  std::uint32_t seed = 0;
  bool failed = false;
  std::string why;  // what failed: a crash, a dead screen, a negative stock...
  int actions = 0;  // random inputs made
};

// The stocks of the running game that are below zero, as "name value" ("" when there are none).
std::string negativeStocks();
// The calm player: closes what is open, plays a running stage out, and comes back to the lobby; then starts the
// next stage with the lobby's buttons. Throws CommandError when either cannot be done.
void calmPlayer(Session& s);
// One seed in this process: launch, the random inputs, then the calm player and the stock check.
MonkeyRun monkeyOneSeed(const MonkeyOptions& options, std::uint32_t seed);
// Every seed of the range, each in a child process, at most `jobs` at a time; results in seed order.
std::vector<MonkeyRun> runMonkey(const MonkeyOptions& options);

}  // namespace playtest
