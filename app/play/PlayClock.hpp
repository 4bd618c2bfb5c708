#pragma once
// The wall clock of a play: kStart Unix seconds (2027-01-01 00:00:00 UTC) at game time 0, then
// one second for each second of the game's unscaled time, in UTC. Dates, day changes and raid
// times then come out the same on every run of a play, whatever the day it runs. A play sets it
// (`clock DATE TZ`: SetNow) or moves it on (`clock +SECONDS`: Advance) and goes on following
// the game from there. Across a `restart` it stands still (Freeze) until it follows the new
// engine from the second it showed (Follow).
#include <cmath>
#include <cstdint>

#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"

namespace play {

class PlayClock final : public engine::Clock {
 public:
  static constexpr std::int64_t kStart = 1798761600;

  // The engine must outlive the clock's installation (engine::ScopedClock), or the clock's Freeze.
  explicit PlayClock(const engine::Engine& engine, std::int64_t start = kStart) : engine_(&engine), start_(start) {}
  std::int64_t NowUnix() const override { return start_ + Elapsed(); }
  std::int64_t LocalOffset(std::int64_t) const override { return offset_; }

  // From now on the clock reads unixSeconds, and local time is offsetSeconds ahead of UTC.
  void SetNow(std::int64_t unixSeconds, std::int64_t offsetSeconds) {
    start_ = unixSeconds - Elapsed();
    offset_ = offsetSeconds;
  }
  // The clock stops at its current second and reads no engine until Follow: the one it followed
  // is about to go.
  void Freeze() {
    start_ = NowUnix();
    engine_ = nullptr;
  }
  // From the second it stopped at, the clock follows this engine's game time.
  void Follow(const engine::Engine& engine) {
    const std::int64_t now = NowUnix();
    engine_ = &engine;
    start_ = now - Elapsed();
  }
  // The wall clock jumps on by that many seconds; the game's time does not move.
  void Advance(std::int64_t seconds) { start_ += seconds; }

 private:
  // Whole seconds of unscaled game time so far; 0 for a time that is no finite, sane number.
  std::int64_t Elapsed() const {
    if (!engine_) return 0;
    const double t = engine_->time().unscaledTime;
    return std::isfinite(t) && t > 0.0 && t < 1e15 ? static_cast<std::int64_t>(std::floor(t)) : 0;
  }

  const engine::Engine* engine_;  // none while frozen
  std::int64_t start_;
  std::int64_t offset_ = 0;
};

}  // namespace play
