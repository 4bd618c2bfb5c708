#pragma once
// The game's uniform random source; seeded so a run (and a test) can be replayed.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 12345) : gen_(seed) {}
  void Seed(std::uint64_t seed) { gen_.seed(seed); }
  // Integer in [min, max) (max excluded); min when the range is empty.
  int Range(int min, int max);
  // Float in [min, max] (both included).
  float Range(float min, float max);
  float value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
