// The daily-reward calendar's stored slots: the next day's three rows in reward order, the
// restart at the table's end, a table too short to fill a day, the local-date queries in a
// zone away from UTC, and the fill as one transaction.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/scenes/DailyRewardSlots.hpp"
#include "tests/support/foundation/GameWorld.hpp"

namespace {

using Slot = MetricsTypes::DailyRewards;
using Stored = std::vector<std::tuple<int, int, int>>;  // id, number, status, in table order
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;
constexpr std::int64_t kZone = 3 * kHour;                   // local time is UTC+3
constexpr std::int64_t kMidnight = 20834 * kDay - kZone;    // a local midnight (2027-01-16 00:00 local)

class DailyRewardSlotsTest : public testing::Test {
 protected:
  // `rewards`: how many static rewards (ids 1..n); the sample table is replaced.
  void Boot(int rewards) {
    std::string sql = "DELETE FROM DailyRewards;";
    for (int id = 1; id <= rewards; ++id)
      sql += "INSERT INTO DailyRewards VALUES (" + std::to_string(id) + ", 2, " + std::to_string(10 * id) + ", 0);";
    w.emplace();
    w->EditDictionary(sql);
    w->clock->SetNow(kMidnight + 11 * kHour);
    w->clock->SetOffset(kZone);
    w->Boot();
  }
  DataManager& Progress() { return *G::O->Metrics; }
  Stored Rows() {
    Stored out;
    for (const auto& r : Progress().GetTableData<Slot>()) out.emplace_back(r->id, r->number, r->status);
    return out;
  }
  void Add(int id, int number, std::int64_t date, int status = 0) {
    auto row = std::make_shared<Slot>();
    row->id = id;
    row->number = number;
    row->date = date;
    row->status = status;
    Progress().AddRowData(row);
  }
  static std::vector<int> Ids(const std::vector<std::shared_ptr<Slot>>& rows) {
    std::vector<int> ids;
    for (const auto& r : rows) ids.push_back(r->id);
    return ids;
  }
  std::optional<game_test::GameWorld> w;
};

// Each day takes the next three rewards; at the table's end the calendar holds only the
// first three again.
TEST_F(DailyRewardSlotsTest, EachFillTakesTheNextThreeAndTheTableEndStartsAgain) {
  Boot(9);
  const std::vector<std::vector<int>> days{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 2, 3}, {4, 5, 6}};
  std::size_t expectedRows = 0;
  for (std::size_t day = 0; day < days.size(); ++day) {
    EXPECT_EQ(DailyRewardSlots::Fill3NextRows(), days[day]) << "play day " << day + 1;
    expectedRows = day == 3 ? 3 : expectedRows + 3;
    EXPECT_EQ(Rows().size(), expectedRows) << "play day " << day + 1;
  }
  EXPECT_EQ(DailyRewardSlots::LastReward()->id, 6);
  for (const auto& r : Progress().GetTableData<Slot>()) EXPECT_EQ(r->date, w->clock->NowUnix());
}

