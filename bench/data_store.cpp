// The table store's hot operations, each beside the same work done with plain SQLiteCpp
// statements on a file with the same settings (WAL). Writes run with the same synchronous mode
// on both sides, the argument: 2 (FULL, each commit waits for the disk), 1 (NORMAL, the game's
// setting: no wait in WAL) and 0 (OFF), which leaves only the cost of the code around the write.
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Paths.hpp"
#include "engine/sql/Database.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/ProgressVariables.hpp"

namespace {

// The read benchmarks cycle through ids 1 to kRows and the plain insert numbers its rows from
// kRows + 1, so both rely on the seeded rows having exactly those ids.
constexpr int kRows = 100;

// A small record with one nullable column; its id comes from DataType. The plain select reads
// columns by position (id 0, item_id 1, count 2, placement 3), so a change to the column order
// here must be made there too.
struct Item : DataType {
  int item_id = 0;
  std::optional<std::string> count;
  int placement = 0;
  static const engine::sql::Schema& Schema() {
    // Static because MakeStore puts the address of this schema in the record type list, so the
    // object has to outlive the stores.
    static const engine::sql::Schema s = engine::sql::SchemaOf<Item>("Item")
        .Column("id", &Item::id).Column("item_id", &Item::item_id).Column("count", &Item::count)
        .Column("placement", &Item::placement).Build();
    return s;
  }
};

// A temporary directory for one benchmark run. Each benchmark declares it before its stores and
// databases, so it is destroyed after them and the files are closed by the time they are removed.
class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "valdra-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place with a unique ending, so the pattern must be a
    // writable string, and it holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ec;
    // The error_code form reports a failed removal without throwing, since an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The id is left alone: the plain insert sets its own, and the store is handed the item as it is.
// The placement repeats from 0 to 12, so item 15 gets 2.
std::shared_ptr<Item> MakeItem(int i) {
  auto item = std::make_shared<Item>();
  item->item_id = i;
  item->count = "1.75";
  item->placement = i % 13;
  return item;
}

std::vector<DataVariableInitializer> Declarations() {
  std::vector<DataVariableInitializer> out;
  // Names and texts are copied into strings the declarations own. A variable without text stays
  // nullopt, which is not the same as an empty text.
  for (const auto& v : kProgressVariables)
    out.push_back({std::string(v.name), v.number, v.text ? std::optional<std::string>(std::string(*v.text)) : std::nullopt});
  return out;
}

// A progress-like store with kRows rows and the game's declared variables.
std::unique_ptr<DataManager> MakeStore(const std::string& file, bool caching) {
  auto store = std::make_unique<DataManager>();
  store->dataTypesNamespace = "BenchTypes";
  // Replaces the store's list of record types, so Item is the one record class here, under the
  // same group name as above.
  store->recordTypes = std::vector<RecordType>{{"BenchTypes", "Item", &Item::Schema()}};
  store->enableDataCaching = caching;
  store->dataVariablesDeclaration = Declarations();
  store->sqlite = std::make_shared<engine::sql::Database>(file, engine::sql::OpenMode::ReadWrite);
  // Open comes after the group, record types, declarations and connection have all been set.
  store->Open();
  // Only an empty table is filled, so opening a file that already has rows does not double them.
  if (store->GetTableData<Item>().empty()) {
    std::vector<std::shared_ptr<Item>> rows;
    for (int i = 0; i < kRows; ++i) rows.push_back(MakeItem(i));
    store->AddTableData(rows);
  }
  return store;
}

// The same file layout for the plain side, made by the store, then used only through SQLiteCpp.
std::unique_ptr<SQLite::Database> MakePlain(const std::string& file) {
  // The returned store is discarded, so it is destroyed at the end of this statement and has let
  // go of the file before the plain connection opens it.
  MakeStore(file, false);
  auto db = std::make_unique<SQLite::Database>(file, SQLite::OPEN_READWRITE, engine::sql::Database::kDefaultBusyTimeoutMs);
  db->exec("PRAGMA journal_mode = WAL");
  return db;
}

void BM_Store_GetRowData_Cached(benchmark::State& state) {
  Folder dir;
  auto store = MakeStore(dir.File("store.db"), true);
  int id = 0;
  for (auto _ : state) {
    // Ids go round from 1 to 100: 0 gives 1, 99 gives 100, and 100 gives 1 again.
    id = id % kRows + 1;
    benchmark::DoNotOptimize(store->GetRowData<Item>(id));
  }
}
BENCHMARK(BM_Store_GetRowData_Cached);

// Caching is off here, which makes this the fair partner of BM_Plain_SelectRowById; the gap
// between them is what the store's own code costs.
void BM_Store_GetRowData_Uncached(benchmark::State& state) {
  Folder dir;
  auto store = MakeStore(dir.File("store.db"), false);
  int id = 0;
  for (auto _ : state) {
    id = id % kRows + 1;
    benchmark::DoNotOptimize(store->GetRowData<Item>(id));
  }
}
BENCHMARK(BM_Store_GetRowData_Uncached);

void BM_Plain_SelectRowById(benchmark::State& state) {
  Folder dir;
  auto db = MakePlain(dir.File("plain.db"));
  // Prepared once outside the loop, so the timed part is binding, stepping and reading, not
  // parsing SQL.
  SQLite::Statement q(*db, "SELECT * FROM Item WHERE id = ?");
  int id = 0;
  for (auto _ : state) {
    id = id % kRows + 1;
    q.bind(1, id);
    // A new shared record is made on each pass, so the plain figure includes the allocation.
    auto row = std::make_shared<Item>();
    if (q.executeStep()) {
      row->id = q.getColumn(0).getInt();
      row->item_id = q.getColumn(1).getInt();
      // getString turns NULL into an empty string, so the null test is what keeps a missing count
      // apart from an empty one.
      if (!q.getColumn(2).isNull()) row->count = q.getColumn(2).getString();
      row->placement = q.getColumn(3).getInt();
    }
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so the next
    // pass depends on this call.
    q.reset();
    benchmark::DoNotOptimize(row);
  }
}
BENCHMARK(BM_Plain_SelectRowById);

void BM_Store_GetVariable_Cached(benchmark::State& state) {
  Folder dir;
  auto store = MakeStore(dir.File("store.db"), true);
  const std::string name = "wood_rubles";
  store->GetVariable(name);  // enters the cache on first read
  for (auto _ : state) benchmark::DoNotOptimize(store->GetVariable(name));
}
BENCHMARK(BM_Store_GetVariable_Cached);

void BM_Plain_SelectVariable(benchmark::State& state) {
  Folder dir;
  auto db = MakePlain(dir.File("plain.db"));
  SQLite::Statement q(*db, "SELECT * FROM Variables WHERE name = ?");
  const std::string name = "wood_rubles";
  for (auto _ : state) {
    q.bind(1, name);
    DataVariable v;
    if (q.executeStep()) {
      v.id = q.getColumn(0).getInt();
      v.name = q.getColumn(1).getString();
      v.number = q.getColumn(2).getDouble();
      if (!q.getColumn(3).isNull()) v.text = q.getColumn(3).getString();
    }
    q.reset();
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_Plain_SelectVariable);

// The synchronous setting belongs to a connection and is not stored in the file, so it has to run
// on the very connection being measured. The overloads let both sides take it from the same
// benchmark argument.
void Synchronous(benchmark::State& state, engine::sql::Database& db) {
  db.Execute("PRAGMA synchronous = " + std::to_string(state.range(0)));
}
void Synchronous(benchmark::State& state, SQLite::Database& db) {
  db.exec("PRAGMA synchronous = " + std::to_string(state.range(0)));
}

void BM_Store_SetVariable(benchmark::State& state) {
  Folder dir;
  auto store = MakeStore(dir.File("store.db"), true);
  Synchronous(state, *store->sqlite);
  double money = 0;
  // The number goes up on each pass, so no write repeats the value already stored.
  for (auto _ : state) store->SetVariable("wood_rubles", ++money);
}
BENCHMARK(BM_Store_SetVariable)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_Plain_UpdateVariable(benchmark::State& state) {
  Folder dir;
  auto db = MakePlain(dir.File("plain.db"));
  Synchronous(state, *db);
  // The store's statement: both parts of the variable, the text kept as it is.
  SQLite::Statement q(*db, "UPDATE Variables SET number = ?, text = ? WHERE name = ?");
  double money = 0;
  for (auto _ : state) {
    q.bind(1, ++money);
    // Binding an index without a value binds NULL.
    q.bind(2);
    q.bind(3, "wood_rubles");
    q.exec();
    q.reset();
  }
}
BENCHMARK(BM_Plain_UpdateVariable)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_Store_AddRowData(benchmark::State& state) {
  Folder dir;
  auto store = MakeStore(dir.File("store.db"), true);
  Synchronous(state, *store->sqlite);
  int i = 0;
  // The table grows by one row per pass, as it does in BM_Plain_InsertRow, so both sides insert
  // into tables of similar size.
  for (auto _ : state) benchmark::DoNotOptimize(store->AddRowData(MakeItem(++i)));
}
BENCHMARK(BM_Store_AddRowData)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The store's statement with the store's id rule (largest id + 1, kept in memory).
void BM_Plain_InsertRow(benchmark::State& state) {
  Folder dir;
  auto db = MakePlain(dir.File("plain.db"));
  Synchronous(state, *db);
  SQLite::Statement q(*db, "INSERT INTO \"Item\" (\"id\", \"item_id\", \"count\", \"placement\") VALUES (?, ?, ?, ?)");
  int i = 0;
  // The seeded rows end at id 100, so the first row inserted here gets 101.
  int lastId = kRows;
  for (auto _ : state) {
    auto row = MakeItem(++i);
    row->id = ++lastId;
    q.bind(1, row->id);
    q.bind(2, row->item_id);
    // The count can be read without a test because MakeItem sets it on every item.
    q.bind(3, *row->count);
    q.bind(4, row->placement);
    q.exec();
    q.reset();
    benchmark::DoNotOptimize(row);
  }
}
BENCHMARK(BM_Plain_InsertRow)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The start-up cost: the static and text stores from the built sample content, the progress
// store on a new file.
void BM_OpenThreeStores(benchmark::State& state) {
  const std::string dictFile = (engine::DatabaseDir() / "dictionary.db").string();
  const std::string textFile = (engine::DatabaseDir() / "localization.db").string();
  // Checked before the timed loop, so absent sample files end the run with a clear message.
  if (!std::filesystem::exists(dictFile) || !std::filesystem::exists(textFile)) {
    state.SkipWithError("sample databases not built");
    return;
  }
  Folder dir;
  const std::string progressFile = dir.File("progress.db");
  const auto open = [](const std::string& file, const char* group, bool readOnly) {
    auto store = std::make_unique<DataManager>();
    store->dataTypesNamespace = group;
    store->isReadOnly = readOnly;
    store->enableDataCaching = true;
    // Only the progress store gets declared variables; the two read-only stores go without. The
    // record type list keeps its default here, unlike in MakeStore, and only the group name is
    // passed.
    if (!readOnly) store->dataVariablesDeclaration = Declarations();
    store->sqlite = std::make_shared<engine::sql::Database>(
        file, readOnly ? engine::sql::OpenMode::Immutable : engine::sql::OpenMode::ReadWrite);
    store->Open();
    return store;
  };
  for (auto _ : state) {
    auto dictionary = open(dictFile, "DictTypes", true);
    auto texts = open(textFile, "L10nTypes", true);
    auto progress = open(progressFile, "MetricsTypes", false);
    // Closing the stores and deleting the file are kept out of the timing, so the figure covers
    // opening alone.
    state.PauseTiming();
    dictionary.reset();
    texts.reset();
    progress.reset();
    // WAL mode can leave -wal and -shm files beside the database. All three names are removed so
    // that the next pass starts on a new file; remove returns false for an absent one and does not
    // throw.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(progressFile + suffix);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenThreeStores)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
