// The raid's length in whole seconds, clamped to the int range whatever the clock did.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

#include "engine/core/Clock.hpp"
#include "level/world/RaidLength.hpp"

namespace {

TEST(RaidLength, ClampsAbsurdClockGaps) {
  constexpr std::int64_t kNow = 1'800'000'000;
  constexpr std::int64_t k32 = std::int64_t{1} << 32;
  auto clock = std::make_shared<engine::FakeClock>(kNow, 0);
  engine::ScopedClock scoped(clock);
  struct Case {
    std::int64_t start;
    int seconds;
  } cases[] = {
      {kNow, 0},
      {kNow - 125, 125},
      {kNow + 30, -30},                       // the clock set back during the raid
      {kNow - INT_MAX, INT_MAX},
      {kNow - INT_MAX - std::int64_t{1}, INT_MAX},
      {kNow - k32 - 5, INT_MAX},              // would wrap to 5
      {kNow + k32 + 5, INT_MIN},              // would wrap to -5
      {0, 1'800'000'000},                     // a start never set
      {std::numeric_limits<std::int64_t>::min(), INT_MAX},
      {std::numeric_limits<std::int64_t>::max(), INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(RaidLength::SecondsSince(c.start), c.seconds) << c.start;

  // Now itself at the 64-bit ends: the difference is refused before it overflows.
  clock->SetNow(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(RaidLength::SecondsSince(-10), INT_MAX);
  clock->SetNow(std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(RaidLength::SecondsSince(10), INT_MIN);
}

}  // namespace
