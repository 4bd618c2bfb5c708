#pragma once
// The length of a raid in whole seconds, from its start to the wall clock's now (both Unix
// seconds). The base gate's summary and the summary at the next scene start both report it.
// A clock that jumped (set far forward or back, or a start time from a damaged run) gives the
// nearest end of the int range, never a wrapped number: a gap of 2^32 + 5 s is not a 5 s raid.
#include <cstdint>

namespace RaidLength {

// Seconds from `start` to now, clamped to the int range; negative when now is before `start`.
int SecondsSince(std::int64_t start);

}  // namespace RaidLength
