/*
 * Checks a time value that holds seconds since 1970 in UTC and shows local date fields worked out
 * from the installed clock's offset. Tests that read fields, text or the current time first
 * install a scoped clock, so the results do not depend on the machine's time zone. Adding days
 * moves the seconds by 86400 each, and the fields are then worked out again for the new instant.
 * Text in the day.month.year form can be parsed back to the same seconds.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Clock.hpp"
#include "foundation/utils/UNIXTime.hpp"

namespace {

constexpr std::int64_t kUtcPlus3 = 3 * 3600;

struct Case {
  std::int64_t seconds;
  std::int64_t offset;
  const char* text;  // local date and time
};

TEST(UNIXTime, LocalFieldsForInstantsAcrossTheRange) {
  // Instants before 1970 must round down to the earlier day: -1 is 23:59:59 on 31 December 1969,
  // not a negative second of 1 January.
  const Case cases[] = {
      {0, kUtcPlus3, "01.01.1970 03:00:00"},
      {0, 0, "01.01.1970 00:00:00"},
      {-1, 0, "31.12.1969 23:59:59"},
      {0, -5 * 3600, "31.12.1969 19:00:00"},
      {951825600, 0, "29.02.2000 12:00:00"},
      {2147483647, 0, "19.01.2038 03:14:07"},
      {2147483648, 0, "19.01.2038 03:14:08"},  // one past the 32-bit end
      {2208988800, 0, "01.01.2040 00:00:00"},
      {4107542400 - 1, 0, "28.02.2100 23:59:59"},  // 2100 is no leap year
      {-11676096000, 0, "01.01.1600 00:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The clock is in place before the value is built, and a new one brings each row's own offset.
    engine::ScopedClock clock(std::make_shared<engine::FakeClock>(0, c.offset));
    const Utils::UNIXTime t(c.seconds);
    EXPECT_EQ(t.ToString(), c.text);
    EXPECT_EQ(t.ToInt(), c.seconds);
  }
}

TEST(UNIXTime, EpochInUtcPlus3) {
  engine::ScopedClock clock(std::make_shared<engine::FakeClock>(0, kUtcPlus3));
  const Utils::UNIXTime t(0);
  EXPECT_EQ(t.hour(), 3);
  EXPECT_EQ(t.minute(), 0);
  EXPECT_EQ(t.second(), 0);
  EXPECT_EQ(t.day(), 1);
  EXPECT_EQ(t.month(), 1);
  EXPECT_EQ(t.year(), 1970);
  EXPECT_EQ(t.ToInt(), 0);
}

TEST(UNIXTime, AddDaysAtHalfPastElevenMovesToNextDay) {
  engine::ScopedClock clock(std::make_shared<engine::FakeClock>(0, kUtcPlus3));
  // 20:30 UTC on the 31st plus three hours is 23:30, so one day more must cross the month's end.
  const std::int64_t lateOnJan31 = 30 * 86400 + 20 * 3600 + 30 * 60;  // 23:30 local
  Utils::UNIXTime t(lateOnJan31);
  ASSERT_EQ(t.hour(), 23);
  ASSERT_EQ(t.day(), 31);
  EXPECT_EQ(t.AddDays(1), lateOnJan31 + 86400);
  EXPECT_EQ(t.ToInt(), lateOnJan31 + 86400);
  EXPECT_EQ(t.day(), 1);
  EXPECT_EQ(t.month(), 2);
  EXPECT_EQ(t.hour(), 23);
  EXPECT_EQ(t.minute(), 30);
}

// Local time one hour ahead of UTC until `change`, two hours after (a summer-time start).
class SummerTimeClock final : public engine::Clock {
 public:
  explicit SummerTimeClock(std::int64_t change) : change_(change) {}
  std::int64_t NowUnix() const override { return 0; }
  // The offset depends on the instant asked about, not on the current time; the instant of the
  // change itself already counts as two hours.
  std::int64_t LocalOffset(std::int64_t at) const override { return at < change_ ? 3600 : 7200; }

 private:
  std::int64_t change_;
};

TEST(UNIXTime, AddDaysLocalFieldsFollowADaylightSavingChange) {
  const std::int64_t march30 = 1'774'828'800;  // 2026-03-30 00:00 UTC
  engine::ScopedClock clock(std::make_shared<SummerTimeClock>(march30 - 86400 + 3600));  // 29th, 01:00 UTC
  Utils::UNIXTime t(march30 - 2 * 86400 + 11 * 3600);  // 28th, 12:00 local (UTC+1)
  ASSERT_EQ(t.hour(), 12);
  ASSERT_EQ(t.day(), 28);
  // Two days add exactly 172800 seconds, although the local clock skips an hour between them.
  EXPECT_EQ(t.AddDays(2), march30 + 11 * 3600);
  EXPECT_EQ(t.utcOffset(), 7200);
  EXPECT_EQ(t.day(), 30);
  EXPECT_EQ(t.hour(), 13);  // the same instant 48 h on reads one hour later on the wall clock
  // A moved value must print like one built anew from the same seconds, so no old offset may
  // remain.
  EXPECT_EQ(t.ToString(), Utils::UNIXTime(t.ToInt()).ToString());
  EXPECT_EQ(t.AddDays(-2), march30 - 2 * 86400 + 11 * 3600);
  EXPECT_EQ(t.hour(), 12);
  EXPECT_EQ(t.utcOffset(), 3600);
}

TEST(UNIXTime, Year2040PastThe32BitRange) {
  engine::ScopedClock clock(std::make_shared<engine::FakeClock>(2208988800 + 86399, 0));
  EXPECT_EQ(Utils::UNIXTime::Now(), 2208988800 + 86399);
  EXPECT_EQ(Utils::UNIXTime::CurrentUnixTimeSeconds(), Utils::UNIXTime::Now());
  // Today keeps the time of day, hour 23 here, and does not cut back to midnight.
  Utils::UNIXTime today = Utils::UNIXTime::Today();
  EXPECT_GT(today.ToInt(), std::int64_t{1} << 31);
  EXPECT_EQ(today.year(), 2040);
  EXPECT_EQ(today.hour(), 23);
  EXPECT_EQ(today.AddDays(365), 2208988800 + 86399 + 365 * std::int64_t{86400});
  EXPECT_EQ(today.ToString(), "31.12.2040 23:59:59");  // 2040 is a leap year
}

TEST(UNIXTime, SecondsConversionsDoNotOverflow) {
  EXPECT_EQ(Utils::UNIXTime::DaysToSeconds(2), 172800);
  EXPECT_EQ(Utils::UNIXTime::HoursToSeconds(3), 10800);
  EXPECT_EQ(Utils::UNIXTime::MinutesToSeconds(-2), -120);
  // 30000 days are 2592000000 seconds, more than a 32-bit int holds, so the product must be taken
  // in 64 bits.
  EXPECT_EQ(Utils::UNIXTime::DaysToSeconds(30000), std::int64_t{30000} * 86400);
}

TEST(UNIXTime, ExtremeSecondsStayDefined) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  engine::ScopedClock clock(std::make_shared<engine::FakeClock>(0, kUtcPlus3));
  // Adding the three-hour offset to the largest value would overflow, and its year is far beyond
  // int; the year and the sum of AddDays stop at their limits instead.
  Utils::UNIXTime high(kMax);
  EXPECT_EQ(high.year(), std::numeric_limits<int>::max());
  EXPECT_EQ(high.AddDays(1), kMax);
  Utils::UNIXTime low(kMin);
  EXPECT_EQ(low.year(), std::numeric_limits<int>::min());
  EXPECT_EQ(low.AddDays(-1), kMin);
  EXPECT_FALSE(low.ToString().empty());
}

}  // namespace

TEST(UNIXTimeParse, ReadsItsOwnTextBackAndRefusesOthers) {
  // With an offset of three hours, reading back works only if Parse takes the offset off again.
  engine::ScopedClock clock(std::make_shared<engine::FakeClock>(0, 3 * 3600));
  for (std::int64_t t : {std::int64_t{0}, std::int64_t{1'800'000'000}, std::int64_t{2'500'000'123}}) {
    auto parsed = Utils::UNIXTime::Parse(Utils::UNIXTime(t).ToString());
    ASSERT_TRUE(parsed.has_value()) << t;
    EXPECT_EQ(parsed->ToInt(), t);
  }
  // Besides wrong layouts, dates and times that do not exist are refused: 31 February, month 13
  // and hour 24.
  for (const char* bad : {"", "12/25/2026 10:00:00 AM", "31.02.2026 10:00:00", "01.01.2026 10:00:00x", "01.13.2026 00:00:00",
                          // signs, blanks and short fields, which a scanf form reads as numbers
                          "29.+2.2016 10:55:42", "29.-2.2016 10:55:42", "29. 2.2016 10:55:42", "29.2.2016 10:55:42",
                          "29.02.2016 10:55:4", "29.02.2016 10:55: 4", "+9.02.2016 10:55:42", "29.02.2016T10:55:42",
                          "29.02.16 10:55:42", "29.02.2016 10:55:42 ", " 29.02.2016 10:55:42", "29.02.2016 24:00:00"})
    EXPECT_FALSE(Utils::UNIXTime::Parse(bad).has_value()) << bad;
  // Its own form of a leap day reads.
  EXPECT_TRUE(Utils::UNIXTime::Parse("29.02.2016 10:55:42").has_value());
}
