// The survivor's death over 60 inventory rows, 40 of them taken. Its store work (the 40
// deletes, both corpse variables, the vitals of the two resets: 48 writes) in one
// DataManager::Transaction of the progress store, beside the same statements in one plain
// SQLiteCpp transaction on a file with the same settings (WAL, the same synchronous mode); and
// the whole death step (HPCheck: Died, the dictionary reads, the store work, the equipment
// refreshes at the commit, the body marked) beside them. Argument: the synchronous mode, 2
// (FULL), 1 (NORMAL, the game's setting) or 0 (OFF: leaves the cost of the code around the
// writes). Each iteration starts from the 60 rows again, its log checkpointed (untimed); a run
// that takes other than 40 rows fails.
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "foundation/data/records/ProgressVariables.hpp"
#include "tests/support/combat/DeathWorld.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace {

constexpr int kRows = 60;
constexpr int kTaken = 40;
const char* const kVitals[] = {"health", "food", "oxygen"};

struct QuietLog {
  int sink = engine::Log::AddSink([](const engine::LogEntry&) {});
  ~QuietLog() { engine::Log::RemoveSink(sink); }
};

// The rows of one stock: 40 of the backpack kinds (food, medicine, materials; some in slot 7),
// 20 worn or held, or kept for their kind.
struct StockRow {
  int item;
  int placement;
};
std::vector<StockRow> Stock() {
  namespace loot = combat_test::death_items;
  namespace items = combat_test::items;
  const int taken[] = {loot::Meat, loot::Bandage, loot::Planks, loot::Tarp};
  const int kept[] = {items::Cap, items::Jacket, items::Rifle, items::Knife, loot::OldMap};
  std::vector<StockRow> rows;
  for (int i = 0; i < kRows; ++i) {
    if (i % 3 == 2) {
      const int item = kept[(i / 3) % 5];
      rows.push_back({item, item == items::Cap ? 1 : 0});
    } else {
      const int item = taken[i % 4];
      rows.push_back({item, item == loot::Tarp ? 7 : 0});
    }
  }
  return rows;
}

struct DeathBench {
  QuietLog quiet;
  combat_test::DeathWorld d;
  PlayerManager* p = nullptr;
  std::vector<int> takenIds;  // this iteration's rows of the backpack kinds

  explicit DeathBench(int synchronous) {
    d.Boot();
    p = d.Survivor();
    d.s.w.Progress().sqlite->Execute("PRAGMA synchronous = " + std::to_string(synchronous));
  }
  // The 60 rows again, in one transaction; the taken list emptied.
  void Restock() {
    DataManager& store = d.s.w.Progress();
    {
      DataManager::Transaction tx(store);
      for (const auto& row : store.GetTableData<MetricsTypes::Inventory>()) store.DeleteRowData(row);
      tx.Commit();
    }
    takenIds.clear();
    DataManager::Transaction tx(store);
    for (const StockRow& r : Stock()) {
      const auto row = d.s.w.pw.AddRow(r.item, "1", r.placement);
      if (r.item != combat_test::items::Cap && r.item != combat_test::items::Jacket &&
          r.item != combat_test::items::Rifle && r.item != combat_test::items::Knife &&
          r.item != combat_test::death_items::OldMap)
        takenIds.push_back(row->id);
    }
    tx.Commit();
    // The restock's log is folded into the file here, so no timed commit pays its checkpoint.
    store.sqlite->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    p->lootDropWithPlacementForOrlend->clear();
  }
};

bool CheckTaken(benchmark::State& state, std::size_t taken) {
  if (taken == static_cast<std::size_t>(kTaken)) return true;
  state.SkipWithError(("took " + std::to_string(taken) + " rows, not " + std::to_string(kTaken)).c_str());
  return false;
}

