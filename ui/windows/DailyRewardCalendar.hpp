#pragma once
// The daily reward window's rules, without the engine: the hour bands, each slot's look and the
// take buttons' state from today's stored statuses, the doubling, the server-date check, the
// five-cell day strip, the colours and sprites of each look, and the server reply read.
// Times are Unix seconds (64-bit); hours and dates are the device's local ones.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class DailyRewardCalendar {
 public:
  enum class RewardBlockStatus { Available = 0, Collected = 1, Missed = 2, Later = 3 };
  enum class ButtonsStatus { Normal = 0, Twice = 1, Off = 2 };

  // The slot of a local hour: 1 for 0-9, 2 for 10-14, 3 for 15-23. [Limit: hour 0 to 23]
  static int SlotOfHour(int hour);
  // The slot of an instant's local hour.
  static int SlotAt(std::int64_t unixSeconds);
  // The start time a slot still to come shows: "00:00:00", "10:00:00", "15:00:00".
  static const char* StartTime(int slot);

  struct Look {
    std::array<RewardBlockStatus, 3> slots{};
    ButtonsStatus buttons = ButtonsStatus::Off;
  };
  // Today's look from its three slots' stored statuses (1 collected), in slot order, at slot s.
  static Look Today(const std::array<int, 3>& statuses, int slot);
  // Rows dated tomorrow (clock set back): every slot still to come, buttons off.
  static Look Tomorrow();
  // Whether a claim of slot s is doubled: the evening, after morning and day were collected.
  static bool Doubled(const std::array<int, 3>& statuses, int slot);

  // The device clock counts as set forward (so the calendar resets) when the last row's local
  // date is more than two days after the server date's, or when no server date came.
  static bool ClockSetForward(std::int64_t lastRowDate, std::optional<std::int64_t> serverTime);

  // The day strip from the number of rows before today: cell n shows n + max(0, k - 2) with
  // k = rows / 3; cell 1 always active, cell 2 from 3 rows, cell 3 from 6, cells 4 and 5 never.
  struct DayCell {
    std::int64_t number = 0;
    bool active = false;
  };
  static std::array<DayCell, 5> Days(std::uint64_t rowsBeforeToday);

  // How one slot is drawn: sprites and "#RRGGBB" colours; the text is the key's localized
  // text, or the slot's start time when `textKey` is empty.
  struct SlotStyle {
    const char* status;
    const char* statusTextColour;
    const char* awardSlot;
    const char* arrow;
    const char* rhombus;
    const char* labelColour;
    const char* awardTextColour;
    const char* textKey;
  };
  static const SlotStyle& StyleOf(RewardBlockStatus status);

  // How the take buttons are drawn in a state.
  struct ButtonsStyle {
    const char* take1Sprite;
    const char* take2Sprite;
    float imageAlpha;
    const char* textColour;
    bool badge;   // "ButtonTake1x2" shown
    bool usable;
  };
  static const ButtonsStyle& StyleOf(ButtonsStatus status);

  // "server_time" of a reply body ({"result": 1, "server_time": seconds}); none for a body that
  // is no JSON object, without the field, or with a value that is no number of seconds between
  // the years 1 and 9999 (a fraction is dropped).
  static std::optional<std::int64_t> ServerTime(const std::string& body);
  // An instant as the device's local date and time, "MM/dd/yyyy HH:mm:ss" on every device.
  static std::string DateTimeText(std::int64_t unixSeconds);
};
