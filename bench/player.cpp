// The player state's hot paths on a 60-row inventory: the stats with a full outfit (every slot
// worn, the active weapon counting), the owned amount of an item, and one committed write of a
// new or merged row as the item factory makes it, beside a plain SQLiteCpp insert on a file with
// the same settings (WAL). Writes run with the default synchronous mode (argument 2: each commit
// waits for the disk) and with it off (argument 0), which leaves the cost of the code around it.
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "player/inventory/BackpackRow.hpp"
#include "tests/player/support/PlayerWorld.hpp"

namespace {

constexpr int kRows = 60;

// The log lines of the stats go nowhere here; making them is part of the cost.
struct QuietLog {
  int sink = engine::Log::AddSink([](const engine::LogEntry&) {});
  ~QuietLog() { engine::Log::RemoveSink(sink); }
};

// A survivor wearing something in every slot 1 to 12, the rest of 60 rows in the backpack.
struct Outfitted {
  QuietLog quiet;
  player_test::PlayerWorld w;
  Outfitted() {
    w.world.EditDictionary(
        "INSERT INTO Equipment (id, name, pic, influence_attack, influence_speed, influence_shoot, influence_health,"
        " place_type, colore_type, influence_common, gun_type) VALUES"
        " (300, 'Bike', 'Bike', 1, 1.3, 1, 1, 6, 1, 0, 0),"
        " (301, 'Lighter', 'Lighter', 1.1, 1, 1, 1, 7, 1, 0, 0),"
        " (302, 'Compass', 'Compass', 1, 1, 1.1, 1, 8, 1, 0, 0);");
    w.BootAndStart();
    const std::pair<int, int> worn[] = {{75, 1}, {77, 2}, {79, 3}, {78, 4}, {76, 5}, {300, 6},
                                        {301, 7}, {302, 8}, {19, 9}, {9, 10}, {1, 11}, {30, 12}};
    for (const auto& [item, placement] : worn) w.AddRow(item, "1", placement);
    for (int i = static_cast<int>(std::size(worn)); i < kRows; ++i) w.AddRow(i % 2 ? 81 : 83, "2.5", 0);
    w.player->currentWeaponSlot = 9;
  }
};

void SetSynchronous(engine::sql::Database& db, int mode) { db.Execute("PRAGMA synchronous = " + std::to_string(mode)); }

void BM_calcStuffStats_FullOutfit(benchmark::State& state) {
  Outfitted o;
  for (auto _ : state) benchmark::DoNotOptimize(o.w.player->calcStuffStats(0, 0, 0, 0, 0));
}
BENCHMARK(BM_calcStuffStats_FullOutfit);

void BM_checkAvailableItems_60Rows(benchmark::State& state) {
  Outfitted o;
  for (auto _ : state) benchmark::DoNotOptimize(o.w.player->checkAvailableItems(83));
}
BENCHMARK(BM_checkAvailableItems_60Rows);

// What the item factory's add does for an item not held yet: the walk for the last row of the
// item, the insert of a backpack row (its own committed transaction), then its two events.
void BM_AddItem_NewRow(benchmark::State& state) {
  Outfitted o;
  DataManager& progress = o.w.Progress();
  SetSynchronous(*progress.sqlite, static_cast<int>(state.range(0)));
  EventsServer& bus = *G::O->EventsServer;
  for (auto _ : state) {
    int found = 0;
    for (const auto& row : progress.GetTableData<MetricsTypes::Inventory>())
      if (row->item_id == 16) found = row->id;
    benchmark::DoNotOptimize(found);
    const int id = InsertBackpackRow(progress, 16, 1);
    auto got = std::make_shared<HeroEvent>();
    got->status = HeroEvent::Status::GetItem;
    got->value = 16;
    bus.Invoke(got);
    auto consumed = std::make_shared<UpdateStatusEvent>();
    consumed->type = "ConsumeItem";
    bus.Invoke(consumed);
    state.PauseTiming();
    progress.DeleteRowData<MetricsTypes::Inventory>(id);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddItem_NewRow)->Arg(2)->Arg(0);

// The same for an item already held: its last row's count grows by the amount.
void BM_AddItem_Merge(benchmark::State& state) {
  Outfitted o;
  DataManager& progress = o.w.Progress();
  SetSynchronous(*progress.sqlite, static_cast<int>(state.range(0)));
  EventsServer& bus = *G::O->EventsServer;
  for (auto _ : state) {
    std::shared_ptr<MetricsTypes::Inventory> last;
    for (const auto& row : progress.GetTableData<MetricsTypes::Inventory>())
      if (row->item_id == 83) last = row;
    last->count = InventoryCount::Add(*last->count, "1");
    progress.UpdateRowData(last);
    auto got = std::make_shared<HeroEvent>();
    got->status = HeroEvent::Status::GetItem;
    got->value = 83;
    bus.Invoke(got);
    auto consumed = std::make_shared<UpdateStatusEvent>();
    consumed->type = "ConsumeItem";
    bus.Invoke(consumed);
  }
}
BENCHMARK(BM_AddItem_Merge)->Arg(2)->Arg(0);

// The baseline: one prepared INSERT, committed on its own.
void BM_Plain_Insert(benchmark::State& state) {
  engine::test::TempDir dir;
  SQLite::Database db(dir.File("plain.db"), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("PRAGMA journal_mode = WAL");
  db.exec("PRAGMA synchronous = " + std::to_string(state.range(0)));
  db.exec("CREATE TABLE Inventory (id INTEGER PRIMARY KEY, item_id INTEGER, count TEXT, placement INTEGER)");
  for (int i = 0; i < kRows; ++i) db.exec("INSERT INTO Inventory (item_id, count, placement) VALUES (83, '2.5', 0)");
  SQLite::Statement insert(db, "INSERT INTO Inventory (item_id, count, placement) VALUES (?, ?, ?)");
  SQLite::Statement remove(db, "DELETE FROM Inventory WHERE id = ?");
  for (auto _ : state) {
    insert.bind(1, 16);
    insert.bind(2, "1");
    insert.bind(3, 0);
    insert.exec();
    insert.reset();
    state.PauseTiming();
    remove.bind(1, static_cast<int64_t>(db.getLastInsertRowid()));
    remove.exec();
    remove.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Plain_Insert)->Arg(2)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
