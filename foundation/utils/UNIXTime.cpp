#include "foundation/utils/UNIXTime.hpp"

#include <cstdio>
#include <limits>
#include <string_view>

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

// Days since 1970-01-01 of a proleptic Gregorian date (the inverse of the walk in Local).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

std::optional<UNIXTime> UNIXTime::Parse(const std::string& text) {
  // Exactly "dd.MM.yyyy HH:mm:ss": a digit in every other place (no signs, blanks or short
  // fields, which a scanf form lets through).
  static constexpr std::string_view kForm = "00.00.0000 00:00:00";
  if (text.size() != kForm.size()) return std::nullopt;
  for (std::size_t i = 0; i < kForm.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kForm[i] == '0' ? !digit : text[i] != kForm[i]) return std::nullopt;
  }
  const auto field = [&](std::size_t at, std::size_t length) {
    int v = 0;
    for (std::size_t i = at; i < at + length; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  const int day = field(0, 2), month = field(3, 2), year = field(6, 4);
  const int hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 || hour < 0 ||
      minute < 0 || second < 0)
    return std::nullopt;
  const std::int64_t local = DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
  UNIXTime t(local - engine::Clock::Current().LocalOffset(local));
  if (t.day() != day || t.month() != month) return std::nullopt;  // 31.02 and the like
  return t;
}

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
  // The local fields follow the new instant, across a change of daylight-saving time too.
  utcOffset_ = engine::Clock::Current().LocalOffset(unixSeconds);
  return unixSeconds;
}

}  // namespace Utils
