// The daily reward window. Opening: from the router's trigger to the calendar drawn, with 30
// stored rows (nine play days behind, today's three) and the loopback server answering at
// once; the reference is the same server-time GET alone through the engine's web layer, so the
// ratio is what the window adds to the exchange. Claim: the take button's claim of a money
// slot (grant and status in one transaction); the reference is a plain SQLiteCpp transaction
// writing the same two rows into a file of the same journal settings.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <string>

#include "engine/core/Log.hpp"
#include "tests/support/ui/DailyRewardWorld.hpp"

namespace {

using daily_test::DailyRewardWorld;

struct QuietLog {
  int sink = engine::Log::AddSink([](const engine::LogEntry&) {});
  ~QuietLog() { engine::Log::RemoveSink(sink); }
};

std::string ThirtyRewards() {
  std::string sql;
  for (int id = 7; id <= 30; ++id) sql += "INSERT INTO DailyRewards VALUES (" + std::to_string(id) + ", 2, 10, 0);";
  return sql;
}

struct Booted {
  QuietLog quiet;
  DailyRewardWorld w{ThirtyRewards()};
  Booted() {
    w.server.maxRequests = 1 << 30;  // every iteration asks
    for (int day = -9; day <= 0; ++day) w.FillDay(day, {0, 0, 0});
    w.At(11, 0);
    w.ServerSays(DailyRewardWorld::Reply::Date, w.s.clock->NowUnix());
  }
};

void BM_DailyWindow_TriggerToDrawn30Rows(benchmark::State& state) {
  Booted b;
  std::size_t drawn = 0;
  for (auto _ : state) {
    b.w.s.r.router->showDailyRewardWindow();
    for (int i = 0; i < 1000 && !b.w.daily->drawn(); ++i) {
      b.w.engine().http().Wait(1);
      b.w.engine().Tick(0.1f);
    }
    state.PauseTiming();
    drawn += b.w.daily->drawn() && b.w.Text("MoneyItem2Num") == "10";
    b.w.daily->CloseButtonHandler();
    b.w.engine().Tick(0.1f);
    state.ResumeTiming();
  }
  if (drawn == 0 || drawn != static_cast<std::size_t>(state.iterations())) state.SkipWithError("not drawn every time");
  if (b.w.Ids().size() != 30) state.SkipWithError("the calendar does not hold 30 rows");
  state.counters["drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_DailyWindow_TriggerToDrawn30Rows)->Unit(benchmark::kMicrosecond);

void BM_Reference_ServerTimeGet(benchmark::State& state) {
  Booted b;
  engine::AsyncHttpClient client(b.w.engine().http());
  const std::string url = b.w.client->host + "test.php?type=server_time";
  std::size_t replies = 0;
  for (auto _ : state) {
    bool done = false;
    client.Get(url, nullptr, [&](const engine::HttpResponse& r) { done = r.status == 200; });
    for (int i = 0; i < 1000 && !done; ++i) {
      b.w.engine().http().Wait(1);
      b.w.engine().Tick(0.1f);
    }
    replies += done;
  }
  if (replies == 0 || replies != static_cast<std::size_t>(state.iterations())) state.SkipWithError("a reply was missed");
}
BENCHMARK(BM_Reference_ServerTimeGet)->Unit(benchmark::kMicrosecond);

void BM_DailyWindow_Claim(benchmark::State& state) {
  Booted b;
  b.w.Open();
  std::size_t claims = 0;
  for (auto _ : state) {
    b.w.Tap();
    state.PauseTiming();
    claims += b.w.Statuses()[28] == 1;
    b.w.SetStatus(29, 0);
    b.w.daily->StopRoutine("Exit");
    b.w.daily->SetRewardBlocksStatus();  // the slot open again, the buttons back on
    state.ResumeTiming();
  }
  if (claims == 0 || claims != static_cast<std::size_t>(state.iterations())) state.SkipWithError("not one claim per tap");
  state.counters["claims"] = static_cast<double>(claims);
}
BENCHMARK(BM_DailyWindow_Claim)->Unit(benchmark::kMicrosecond);

void BM_Reference_PlainTwoWriteTransaction(benchmark::State& state) {
  Booted b;
  SQLite::Database db(b.w.s.r.w.world.dir.File("plain.db"), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("PRAGMA journal_mode = WAL");
  db.exec("PRAGMA synchronous = NORMAL");  // as the game's store
  db.exec("CREATE TABLE Variables (id integer primary key, name text, number real, text text);"
          "CREATE TABLE DailyRewards (id integer primary key, date integer, number integer, status integer);"
          "INSERT INTO Variables (name, number) VALUES ('wood_rubles', 0);"
          "INSERT INTO DailyRewards SELECT id, date, number, status FROM (SELECT 29 AS id, 0 AS date, 2 AS number,"
          " 0 AS status);");
  SQLite::Statement money(db, "UPDATE Variables SET number = number + 10 WHERE name = 'wood_rubles'");
  SQLite::Statement status(db, "UPDATE DailyRewards SET status = 1 - status WHERE id = 29");
  std::size_t commits = 0;
  for (auto _ : state) {
    SQLite::Transaction tx(db);
    commits += money.exec() == 1 && status.exec() == 1;
    money.reset();
    status.reset();
    tx.commit();
  }
  if (commits == 0) state.SkipWithError("nothing written");
}
BENCHMARK(BM_Reference_PlainTwoWriteTransaction)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
