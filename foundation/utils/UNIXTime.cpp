#include "foundation/utils/UNIXTime.hpp"

#include <cstdio>
#include <limits>

#include "engine/core/Clock.hpp"

namespace Utils {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Sums at the ends of the 64-bit range stick there instead of wrapping.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// Division rounding down, for a positive divisor; no product that could leave the range.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }
std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a % b < 0 ? a % b + b : a % b; }

int ClampToInt(std::int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace

UNIXTime::UNIXTime(std::int64_t seconds)
    : unixSeconds(seconds), utcOffset_(engine::Clock::Current().LocalOffset(seconds)) {}

std::int64_t UNIXTime::Now() { return engine::Clock::Current().NowUnix(); }
std::int64_t UNIXTime::CurrentUnixTimeSeconds() { return Now(); }
UNIXTime UNIXTime::Today() { return UNIXTime(Now()); }

UNIXTime::Fields UNIXTime::Local() const {
  const std::int64_t local = SaturatingAdd(unixSeconds, utcOffset_);
  const std::int64_t days = FloorDiv(local, kSecondsPerDay);
  const std::int64_t secondOfDay = FloorMod(local, kSecondsPerDay);

  // Proleptic Gregorian date from days since 1970-01-01, in 400-year eras of 146097 days
  // (March-based years so the leap day ends the year).
  const std::int64_t z = days + 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t dayOfEra = FloorMod(z, 146097);                                         // [0, 146096]
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);  // [0, 365]
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;                                        // March = 0
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

  return Fields{year,
                month,
                day,
                static_cast<int>(secondOfDay / 3600),
                static_cast<int>(secondOfDay % 3600 / 60),
                static_cast<int>(secondOfDay % 60)};
}

int UNIXTime::second() const { return Local().second; }
int UNIXTime::minute() const { return Local().minute; }
int UNIXTime::hour() const { return Local().hour; }
int UNIXTime::day() const { return Local().day; }
int UNIXTime::month() const { return Local().month; }
int UNIXTime::year() const { return ClampToInt(Local().year); }

std::string UNIXTime::ToString() const {
  const Fields f = Local();
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04lld %02d:%02d:%02d", f.day, f.month,
                static_cast<long long>(f.year), f.hour, f.minute, f.second);
  return buffer;
}

std::int64_t UNIXTime::AddDays(int days) {
  unixSeconds = SaturatingAdd(unixSeconds, DaysToSeconds(days));
  return unixSeconds;
}

}  // namespace Utils
