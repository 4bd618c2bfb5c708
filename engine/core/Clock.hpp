#pragma once
// Wall clock in Unix seconds (64-bit) with the device's local offset; tests inject a fixed one.
#include <cstdint>
#include <memory>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t NowUnix() const = 0;
  // Offset of local time from UTC, in seconds, at the given instant.
  virtual std::int64_t LocalOffset(std::int64_t unixSeconds) const = 0;

  // The clock the game reads; the system clock unless a test replaced it.
  static const Clock& Current();
  static void Set(std::shared_ptr<const Clock> clock);  // null restores the system clock
};

class SystemClock final : public Clock {
 public:
  std::int64_t NowUnix() const override;
  std::int64_t LocalOffset(std::int64_t unixSeconds) const override;
};

class FakeClock final : public Clock {
 public:
  explicit FakeClock(std::int64_t now = 0, std::int64_t offset = 0) : now_(now), offset_(offset) {}
  std::int64_t NowUnix() const override { return now_; }
  std::int64_t LocalOffset(std::int64_t) const override { return offset_; }
  void SetNow(std::int64_t now) { now_ = now; }
  void Advance(std::int64_t seconds) { now_ += seconds; }
  void SetOffset(std::int64_t offset) { offset_ = offset; }

 private:
  std::int64_t now_;
  std::int64_t offset_;
};

// Installs a clock for the scope of a test and restores the previous one.
class ScopedClock {
 public:
  explicit ScopedClock(std::shared_ptr<const Clock> clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  std::shared_ptr<const Clock> previous_;
};

}  // namespace engine
