// The one seedable random engine of the game. Same seed, same run. Particles draw from a stream of their own.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static Random& shared();     // game logic
  static Random& particles();  // visual noise only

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