// The death's writes through the game's store, in one transaction of the progress store.
void BM_DeathStoreWork_DataManager(benchmark::State& state) {
  DeathBench b(static_cast<int>(state.range(0)));
  DataManager& store = b.d.s.w.Progress();
  const std::string record = R"({"pos":[1.0,0.0,2.0],"lootDropItems":[],"lootDropItemsCount":[]})";
  std::size_t deletes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.Restock();
    if (!CheckTaken(state, b.takenIds.size())) break;
    state.ResumeTiming();
    DataManager::Transaction tx(store);
    for (int reset = 0; reset < 2; ++reset) {
      if (reset == 1) {
        for (int id : b.takenIds) store.DeleteRowData<MetricsTypes::Inventory>(id);
        store.SetVariable("player_corpse_position", record);
        store.SetVariable("player_corpse_scene", std::string("Location1"));
      }
      for (const char* vital : kVitals) store.SetVariable(vital, 100);
    }
    tx.Commit();
    deletes += b.takenIds.size();
  }
  state.counters["deletes"] = benchmark::Counter(static_cast<double>(deletes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DeathStoreWork_DataManager)->Arg(2)->Arg(1)->Arg(0);

// The same 48 statements with plain SQLiteCpp, prepared once, in one transaction.
void BM_DeathStoreWork_PlainSQLiteCpp(benchmark::State& state) {
  QuietLog quiet;
  engine::test::TempDir dir;
  SQLite::Database db(dir.File("plain.db"), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("PRAGMA journal_mode = WAL");
  db.exec("PRAGMA synchronous = " + std::to_string(state.range(0)));
  db.exec("CREATE TABLE \"Inventory\" (\"id\" integer primary key, \"item_id\" integer, \"count\" varchar(140), "
          "\"placement\" integer)");
  // The store's own Variables table, holding the game's declared variables.
  db.exec("CREATE TABLE Variables ( id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, number INTEGER, text TEXT )");
  {
    SQLite::Statement declare(db, "INSERT INTO Variables (name, number, text) VALUES (?, ?, NULL)");
    for (const auto& v : kProgressVariables) {
      declare.bind(1, std::string(v.name));
      declare.bind(2, v.number);
      declare.exec();
      declare.reset();
    }
  }
  SQLite::Statement insert(db, "INSERT INTO \"Inventory\" (\"id\", \"item_id\", \"count\", \"placement\") VALUES (?, ?, ?, ?)");
  SQLite::Statement remove(db, "DELETE FROM \"Inventory\" WHERE \"id\" = ?");
  SQLite::Statement variable(db, "UPDATE Variables SET number = ?, text = ? WHERE name = ?");
  const std::string record = R"({"pos":[1.0,0.0,2.0],"lootDropItems":[],"lootDropItemsCount":[]})";
  auto set = [&](const char* name, double number, const char* text) {
    variable.bind(1, number);
    if (text)
      variable.bind(2, text);
    else
      variable.bind(2);
    variable.bind(3, name);
    variable.exec();
    variable.reset();
  };
  int nextId = 1;
  std::vector<int> takenIds;
  std::size_t deletes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    db.exec("DELETE FROM Inventory");
    takenIds.clear();
    {
      SQLite::Transaction tx(db);
      for (const StockRow& r : Stock()) {
        const int id = nextId++;
        insert.bind(1, id);
        insert.bind(2, r.item);
        insert.bind(3, "1");
        insert.bind(4, r.placement);
        insert.exec();
        insert.reset();
        if (r.placement == 7 || r.item == combat_test::death_items::Meat || r.item == combat_test::death_items::Bandage ||
            r.item == combat_test::death_items::Planks)
          takenIds.push_back(id);
      }
      tx.commit();
    }
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");  // as the store's restock
    if (!CheckTaken(state, takenIds.size())) break;
    state.ResumeTiming();
    SQLite::Transaction tx(db);
    for (int reset = 0; reset < 2; ++reset) {
      if (reset == 1) {
        for (int id : takenIds) {
          remove.bind(1, id);
          remove.exec();
          remove.reset();
        }
        set("player_corpse_position", 0, record.c_str());
        set("player_corpse_scene", 0, "Location1");
      }
      for (const char* vital : kVitals) set(vital, 100, nullptr);
    }
    tx.commit();
    deletes += takenIds.size();
  }
  state.counters["deletes"] = benchmark::Counter(static_cast<double>(deletes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DeathStoreWork_PlainSQLiteCpp)->Arg(2)->Arg(1)->Arg(0);

// The whole death step: HPCheck on a survivor at 0 hit points.
void BM_DeathStep_Whole(benchmark::State& state) {
  DeathBench b(static_cast<int>(state.range(0)));
  std::size_t taken = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.Restock();
    b.p->isActive = true;
    b.p->hp = 0.0f;
    b.p->gameObject().SetTag("Player");
    state.ResumeTiming();
    b.p->HPCheck();
    state.PauseTiming();
    const std::size_t took = b.p->lootDropWithPlacementForOrlend->size();
    state.ResumeTiming();
    if (!CheckTaken(state, took)) break;
    taken += took;
  }
  state.counters["taken"] = benchmark::Counter(static_cast<double>(taken), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DeathStep_Whole)->Arg(2)->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
