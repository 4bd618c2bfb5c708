#pragma once
// The wall clock of a play: kStart Unix seconds (2027-01-01 00:00:00 UTC) at game time 0, then
// one second for each second of the game's unscaled time, in UTC. Dates, day changes and raid
// times then come out the same on every run of a play, whatever the day it runs.
#include <cmath>
#include <cstdint>

#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"

namespace play {

class PlayClock final : public engine::Clock {
 public:
  static constexpr std::int64_t kStart = 1798761600;

  // The engine must outlive the clock's installation (engine::ScopedClock).
  explicit PlayClock(const engine::Engine& engine, std::int64_t start = kStart) : engine_(engine), start_(start) {}
  std::int64_t NowUnix() const override {
    const double t = engine_.time().unscaledTime;
    return start_ + (std::isfinite(t) && t > 0.0 && t < 1e15 ? static_cast<std::int64_t>(std::floor(t)) : 0);
  }
  std::int64_t LocalOffset(std::int64_t) const override { return 0; }

 private:
  const engine::Engine& engine_;
  std::int64_t start_;
};

}  // namespace play
