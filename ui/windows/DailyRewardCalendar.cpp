/*
 * Turns stored slot statuses, row counts and clock readings into plain values that a window can
 * draw. The functions are static and keep no changing state, so the same arguments and time zone
 * give the same result. Today and Tomorrow build a Look, whose enum values then pick rows from the
 * StyleOf tables. ServerTime reads the date that ClockSetForward compares with the last stored
 * row.
 */
#include "ui/windows/DailyRewardCalendar.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "foundation/scenes/DailyRewardSlots.hpp"
#include "foundation/utils/UNIXTime.hpp"

namespace {

// Both bounds serve twice: ServerTime rejects values outside them, and DateTimeText clamps to a
// day inside them.
constexpr std::int64_t kFirstSecond = -62135596800;  // 0001-01-01 00:00:00 UTC
constexpr std::int64_t kLastSecond = 253402300799;   // 9999-12-31 23:59:59 UTC
constexpr std::int64_t kDay = 86400;

using Status = DailyRewardCalendar::RewardBlockStatus;
using Buttons = DailyRewardCalendar::ButtonsStatus;

}  // namespace

int DailyRewardCalendar::SlotOfHour(int hour) { return hour < 10 ? 1 : hour < 15 ? 2 : 3; }

int DailyRewardCalendar::SlotAt(std::int64_t unixSeconds) { return SlotOfHour(Utils::UNIXTime(unixSeconds).hour()); }

const char* DailyRewardCalendar::StartTime(int slot) {
  return slot <= 1 ? "00:00:00" : slot == 2 ? "10:00:00" : "15:00:00";
}

// A collected status is tested first, so it wins over the slot's position. Statuses {1, 0, 0} at
// slot 3 give Collected, Missed, Available, with Normal buttons because the second slot was not
// collected.
DailyRewardCalendar::Look DailyRewardCalendar::Today(const std::array<int, 3>& statuses, int slot) {
  Look look;
  for (int n = 1; n <= 3; ++n)
    look.slots[static_cast<std::size_t>(n - 1)] = statuses[static_cast<std::size_t>(n - 1)] == 1 ? Status::Collected
                                                  : n == slot                                     ? Status::Available
                                                  : n < slot                                      ? Status::Missed
                                                                                                  : Status::Later;
  // The clamp keeps the index within the three statuses even for a slot outside 1 to 3.
  const bool taken = statuses[static_cast<std::size_t>(std::clamp(slot, 1, 3) - 1)] == 1;
  look.buttons = taken ? Buttons::Off : Doubled(statuses, slot) ? Buttons::Twice : Buttons::Normal;
  return look;
}

DailyRewardCalendar::Look DailyRewardCalendar::Tomorrow() {
  return {{Status::Later, Status::Later, Status::Later}, Buttons::Off};
}

// The third slot's own status is not looked at here; Today and the claiming code test it
// separately.
bool DailyRewardCalendar::Doubled(const std::array<int, 3>& statuses, int slot) {
  return slot == 3 && statuses[0] == 1 && statuses[1] == 1;
}

bool DailyRewardCalendar::ClockSetForward(std::int64_t lastRowDate, std::optional<std::int64_t> serverTime) {
  if (!serverTime) return true;  // the smallest date: always more than two days before
  return DailyRewardSlots::LocalDay(lastRowDate) - DailyRewardSlots::LocalDay(*serverTime) > 2;
}

// With 12 rows k is 4 and the shift 2, so the cells read 3 to 7 and the last active one, cell 3,
// shows day 5. With 3 rows the shift is 0 and cells 1 and 2 are active.
std::array<DailyRewardCalendar::DayCell, 5> DailyRewardCalendar::Days(std::uint64_t rowsBeforeToday) {
  const std::uint64_t k = rowsBeforeToday / 3;
  // Far past any real calendar the numbers stop growing instead of wrapping.
  const std::int64_t shift = k > 2 ? static_cast<std::int64_t>(std::min<std::uint64_t>(k - 2, INT64_MAX - 5)) : 0;
  std::array<DayCell, 5> cells;
  for (int n = 1; n <= 5; ++n) {
    DayCell& c = cells[static_cast<std::size_t>(n - 1)];
    c.number = n + shift;
    c.active = n == 1 || (n == 2 && rowsBeforeToday > 2) || (n == 3 && rowsBeforeToday > 5);
  }
  return cells;
}

// Rows follow the numeric order of RewardBlockStatus, so a change to the enum needs the same
// change here.
const DailyRewardCalendar::SlotStyle& DailyRewardCalendar::StyleOf(RewardBlockStatus status) {
  static const SlotStyle kStyles[4] = {
      {"status-empty", "#FFDCA8", "slot3", "arrow-2", "slot3-count", "#cccccc", "#8af68a", "daily_reward_available"},
      {"status-ok", "#827b70", "slot2", "arrow-1", "slot2-count", "#cccccc", "#fec00f", "daily_reward_collected"},
      {"status-skip", "#827b70", "slot1", "arrow-3", "slot1-count", "#827b70", "#c44f3b", "daily_reward_missed"},
      {"status-empty", "#827b70", "slot1", "arrow-3", "slot1-count", "#827b70", "#827b70", ""},
  };
  return kStyles[std::clamp(static_cast<int>(status), 0, 3)];
}

// Indexed by ButtonsStatus in the same way: Normal, Twice, Off.
const DailyRewardCalendar::ButtonsStyle& DailyRewardCalendar::StyleOf(ButtonsStatus status) {
  static const ButtonsStyle kStyles[3] = {
      {"get-btn1", "get-btn2", 1.0f, "#E3D9C9", false, true},
      {"get-btn1", "get-btn3", 1.0f, "#E3D9C9", true, true},
      {"get-btn1", "get-btn2", 0.5f, "#888888", false, false},
  };
  return kStyles[std::clamp(static_cast<int>(status), 0, 2)];
}

std::optional<std::int64_t> DailyRewardCalendar::ServerTime(const std::string& body) {
  // With exceptions turned off, malformed text yields a discarded value, which then fails the
  // object test.
  const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  const auto it = doc.find("server_time");
  if (it == doc.end() || !it->is_number()) return std::nullopt;
  // Has to precede the integer test, which is true for unsigned numbers as well. Comparing before
  // the cast keeps a huge value from turning negative.
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(kLastSecond)) return std::nullopt;
    return static_cast<std::int64_t>(v);
  }
  if (it->is_number_integer()) {
    const auto v = it->get<std::int64_t>();
    if (v < kFirstSecond || v > kLastSecond) return std::nullopt;
    return v;
  }
  const double v = std::trunc(it->get<double>());
  // Written as a negated range test so that a NaN would be refused too.
  if (!(v >= static_cast<double>(kFirstSecond) && v <= static_cast<double>(kLastSecond))) return std::nullopt;
  return static_cast<std::int64_t>(v);  // within range, so exact
}

std::string DailyRewardCalendar::DateTimeText(std::int64_t unixSeconds) {
  // The one-day margin leaves room for the local time offset, so the year stays within four
  // digits.
  const Utils::UNIXTime t(std::clamp(unixSeconds, kFirstSecond + kDay, kLastSecond - kDay));
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.month(), t.day(), t.year(), t.hour(), t.minute(),
                t.second());
  return text;
}
