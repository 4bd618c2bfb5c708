#include "level/world/RaidLength.hpp"

#include <algorithm>
#include <limits>

#include "foundation/utils/UNIXTime.hpp"

namespace RaidLength {

int SecondsSince(std::int64_t start) {
  const std::int64_t now = Utils::UNIXTime::Now();
  // The difference itself must not overflow: a start near the 64-bit ends is a damaged value.
  std::int64_t elapsed = 0;
  if (__builtin_sub_overflow(now, start, &elapsed))
    return start < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return static_cast<int>(
      std::clamp<std::int64_t>(elapsed, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace RaidLength
