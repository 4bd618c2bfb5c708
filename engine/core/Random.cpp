/*
 * Draws uniform integers and floats from the seeded generator, returning min for an empty range.
 */
#include "engine/core/Random.hpp"

namespace engine {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // This distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(gen_);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // The upper end is excluded here, so the next float up lets max itself be drawn.
  std::uniform_real_distribution<float> d(min, std::nextafter(max, max + 1.0f));
  float v = d(gen_);
  return v > max ? max : v;
}

}  // namespace engine
