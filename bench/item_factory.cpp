// The item factory's AddInventoryItem on a 60-row inventory (the walk for the item's last row,
// one committed write of a new or merged row, then its two events), beside the same insert done
// with plain SQLiteCpp: the store's table and statement, one implicit transaction, on a file
// with the same settings (WAL). Argument: the synchronous mode, 2 (FULL: each commit waits for
// the disk), 1 (NORMAL, the game's setting) or 0 (OFF: leaves the cost of the code around the
// write).
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.hpp"
#include "tests/support/player/CellsWorld.hpp"

namespace {

constexpr int kRows = 60;

struct QuietLog {
  int sink = engine::Log::AddSink([](const engine::LogEntry&) {});
  ~QuietLog() { engine::Log::RemoveSink(sink); }
};

struct Stocked {
  QuietLog quiet;
  player_test::CellsWorld w;
  explicit Stocked(int synchronous) {
    w.BootFactory();
    for (int i = 0; i < kRows; ++i) w.AddRow(i % 2 ? 81 : 83, "2.5", i < 12 ? i + 1 : 0);
    w.Progress().sqlite->Execute("PRAGMA synchronous = " + std::to_string(synchronous));
  }
};

void BM_AddInventoryItem_NewRow(benchmark::State& state) {
  Stocked s(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const int id = s.w.factory->AddInventoryItem(16, "1", false);
    state.PauseTiming();
    s.w.Progress().DeleteRowData<MetricsTypes::Inventory>(id);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddInventoryItem_NewRow)->Arg(2)->Arg(1)->Arg(0);

void BM_AddInventoryItem_Merge(benchmark::State& state) {
  Stocked s(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(s.w.factory->AddInventoryItem(83, "1", false));
}
BENCHMARK(BM_AddInventoryItem_Merge)->Arg(2)->Arg(1)->Arg(0);

// The baseline: the store's INSERT of a whole row (its id the largest + 1, as the store keeps
// it), prepared once and committed on its own.
void BM_PlainSQLiteCpp_Insert(benchmark::State& state) {
  engine::test::TempDir dir;
  SQLite::Database db(dir.File("plain.db"), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("PRAGMA journal_mode = WAL");
  db.exec("PRAGMA synchronous = " + std::to_string(state.range(0)));
  db.exec("CREATE TABLE \"Inventory\" (\"id\" integer primary key, \"item_id\" integer, \"count\" varchar(140), "
          "\"placement\" integer)");
  for (int i = 0; i < kRows; ++i) db.exec("INSERT INTO Inventory (item_id, count, placement) VALUES (83, '2.5', 0)");
  SQLite::Statement insert(db, "INSERT INTO \"Inventory\" (\"id\", \"item_id\", \"count\", \"placement\") VALUES (?, ?, ?, ?)");
  const int id = kRows + 1;
  const std::string remove = "DELETE FROM \"Inventory\" WHERE \"id\" = " + std::to_string(id);
  for (auto _ : state) {
    insert.bind(1, id);
    insert.bind(2, 16);
    insert.bind(3, "1");
    insert.bind(4, 0);
    insert.exec();
    insert.reset();
    state.PauseTiming();
    db.exec(remove);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlainSQLiteCpp_Insert)->Arg(2)->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
