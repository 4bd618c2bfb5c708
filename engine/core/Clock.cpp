/*
 * Keeps one process-wide clock slot that Current reads, Set overwrites and ScopedClock saves and
 * puts back; an empty slot means the system clock.
 */
#include "engine/core/Clock.hpp"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

std::shared_ptr<const Clock>& Installed() {
  static std::shared_ptr<const Clock> clock;
  return clock;
}

const SystemClock& System() {
  static const SystemClock clock;
  return clock;
}

}  // namespace

const Clock& Clock::Current() {
  const auto& c = Installed();
  return c ? *c : static_cast<const Clock&>(System());
}

void Clock::Set(std::shared_ptr<const Clock> clock) { Installed() = std::move(clock); }

std::int64_t SystemClock::NowUnix() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::LocalOffset(std::int64_t unixSeconds) const {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  // Seconds east of UTC at that instant, daylight saving included: 7200 for UTC+2.
  return local.tm_gmtoff;
}

// The slot is copied before the body overwrites it, so nested scopes must end in reverse order.
ScopedClock::ScopedClock(std::shared_ptr<const Clock> clock) : previous_(Installed()) {
  Clock::Set(std::move(clock));
}

ScopedClock::~ScopedClock() { Clock::Set(std::move(previous_)); }

}  // namespace engine
