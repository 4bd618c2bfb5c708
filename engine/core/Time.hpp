#pragma once
// Frame timing as the game reads it; the engine writes it once per tick.
#include <cstdint>

namespace engine {

struct Time {
  float deltaTime = 0.0f;          // scaled frame time
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;     // seconds per fixed step [Limit: >= 0.001]; a smaller or NaN one steps 0.02
  double fixedAccumulator = 0.0;   // fixed-step time owed, in seconds, below one step after a tick
  double time = 0.0;               // scaled seconds since start
  double unscaledTime = 0.0;
  double realtimeSinceStartup = 0.0;
  float timeScale = 1.0f;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
