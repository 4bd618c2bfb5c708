// The daily reward window's rules without the engine: hour bands and their edges, each slot's
// look and the take buttons from today's statuses, the doubling, the server-date check, the
// day strip (also far beyond any real calendar), and the server reply read.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.hpp"
#include "ui/windows/DailyRewardCalendar.hpp"

namespace {

using C = DailyRewardCalendar;
using S = C::RewardBlockStatus;
using B = C::ButtonsStatus;

// All times in these tests are Unix seconds, so a local hour is reached by adding whole multiples
// of these to kToday.
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;
constexpr std::int64_t kZone = 3 * kHour;
// Day 20834 after the epoch is 16 January 2027. Subtracting the zone gives the moment that day
// begins at UTC+3, which is still 21:00 on the 15th in UTC, so code that forgot the zone would
// land on the wrong date.
constexpr std::int64_t kToday = 20834 * kDay - kZone;  // a local midnight at UTC+3

class DailyRewardCalendarTest : public testing::Test {
 protected:
  // The clock has to be declared before the scope that takes it, because members are initialised
  // in declaration order.
  std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(kToday, kZone);
  engine::ScopedClock scoped{clock};
};

TEST_F(DailyRewardCalendarTest, HourBandsAndTheirEdgesInLocalTime) {
  struct Case {
    int hour, minute, slot;
  };
  // Each band includes its first minute and ends just before the next one starts: 9:59 is still
  // slot 1, 10:00 is already slot 2. Local 10:00 is 07:00 UTC, so reading the UTC hour would give
  // slot 1 and fail that row.
  const std::vector<Case> cases{{0, 0, 1}, {9, 59, 1}, {10, 0, 2}, {14, 59, 2}, {15, 0, 3}, {23, 59, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(C::SlotAt(kToday + c.hour * kHour + c.minute * 60), c.slot) << c.hour << ":" << c.minute;
  EXPECT_EQ(C::SlotAt(kToday + 7 * kHour), 1);  // 04:00 UTC is 07:00 here: the morning, not the night
}

TEST_F(DailyRewardCalendarTest, TodaysLookFromItsStoredStatuses) {
  struct Case {
    std::array<int, 3> statuses;
    int slot;
    std::array<S, 3> look;
    B buttons;
  };
  // A slot before the current one is Collected or Missed by its status, and an uncollected one
  // after it is Later. The buttons go Off once the current slot is collected, and Twice needs slot
  // 3 open with both earlier ones collected. With {1, 1, 0} that means Twice in slot 3 but Off in
  // slot 2.
  const std::vector<Case> cases{
      {{0, 0, 0}, 1, {S::Available, S::Later, S::Later}, B::Normal},
      {{0, 0, 0}, 2, {S::Missed, S::Available, S::Later}, B::Normal},
      {{0, 0, 0}, 3, {S::Missed, S::Missed, S::Available}, B::Normal},
      {{1, 0, 0}, 1, {S::Collected, S::Later, S::Later}, B::Off},
      {{1, 1, 0}, 3, {S::Collected, S::Collected, S::Available}, B::Twice},
      {{0, 1, 0}, 3, {S::Missed, S::Collected, S::Available}, B::Normal},
      {{1, 1, 1}, 3, {S::Collected, S::Collected, S::Collected}, B::Off},
      {{1, 1, 0}, 2, {S::Collected, S::Collected, S::Later}, B::Off},
      {{7, 0, 0}, 2, {S::Missed, S::Available, S::Later}, B::Normal},  // only 1 counts as collected
  };
  for (const Case& c : cases) {
    const C::Look look = C::Today(c.statuses, c.slot);
    EXPECT_EQ(look.slots, c.look) << "slot " << c.slot;
    EXPECT_EQ(look.buttons, c.buttons) << "slot " << c.slot;
  }
  EXPECT_EQ(C::Tomorrow().slots, (std::array<S, 3>{S::Later, S::Later, S::Later}));
  EXPECT_EQ(C::Tomorrow().buttons, B::Off);
}

TEST_F(DailyRewardCalendarTest, OnlyTheEveningAfterMorningAndDayIsDoubled) {
  EXPECT_TRUE(C::Doubled({1, 1, 0}, 3));
  EXPECT_FALSE(C::Doubled({0, 1, 0}, 3));
  EXPECT_FALSE(C::Doubled({1, 0, 0}, 3));
  // The first two statuses alone are not enough: the same row in slot 2 stays plain.
  EXPECT_FALSE(C::Doubled({1, 1, 0}, 2));
}

// The last row's local date more than two days after the server's: the device clock was set
// forward. No date at all always fails the check.
TEST_F(DailyRewardCalendarTest, TheServerDateCheck) {
  // Noon, so that a comparison by elapsed time and one by local date give different answers below.
  const std::int64_t row = kToday + 12 * kHour;
  struct Case {
    std::optional<std::int64_t> server;
    bool reset;
  };
  // Whole local dates are compared, not elapsed seconds. Local midnight two days back passes,
  // while one second earlier is only two and a half days before the row yet falls on the third
  // date and resets. A server date ahead of the row is accepted.
  const std::vector<Case> cases{
      {row, false},                      {row - 2 * kDay, false},
      {kToday - 2 * kDay, false},        {kToday - 2 * kDay - 1, true},  // 3 local dates before
      {row - 3 * kDay, true},            {row + 5 * kDay, false},
      {std::nullopt, true},              {INT64_MIN / 2, true},
  };
  for (const Case& c : cases) EXPECT_EQ(C::ClockSetForward(row, c.server), c.reset) << c.server.value_or(0);
}

TEST_F(DailyRewardCalendarTest, TheDayStrip) {
  struct Case {
    std::uint64_t before;
    std::int64_t first;
    std::array<bool, 5> active;
  };
  // With a = before / 3 complete days, the strip starts at the larger of 1 and a - 1, and min(a +
  // 1, 3) cells are active. For 9, a is 3, so it starts at 2 with three active. The last row
  // expects a - 1 from the largest unsigned count, which still fits the signed number because of
  // the division.
  const std::vector<Case> cases{
      {0, 1, {true, false, false, false, false}},  {2, 1, {true, false, false, false, false}},
      {3, 1, {true, true, false, false, false}},   {5, 1, {true, true, false, false, false}},
      {6, 1, {true, true, true, false, false}},    {9, 2, {true, true, true, false, false}},
      {12, 3, {true, true, true, false, false}},   {700 * 3, 699, {true, true, true, false, false}},  // 100 weeks
      {UINT64_MAX, static_cast<std::int64_t>(UINT64_MAX / 3 - 2) + 1, {true, true, true, false, false}},
  };
  for (const Case& c : cases) {
    const auto cells = C::Days(c.before);
    for (int n = 0; n < 5; ++n) {
      EXPECT_EQ(cells[n].number, c.first + n) << c.before << " cell " << n + 1;
      EXPECT_EQ(cells[n].active, c.active[n]) << c.before << " cell " << n + 1;
    }
  }
}

TEST_F(DailyRewardCalendarTest, TheServerReplyRead) {
  struct Case {
    const char* body;
    std::optional<std::int64_t> time;
  };
  // A fraction is cut, not rounded, and negative times are accepted. The upper limit is
  // 253402300799, the last second of the year 9999 in UTC; one more is refused. A number held in a
  // string is not converted, and a cut-off or empty body gives no time instead of throwing.
  const std::vector<Case> cases{
      {R"({"result":1,"server_time":1800000000})", 1800000000},
      {R"({"server_time":1800000000.75})", 1800000000},
      {R"({"server_time":-5})", -5},
      {R"({"server_time":253402300799})", 253402300799},
      {R"({"server_time":253402300800})", std::nullopt},
      {R"({"server_time":18446744073709551615})", std::nullopt},
      {R"({"server_time":1e300})", std::nullopt},
      {R"({"server_time":"1800000000"})", std::nullopt},
      {R"({"server_time":null})", std::nullopt},
      {R"({"result":1})", std::nullopt},
      {R"([1800000000])", std::nullopt},
      {R"({"server_time":)", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(C::ServerTime(c.body), c.time) << c.body;
}

TEST_F(DailyRewardCalendarTest, TheLoggedDateIsLocalAndTheSameOnEveryDevice) {
  EXPECT_EQ(C::DateTimeText(kToday + 9 * kHour + 5 * 60 + 7), "01/16/2027 09:05:07");
  // The epoch itself reads as three in the morning because the zone is added before formatting.
  EXPECT_EQ(C::DateTimeText(0), "01/01/1970 03:00:00");
  EXPECT_EQ(C::DateTimeText(INT64_MIN), "01/02/0001 03:00:00");  // kept within the years shown
}

}  // namespace
