// The counts that the game stores and that a win, a loss or a payment adds to: coins, items, boosters, the star
// gauge, the retry count, event and endless progress. A count never goes below 0 and is held at the largest value
// its type holds rather than carried past it: a stored count near the limit plus a reward would overflow.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace dorvy {

template <typename Count>
constexpr Count addedCount(Count count, int delta) {
  static_assert(sizeof(Count) <= sizeof(std::int32_t), "the sum is taken in 64 bits");
  const std::int64_t sum = std::int64_t{count} + delta;
  return static_cast<Count>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<Count>::max()));
}

}  // namespace dorvy