// A table that is not a whole number of days: the leftover rewards are skipped.
TEST_F(DailyRewardSlotsTest, LeftoverRewardsBelowThreeRestartTheCycle) {
  Boot(4);
  EXPECT_EQ(DailyRewardSlots::Fill3NextRows(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(DailyRewardSlots::Fill3NextRows(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Rows(), (Stored{{1, 1, 0}, {2, 2, 0}, {3, 3, 0}}));
}

// Fewer than three rewards can never fill a day: one logged refusal, nothing written, no
// endless restart; the start-up fill keeps the slots it had.
TEST_F(DailyRewardSlotsTest, FewerThanThreeRewardsLogAndWriteNothing) {
  for (int rewards : {0, 2}) {
    SCOPED_TRACE(rewards);
    Boot(rewards);
    Add(7, 1, kMidnight, 1);
    engine::LogCapture log;
    EXPECT_TRUE(DailyRewardSlots::Fill3NextRows().empty());
    EXPECT_NO_THROW(DailyRewardSlots::ClearMetricsAndFill3NextRows());
    EXPECT_EQ(log.Count("a day needs three"), 2u);
    EXPECT_EQ(Rows(), (Stored{{7, 1, 1}}));
  }
}

TEST_F(DailyRewardSlotsTest, ClearAndFillStartsFromTheTop) {
  Boot(6);
  DailyRewardSlots::Fill3NextRows();
  DailyRewardSlots::Fill3NextRows();
  DailyRewardSlots::ClearMetricsAndFill3NextRows();
  EXPECT_EQ(Rows(), (Stored{{1, 1, 0}, {2, 2, 0}, {3, 3, 0}}));
  DailyRewardSlots::ClearAll();
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(DailyRewardSlots::LastReward(), nullptr);
}

// Today, tomorrow and the days before are local dates: at UTC+3 a row written at 22:00 UTC
// belongs to the next local day.
TEST_F(DailyRewardSlotsTest, TodayTomorrowAndEarlierAreLocalDates) {
  Boot(6);
  struct Case {
    std::int64_t date;
    const char* day;  // "today", "tomorrow" or "before"
  };
  const std::vector<Case> cases{
      {kMidnight, "today"},                 {kMidnight + kDay - 1, "today"},
      {kMidnight - 1, "before"},            {kMidnight + kDay, "tomorrow"},
      {kMidnight - kZone + kDay, "today"},  // 21:00 UTC: still today locally
      {kMidnight - 5 * kDay, "before"},     {kMidnight + 2 * kDay - 1, "tomorrow"},
      {kMidnight + 2 * kDay, "later"},      {INT64_MIN, "before"},
      {INT64_MAX, "later"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    DailyRewardSlots::ClearAll();
    Add(1, 1, c.date);
    const std::string day = c.day;
    EXPECT_EQ(DailyRewardSlots::TodayRewards().size(), day == "today" ? 1u : 0u);
    EXPECT_EQ(DailyRewardSlots::TomorrowRewards().size(), day == "tomorrow" ? 1u : 0u);
    EXPECT_EQ(DailyRewardSlots::RowsBeforeToday(), day == "before" ? 1u : 0u);
  }
}

TEST_F(DailyRewardSlotsTest, TodaysRowsComeBySlotNumber) {
  Boot(6);
  Add(3, 3, kMidnight + kHour);
  Add(1, 1, kMidnight + 2 * kHour);
  Add(2, 2, kMidnight);
  EXPECT_EQ(Ids(DailyRewardSlots::TodayRewards()), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(DailyRewardSlots::LastReward()->id, 3);  // table order (ids), not date order
}

// A write failing part-way leaves the calendar as it was: the restart's deletions roll back
// with the refused third row.
TEST_F(DailyRewardSlotsTest, AFillFailingPartWayChangesNothing) {
  Boot(3);
  DailyRewardSlots::Fill3NextRows();
  {
    SQLite::Database db(w->ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER refuse BEFORE INSERT ON DailyRewards WHEN NEW.number = 3 "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
  auto slot = std::make_shared<Slot>(*Progress().GetTableData<Slot>().front());
  slot->status = 1;
  Progress().UpdateRowData(slot);
  EXPECT_ANY_THROW(DailyRewardSlots::Fill3NextRows());
  EXPECT_ANY_THROW(DailyRewardSlots::ClearMetricsAndFill3NextRows());
  EXPECT_EQ(Rows(), (Stored{{1, 1, 1}, {2, 2, 0}, {3, 3, 0}}));
  SQLite::Database db(w->ProgressFile(), SQLite::OPEN_READONLY);
  EXPECT_EQ(db.execAndGet("SELECT count(*) FROM DailyRewards WHERE status = 1").getInt(), 1);
}

}  // namespace
