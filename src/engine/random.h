// The one seedable random engine of the game. Same seed, same run. Particles and the interface's flourishes (icons
// that fly, drifting decorations) draw from streams of their own, so that what the screen shows never changes what the
// game draws next.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static Random& shared();     // game logic
  static Random& particles();  // visual noise only
  static Random& ui();         // the interface's visual noise only
  // Seeds every stream from one game seed.
  static void seedAll(std::uint32_t s);

  void seed(std::uint32_t s) { engine_.seed(s); }
  std::mt19937& engine() { return engine_; }
  // Uniform integer in [lo, hi]; hi < lo gives lo.
  int uniform(int lo, int hi);
  // Uniform real in [lo, hi).
  float uniformReal(float lo, float hi);
  float unit() { return uniformReal(0, 1); }

 private:
  std::mt19937 engine_{1};
};

}  // namespace engine
