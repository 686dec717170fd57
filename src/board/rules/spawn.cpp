/*
 * Turns random draws into block codes for a spawn point. Nothing is kept between calls: the caller
 * supplies the retry count and the percentages, and the roll functions take the code chosen so far
 * and return it or its replacement. Several paths return without drawing, so changing a guard also
 * shifts the random sequence for later draws.
 */
#include "board/rules/spawn.h"

#include <algorithm>

#include "board/board_types.h"

namespace dorvy::rules {

// Five colours at 4 retries favour 4 % 5 + 1 = 5 with weight 15 against 11 for the others; at 7
// retries the clamp holds the others at 9.
int spawnColourWeight(int colour, int colourCount, int retries) {
  if (colourCount < 1) return 0;
  if (retries < 3) return 1;
  const int cap = colourCount >= 6 ? 24 : 18;
  const int favoured = retries % colourCount + 1;
  const int w = colour == favoured ? 13 + (retries - 2) : 13 - (retries - 2);
  return std::clamp(w, 9, cap);
}

int drawSpawnColour(engine::Random& random, int colourCount, int retries) {
  if (colourCount < 1) return BLOCK_COLOR_1;
  if (retries < 3) return random.uniform(1, colourCount);
  int total = 0;
  for (int c = 1; c <= colourCount; ++c) total += spawnColourWeight(c, colourCount, retries);
  const int v = random.uniform(1, total);
  int running = 0;
  for (int c = 1; c <= colourCount; ++c) {
    running += spawnColourWeight(c, colourCount, retries);
    if (running >= v) return c;
  }
  return colourCount;
}

int drawFromOdds(engine::Random& random, const std::map<int, int>& odds) {
  bool any = false;
  for (const auto& [code, weight] : odds) any = any || (code > 0 && weight > 0);
  if (!any) return 0;
  // Weights are shares of a fixed 100, not of their sum: weights of 30 and 20 leave draws 50..99
  // with no pick.
  const int draw = random.uniform(0, 99);
  int running = 0;
  for (const auto& [code, weight] : odds) {
    if (code <= 0 || weight <= 0) continue;
    running += weight;
    if (running > draw) return code;
  }
  return 0;
}

int rollBalloonOrCoin(engine::Random& random, int colour, int balloonPercent, int coinPercent) {
  const int both = balloonPercent + coinPercent;
  // A sum past 100 switches both off: 60 and 50 give the plain colour, without a draw.
  if (both < 1 || both > 100) return colour;
  const int n = random.uniform(1, 100);
  if (n <= balloonPercent) return CODE_BALLOON;
  if (n <= both) return CODE_COIN;
  return colour;
}

int coinMissionCode(engine::Random& random, int code, int colourCount) {
  if (code != CODE_COLOR_1) return code;
  return colourCount >= 6 ? random.uniform(2, colourCount) : colourCount + 1;
}

int drawConnectionCode(engine::Random& random, int colourCount, bool redrawZero) {
  // With hi at 0 only 0 can come up, so the redraw loop must not run.
  const int hi = std::max(0, colourCount - 1);
  int code = random.uniform(0, hi);
  while (redrawZero && code == 0 && hi > 0) code = random.uniform(0, hi);
  return code;
}

int rollConnectionExtras(engine::Random& random, int code, int balloonPercent, int coinPercent) {
  if (balloonPercent >= 1 && balloonPercent <= 100 && random.uniform(1, 100) > 100 - balloonPercent) code = 6;
  if (coinPercent >= 1 && coinPercent <= 100 && random.uniform(1, 100) > 100 - coinPercent) code = CODE_COIN;
  return code;
}

}  // namespace dorvy::rules
