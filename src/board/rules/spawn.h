// What a spawn point drops: the colour (favouring one colour after repeated failures), the point's own odds,
// balloons and coins by the stage's percentages, and the coin-mission rule. Codes are block-layer codes.
#pragma once

#include <map>

#include "engine/random.h"

namespace dorvy::rules {

// The spawn weight of each colour 1..n after `retries` failures in a row (3 or more favours one colour).
int spawnColourWeight(int colour, int colourCount, int retries);

// A colour 1..n: uniform below three retries, weighted from then on.
int drawSpawnColour(engine::Random& random, int colourCount, int retries);

// The code a spawn point's odds map picks by one draw of 0..99, or 0 when none is picked. Entries with a code or
// weight of 0 or less are left out; entries are taken in ascending code order.
int drawFromOdds(engine::Random& random, const std::map<int, int>& odds);

// Balloon or coin by the stage's percentages (one draw of 1..100), else `colour`.
int rollBalloonOrCoin(engine::Random& random, int colour, int balloonPercent, int coinPercent);

// In a coin-mission stage colour 1 is not dropped: it becomes a colour 2..n (six colours or more) or n + 1.
int coinMissionCode(engine::Random& random, int code, int colourCount);

// The draw for a block fed from another area: 0 (any colour) or a colour 1..n - 1, then a balloon (code 6) and a
// coin by two separate draws when no odds entry was picked.
int drawConnectionCode(engine::Random& random, int colourCount, bool redrawZero);
int rollConnectionExtras(engine::Random& random, int code, int balloonPercent, int coinPercent);

}  // namespace dorvy::rules
