/*
 * Keeps three generators, each created on first use; seedAll gives them the same seed, yet drawing
 * from one never advances another.
 */
#include "engine/random.h"

namespace engine {

Random& Random::shared() {
  static Random r;
  return r;
}

Random& Random::particles() {
  static Random r;
  return r;
}

Random& Random::ui() {
  static Random r;
  return r;
}

void Random::seedAll(std::uint32_t s) {
  shared().seed(s);
  particles().seed(s);
  ui().seed(s);
}

int Random::uniform(int lo, int hi) {
  // Returns without drawing, so the sequence doesn't advance.
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

float Random::uniformReal(float lo, float hi) {
  if (!(hi > lo)) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(engine_);
}

}  // namespace engine
