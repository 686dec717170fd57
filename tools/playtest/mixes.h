// Seeded games on random mixes of every obstacle, object, cover and floor. Each seed draws a stage of its own and
// a stock of items, start boosters and butler steps; the bot plays it out through real drags and taps, spends items
// from the HUD, sometimes moves again while the board still cascades and sometimes taps the ending away. Each game
// runs in a process of its own, so a game that hangs or crashes is reported with its seed and the others go on;
// `--from S --to S` plays that seed again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "level/map_data.h"
#include "playtest/autoplay.h"

namespace playtest {

// The stage number the mixes are played as (their level files shadow the package's).
inline constexpr int kMixStage = 150;

struct MixOptions {
  std::filesystem::path package;
  std::uint32_t from = 1;
  std::uint32_t to = 1;
  int jobs = 1;
};

struct MixResult {
  std::uint32_t seed = 0;
  TryResult game;
};

// The stage of `seed`: one area with random holes and fall direction, obstacles, covers, floors, statues, spawn
// odds and out-gates, and up to three missions from what stands on it.
dorvy::LevelSet mixStage(std::uint32_t seed);

// Writes `set` as the mix stage's level files under `overlay`; false when they cannot be written.
bool writeMixStage(const std::filesystem::path& overlay, const dorvy::LevelSet& set);

// Whether the game that has just ended was won: the mix stage holds a stored clear, which the board writes as soon
// as the win is certain. What the board shows afterwards cannot tell: a lost game clears the board, and an empty
// board meets every mission that counts what is left on it.
bool mixWon();

// Launches the game for mixes: level files from `overlay`, the lobby come in.
void launchForMixes(Session& s, const std::filesystem::path& overlay);
// One game of `seed` in the launched game, with its stage written under `overlay`; the game is left on its board.
TryResult playMix(Session& s, const std::filesystem::path& overlay, std::uint32_t seed);

// Every seed of the range, each in a process of its own, spread over `jobs` workers; results in seed order.
std::vector<MixResult> runMixes(const MixOptions& options);

}  // namespace playtest
