#pragma once
// The chapter screen's countdown to the last chapter's date, free of the engine: whole days,
// then hours, then minutes, each with its word, each only when more than one of that unit is
// left; a date in the past or less than a minute away gives "". Without days the text begins
// with a space (" 3 h"), as each later part is joined with one.
#include <cstdint>
#include <string>

class ChapterCountdown {
 public:
  struct Words {
    std::string days, hours, minutes;  // "days_rod", "hours_rod", "minutes_rod"
  };

  // endTime, now: Unix seconds (UTC) [Limit: any 64-bit value].
  static std::string Text(std::int64_t endTime, std::int64_t now, const Words& words) {
    // Far dates saturate instead of overflowing.
    std::int64_t s = 0;
    if (__builtin_sub_overflow(endTime, now, &s)) s = endTime > now ? INT64_MAX : INT64_MIN;
    std::string text;
    if (s > kDay) {
      text = std::to_string(s / kDay) + " " + words.days;
      s %= kDay;
    }
    if (s > kHour) {
      text += " " + std::to_string(s / kHour) + " " + words.hours;
      s %= kHour;
    }
    if (s > kMinute) text += " " + std::to_string(s / kMinute) + " " + words.minutes;
    return text;
  }

 private:
  static constexpr std::int64_t kDay = 86400, kHour = 3600, kMinute = 60;
};
