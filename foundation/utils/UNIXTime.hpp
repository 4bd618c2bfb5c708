#pragma once
// An instant in Unix seconds (UTC) with its local date and time on the device.
// Seconds are 64-bit so instants after January 2038 keep working.
#include <cstdint>
#include <optional>
#include <string>

namespace Utils {

class UNIXTime {
 public:
  // The local offset is read from the clock once, here; the fields below use it.
  explicit UNIXTime(std::int64_t seconds);

  // The current UTC time in whole seconds (cut, not rounded).
  static std::int64_t Now();
  static std::int64_t CurrentUnixTimeSeconds();
  // The current instant (not midnight).
  static UNIXTime Today();

  static std::int64_t DaysToSeconds(int d) { return std::int64_t{d} * 86400; }
  static std::int64_t HoursToSeconds(int h) { return std::int64_t{h} * 3600; }
  static std::int64_t MinutesToSeconds(int m) { return std::int64_t{m} * 60; }

  // Local date and time fields: hour 0-23, month 1-12.
  int second() const;
  int minute() const;
  int hour() const;
  int day() const;
  int month() const;
  int year() const;

  // Offset of the local fields from UTC, in seconds.
  std::int64_t utcOffset() const { return utcOffset_; }

  std::int64_t ToInt() const { return unixSeconds; }
  // Local date and time as "dd.MM.yyyy HH:mm:ss", the same on every device.
  std::string ToString() const;
  // Reads the ToString form back as local time; none for any other text.
  static std::optional<UNIXTime> Parse(const std::string& text);
  // Moves the instant by whole days (the local fields move with it); returns the new seconds.
  std::int64_t AddDays(int days);

  std::int64_t unixSeconds;

 private:
  struct Fields {
    std::int64_t year;
    int month, day, hour, minute, second;
  };
  Fields Local() const;

  std::int64_t utcOffset_;
};

}  // namespace Utils
