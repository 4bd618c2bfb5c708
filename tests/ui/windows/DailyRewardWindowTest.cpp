// The daily reward window against a loopback server, with the device at UTC+3: the server
// date check (on the rows' day, two and three days before, an HTTP error, silence to the
// time-out, bad JSON, no "server_time"), the bands drawn, the claim (once, doubled or not,
// decided at the tap from today's stored rows), the exit and close, and a grant that fails
// part-way leaving nothing changed.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "tests/support/ui/DailyRewardWorld.hpp"

namespace {

using daily_test::DailyRewardWorld;
using daily_test::kDay;
using daily_test::kToday;
using Reply = DailyRewardWorld::Reply;

class DailyRewardWindowTest : public testing::Test, public DailyRewardWorld {};

// Every opening asks the server; no usable date, or a last row more than two local dates
// after the server's, resets the calendar (rows 1-3 dated now) and hides the content.
TEST_F(DailyRewardWindowTest, TheServerDateCheck) {
  struct Case {
    const char* what;
    Reply reply;
    std::int64_t serverDaysBefore;
    bool silent;
    bool reset;
    const char* logged;
  };
  const std::vector<Case> cases{
      {"on the rows' day", Reply::Date, 0, false, false, "GetServerDate: 01/16/2027 15:00:00"},
      {"two days before", Reply::Date, 2, false, false, "GetServerDate: 01/14/2027 15:00:00"},
      {"three days before", Reply::Date, 3, false, true, "GetServerDate: 01/13/2027 15:00:00"},
      {"an HTTP error", Reply::HttpError, 0, false, true, "GetServerDate: ERROR"},
      {"silence", Reply::Date, 0, true, true, "GetServerDate: ERROR"},
      {"bad JSON", Reply::BadJson, 0, false, true, "GetServerDate: ERROR"},
      {"no server_time", Reply::NoServerTime, 0, false, true, "GetServerDate: ERROR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DailyRewardWorld w;
    w.FillDay(-1, {1, 1, 1});
    w.FillDay(0, {0, 1, 0});  // rows 4-6 today, the day slot taken
    w.At(15, 0);
    w.ServerSays(c.reply, w.s.clock->NowUnix() - c.serverDaysBefore * kDay);
    if (c.silent) w.ServerSilent();
    engine::LogCapture log;
    w.Open();
    EXPECT_EQ(log.Count(c.logged), 1u);
    EXPECT_EQ(log.Count("GetServerDate"), 1u);
    EXPECT_EQ(w.Ids(), c.reset ? (std::vector<int>{1, 2, 3}) : (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(w.Shown("AwardHorizontalLayout"), !c.reset);
    EXPECT_EQ(w.Shown("ButtonTake1"), !c.reset);
    EXPECT_EQ(w.daily->drawn(), !c.reset);
    w.Tap();  // a reset opening offers nothing
    EXPECT_EQ(w.Statuses(), c.reset ? (std::vector<int>{0, 0, 0}) : (std::vector<int>{1, 1, 1, 0, 1, 1}));
  }
}

// Silence is given up after networkDelay seconds of game time, not before.
TEST_F(DailyRewardWindowTest, SilenceIsAwaitedFifteenSecondsOfGameTime) {
  FillDay(0);
  ServerSilent();
  s.r.router->showDailyRewardWindow();
  Tick(14.8f);
  EXPECT_TRUE(daily->awaitingServer());
  Tap();  // a tap while the reply is awaited does nothing
  Tick(0.4f);
  EXPECT_FALSE(daily->awaitingServer());
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(Shown("AwardHorizontalLayout"));
  EXPECT_EQ(Statuses(), (std::vector<int>{0, 0, 0}));
}

struct LookCase {
  int hour, minute;
  std::vector<int> statuses;
  std::vector<const char*> status, text;  // per slot: "Status{n}" sprite, "AwardText{n}" text
  bool usable, badge;
};

TEST_F(DailyRewardWindowTest, EachBandAndItsEdgesAsDrawn) {
  const std::vector<LookCase> cases{
      {9, 59, {0, 0, 0}, {"status-empty", "status-empty", "status-empty"}, {"Reward available", "10:00:00", "15:00:00"}, true, false},
      {10, 0, {0, 0, 0}, {"status-skip", "status-empty", "status-empty"}, {"Missed", "Reward available", "15:00:00"}, true, false},
      {0, 0, {0, 0, 0}, {"status-empty", "status-empty", "status-empty"}, {"Reward available", "10:00:00", "15:00:00"}, true, false},
      {14, 59, {1, 0, 0}, {"status-ok", "status-empty", "status-empty"}, {"Collected", "Reward available", "15:00:00"}, true, false},
      {15, 0, {1, 1, 0}, {"status-ok", "status-ok", "status-empty"}, {"Collected", "Collected", "Reward available"}, true, true},
      {23, 59, {0, 1, 0}, {"status-skip", "status-ok", "status-empty"}, {"Missed", "Collected", "Reward available"}, true, false},
      {16, 0, {1, 1, 1}, {"status-ok", "status-ok", "status-ok"}, {"Collected", "Collected", "Collected"}, false, false},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    DailyRewardWorld w;
    w.FillDay(0, c.statuses);
    w.At(c.hour, c.minute);
    w.ServerSays(Reply::Date, w.s.clock->NowUnix());
    w.Open();
    for (int n = 1; n <= 3; ++n) {
      const std::string k = std::to_string(n);
      EXPECT_EQ(w.Sprite("Status" + k), c.status[n - 1]) << n;
      EXPECT_EQ(w.Text("AwardText" + k), c.text[n - 1]) << n;
      EXPECT_EQ(w.Shown("AwardTimer" + k), std::string(c.text[n - 1]).find(':') != std::string::npos) << n;
    }
    EXPECT_EQ(w.Usable(1), c.usable);
    EXPECT_EQ(w.Usable(2), c.usable);
    EXPECT_EQ(w.Shown("ButtonTake1x2"), c.badge);
    EXPECT_EQ(w.Sprite("ButtonTake2"), c.badge ? "get-btn3" : "get-btn2");
  }
}

// The look of an available slot and the rewards' pictures and amounts.
TEST_F(DailyRewardWindowTest, TheSlotsShowTheirRewards) {
  FillDay(0);
  OpenAt(9, 0);
  EXPECT_TRUE(Shown("Item1"));
  EXPECT_TRUE(Shown("Rhombus1"));
  EXPECT_FALSE(Shown("MoneyItem1"));
  EXPECT_EQ(Sprite("Item1"), "Equipment/CannedMeat");
  EXPECT_EQ(Text("Label1"), "2");
  EXPECT_TRUE(Shown("MoneyItem2"));
  EXPECT_FALSE(Shown("Item2"));
  EXPECT_EQ(Text("MoneyItem2Num"), "100");
  EXPECT_EQ(Text("MoneyItem3Num"), "150");
  EXPECT_EQ(Sprite("AwardSlot1"), "slot3");
  EXPECT_EQ(Sprite("Rhombus1"), "slot3-count");
  EXPECT_EQ(Sprite("AwardArrowRight1"), "arrow-2");
  EXPECT_EQ(TextColour("AwardText1"), (engine::Color{0x8a / 255.0f, 0xf6 / 255.0f, 0x8a / 255.0f, 1.0f}));
  EXPECT_EQ(Sprite("AwardSlot2"), "slot1");
  EXPECT_EQ(Text("DailyTitle1"), "Daily reward");
  EXPECT_EQ(Text("Text1"), "1");
  EXPECT_EQ(Sprite("Act1"), "day-act");
  EXPECT_EQ(Sprite("Act2"), "day-def");
  EXPECT_FALSE(Shown("Arrows2"));
}

// A new local day whose rows are all from before: the next three rewards, and on the fourth
// play day the strip moves on (a = 9, k = 3: 2 to 6, cells 1-3 active).
TEST_F(DailyRewardWindowTest, ANewDayFillsTheNextRowsAndMovesTheStrip) {
  DailyRewardWorld w("INSERT INTO DailyRewards VALUES (7, 2, 1, 0), (8, 2, 1, 0), (9, 2, 1, 0),"
                     "(10, 2, 1, 0), (11, 2, 1, 0), (12, 2, 1, 0);");
  w.FillDay(-3);
  w.FillDay(-2);
  w.FillDay(-1);
  w.OpenAt(11, 0);
  EXPECT_EQ(w.Ids().back(), 12);
  EXPECT_EQ(w.Ids().size(), 12u);
  const std::vector<std::string> numbers{"2", "3", "4", "5", "6"};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(w.Text("Text" + std::to_string(n)), numbers[n - 1]);
    EXPECT_EQ(w.Shown("Arrow" + std::to_string(n)), n <= 3);
  }
}

TEST_F(DailyRewardWindowTest, TheTableEndStartsTheCycleAgain) {
  FillDay(-2);
  FillDay(-1);  // rewards 1-6 used: the sample table is done
  OpenAt(11, 0);
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Text("MoneyItem2Num"), "100");
  EXPECT_EQ(Text("Text1"), "1");
}

// A claim grants once, stores its status, closes 2 s later with DailyRewardEvent; a reopening
// of the band shows it collected with the buttons off.
TEST_F(DailyRewardWindowTest, ClaimOnceThenTheExitThenReopen) {
  FillDay(0);
  OpenAt(11, 0);
  const double money = Money();
  Tap();
  Tap();  // the second tap of a double tap
  EXPECT_EQ(Money(), money + 100);
  EXPECT_EQ(Statuses(), (std::vector<int>{0, 1, 0}));
  EXPECT_FALSE(Usable(1));
  Tick(1.9f);
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(dailyEvents, 0);
  Tick(0.2f);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(dailyEvents, 1);
  EXPECT_EQ(Part("BackgroundImage")->GetComponent<engine::Image>()->color.a, 0.0f);
  EXPECT_TRUE(Usable(1));  // re-armed by the exit
  Tap();                   // closed: nothing
  Open();
  EXPECT_EQ(Part("BackgroundImage")->GetComponent<engine::Image>()->color.a, 0.6f);  // shown again
  EXPECT_EQ(Sprite("Status2"), "status-ok");
  EXPECT_FALSE(Usable(1));
  Tap();
  EXPECT_EQ(Money(), money + 100);
  EXPECT_EQ(dailyEvents, 1);
}

TEST_F(DailyRewardWindowTest, TheEveningIsDoubledOnlyAfterMorningAndDay) {
  struct Case {
    std::vector<int> statuses;
    double gained;
  };
  for (const Case& c : std::vector<Case>{{{1, 1, 0}, 300}, {{0, 1, 0}, 150}, {{1, 0, 0}, 150}, {{0, 0, 0}, 150}}) {
    DailyRewardWorld w;
    w.FillDay(0, c.statuses);
    w.OpenAt(16, 0);
    const double money = w.Money();
    w.Tap();
    EXPECT_EQ(w.Money(), money + c.gained) << c.statuses[0] << c.statuses[1];
  }
}

// The band is the one at the tap: open at 09:59, tap at 10:01 claims the day slot.
TEST_F(DailyRewardWindowTest, ATapAfterTheBandChangedClaimsTheNewBand) {
  FillDay(0);
  OpenAt(9, 59);
  At(10, 1);
  const double money = Money();
  Tap();
  EXPECT_EQ(Statuses(), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(Money(), money + 100);
}

// Open at 23:59, tap past midnight: today's rows are gone, nothing is granted.
TEST_F(DailyRewardWindowTest, ATapAcrossMidnightGrantsNothing) {
  FillDay(0);
  OpenAt(23, 59);
  At(0, 1, 1);
  const double money = Money();
  engine::LogCapture log;
  Tap();
  EXPECT_EQ(log.Count("no open slot 1 today"), 1u);
  EXPECT_EQ(Money(), money);
  EXPECT_EQ(Statuses(), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(IsOpen());
}

// Yesterday evening's Twice is not carried into this morning: an offline opening resets the
// calendar (today's rows open again, content hidden); at the next opening a tap before the
// drawing does nothing, and the morning claim after it is plain.
TEST_F(DailyRewardWindowTest, YesterdaysTwiceDoesNotDoubleAMorningClaim) {
  FillDay(0, {1, 1, 0});
  OpenAt(16, 0);
  ASSERT_EQ(daily->buttonsStatus, DailyRewardWindowController::ButtonsStatus::Twice);
  daily->CloseButtonHandler();
  At(8, 0, 1);
  ServerSays(Reply::HttpError);
  Open();
  EXPECT_EQ(Statuses(), (std::vector<int>{0, 0, 0}));  // reset: rows 1-3 dated this morning
  daily->CloseButtonHandler();
  ServerSays(Reply::Date, s.clock->NowUnix());
  s.r.router->showDailyRewardWindow();
  Tap();  // before the reply: nothing
  EXPECT_EQ(s.r.w.StoredRows().size(), 0u);
  Settle();
  Tap();
  EXPECT_EQ(s.r.w.StoredRows(), (std::vector<std::tuple<int, std::string, int>>{{21, "2", 0}}));  // reward 1, plain
}

// Closed during the 2 s exit: no event; reopened, a tap while the reply is awaited does nothing.
TEST_F(DailyRewardWindowTest, CloseDuringTheExitThenReopenAndTapDuringTheWait) {
  FillDay(0);
  OpenAt(11, 0);
  const double money = Money();
  Tap();
  Tick(1.0f);
  daily->CloseButtonHandler();
  Tick(2.0f);
  EXPECT_EQ(dailyEvents, 0);
  s.r.router->showDailyRewardWindow();
  Tap();
  Settle();
  EXPECT_EQ(Money(), money + 100);
  EXPECT_EQ(Sprite("Status2"), "status-ok");
  EXPECT_FALSE(Usable(1));
}

// The clock set back: an hour (the morning's band again, its own slot still open), a day (the
// rows now dated tomorrow: three slots to come, buttons off, nothing to claim).
TEST_F(DailyRewardWindowTest, TheClockSetBack) {
  FillDay(0, {0, 1, 0});
  OpenAt(9, 30);
  EXPECT_EQ(Sprite("Status1"), "status-empty");
  EXPECT_EQ(Text("AwardText1"), "Reward available");
  daily->CloseButtonHandler();

  OpenAt(11, 0, -1);
  for (const char* k : {"1", "2", "3"}) EXPECT_TRUE(Shown(std::string("AwardTimer") + k));
  EXPECT_FALSE(Usable(1));
  const double money = Money();
  Tap();
  EXPECT_EQ(Money(), money);
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3}));
}

// Bad rows: a reward the table lacks (its fixed line, nothing granted, the slot not drawn),
// and a reward naming an item without a static row (nothing granted, status stays 0).
TEST_F(DailyRewardWindowTest, BadRowsGrantNothing) {
  {
    DailyRewardWorld w("UPDATE DailyRewards SET reward_type = 1, item_id = 987654 WHERE id = 2;");
    w.FillDay(0);
    w.OpenAt(11, 0);
    engine::LogCapture log;
    w.Tap();
    EXPECT_EQ(log.Count("names item 987654"), 1u);
    EXPECT_EQ(w.s.r.w.StoredRows().size(), 0u);
    EXPECT_EQ(w.Statuses(), (std::vector<int>{0, 0, 0}));
  }
  DailyRewardWorld w;
  w.FillDay(0);
  w.Progress().DeleteRowData<MetricsTypes::DailyRewards>(2);
  auto orphan = std::make_shared<MetricsTypes::DailyRewards>(*w.Progress().GetRowData<MetricsTypes::DailyRewards>(1));
  orphan->id = 99;
  orphan->number = 2;
  w.Progress().AddRowData(orphan);
  w.At(11, 0);
  w.ServerSays(Reply::Date, w.s.clock->NowUnix());
  engine::LogCapture log;
  w.Open();
  EXPECT_FALSE(w.Shown("MoneyItem2"));
  EXPECT_FALSE(w.Shown("Item2"));
  const double money = w.Money();
  w.Tap();
  EXPECT_EQ(log.Count("ERROR: невозможно выдать ежедневную награду id = 99"), 1u);
  EXPECT_EQ(w.Money(), money);
  EXPECT_EQ(w.Statuses(), (std::vector<int>{0, 0, 0}));
}

// A write failing part-way, after the grant (the status) or in it: nothing changes, in the
// file, on the survivor or on the bus.
TEST_F(DailyRewardWindowTest, AClaimFailingPartWayChangesNothing) {
  struct Case {
    const char* what;
    int hour;  // 9: the morning slot (an item), 11: the day slot (money)
    const char* trigger;
  };
  const std::vector<Case> cases{
      {"status after an item", 9, "BEFORE UPDATE ON DailyRewards"},
      {"status after money", 11, "BEFORE UPDATE ON DailyRewards"},
      {"the item itself", 9, "BEFORE INSERT ON Inventory"},
      {"the money itself", 11, "BEFORE UPDATE ON Variables"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DailyRewardWorld w;
    w.FillDay(0);
    w.At(c.hour, 0);
    w.ServerSays(Reply::Date, w.s.clock->NowUnix());
    w.Open();
    {
      SQLite::Database db(w.s.r.w.world.ProgressFile(), SQLite::OPEN_READWRITE);
      db.exec(std::string("CREATE TRIGGER refuse ") + c.trigger + " BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    }
    const double money = w.Money();
    w.s.r.w.sent.Clear();
    engine::LogCapture log;
    w.Tap();
    EXPECT_EQ(log.Count("not granted"), 1u);
    EXPECT_EQ(w.Money(), money);
    EXPECT_EQ(w.s.r.w.StoredRows().size(), 0u);
    EXPECT_EQ(w.Statuses(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(w.s.r.w.sent.balance, 0);
    EXPECT_TRUE(w.s.r.w.sent.hero.empty());
    SQLite::Database db(w.s.r.w.world.ProgressFile(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM DailyRewards WHERE status = 1").getInt(), 0);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM Inventory").getInt(), 0);
    w.Tick(3.0f);
    EXPECT_TRUE(w.IsOpen());  // no exit after a refused claim
    EXPECT_EQ(w.dailyEvents, 0);
  }
}

// Killed between the grant and the status write: the file, as the next start finds it, holds
// neither (the child process stalls in the status write and is killed there).
TEST_F(DailyRewardWindowTest, AKillBetweenGrantAndStatusLeavesNeither) {
  FillDay(0);
  OpenAt(11, 0);
  const double money = Money();
  const std::string file = s.r.w.world.ProgressFile();
  int granted[2];
  ASSERT_EQ(::pipe(granted), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(granted[0]);
    {
      SQLite::Database db(file, SQLite::OPEN_READWRITE);
      db.exec("CREATE TRIGGER stall BEFORE UPDATE ON DailyRewards BEGIN SELECT count(*) FROM (WITH RECURSIVE "
              "c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c); END;");
    }
    engine::Log::AddSink([&](const engine::LogEntry& e) {
      if (e.text.find("granted (100)") != std::string::npos) (void)!::write(granted[1], "g", 1);
    });
    Tap();
    ::_exit(3);  // never reached: the status write does not end
  }
  ::close(granted[1]);
  char mark = 0;
  const bool reached = ::read(granted[0], &mark, 1) == 1;
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(granted[0]);
  ASSERT_TRUE(reached) << "the child never granted";
  EXPECT_TRUE(WIFSIGNALED(status));
  SQLite::Database db(file, SQLite::OPEN_READWRITE);
  db.exec("DROP TRIGGER stall");
  EXPECT_EQ(db.execAndGet("SELECT number FROM Variables WHERE name = 'wood_rubles'").getDouble(), money);
  EXPECT_EQ(db.execAndGet("SELECT count(*) FROM DailyRewards WHERE status = 0").getInt(), 3);
}

// The grant's events reach listeners once the claim is in the file.
TEST_F(DailyRewardWindowTest, TheGrantsEventsComeAfterTheCommit) {
  FillDay(0);
  OpenAt(11, 0);
  std::vector<int> seen;
  G::O->EventsServer->AddListener<UpdateBalanceEvent>(engine::Handle<engine::Object>(G::O), &seen,
                                                      [&](const auto&) { seen = Statuses(); });
  Tap();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 0}));
}

}  // namespace
