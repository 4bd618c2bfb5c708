// Seeding of the progress Buildings table at start, with the stores opened by their components.
#include "foundation/data/BuildingsTableUpdater.hpp"

#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/sql/Arg.hpp"
#include "engine/sql/SqliteConnection.hpp"
#include "foundation/data/records/DictBase.hpp"
#include "foundation/global/Global.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "tests/support/engine/ScopedEnv.hpp"
#include "tests/foundation/data/StoreFixture.hpp"

namespace store_test {
namespace {

using engine::sql::SqliteConnection;

// Each test gets its own temporary folder, with db for the dictionary and data for the player's
// progress. The files outlive a call to Start, so calling it twice acts as two launches of the
// same installation.
class BuildingsSeeding : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the dictionary is prepared here; progress.db is left for the first start to create.
    std::filesystem::create_directories(dir.path() / "db");
    engine::sql::Database dict(DictFile(), engine::sql::OpenMode::ReadWrite);
    dict.CreateTable(DictTypes::Buildings::Schema());
    for (int id : {1, 2, 6, 7, 8}) AddStatic(dict, id);
  }
  std::string DictFile() const { return (dir.path() / "db" / "dictionary.db").string(); }
  static void AddStatic(engine::sql::Database& dict, int id) {
    // Only the id is set, so the other fields keep the defaults of the record class.
    DictTypes::Buildings b;
    b.id = id;
    dict.Insert(DictTypes::Buildings::Schema(), b);
  }

  // One start of the game: both stores on their objects, then the seeding when the scene starts.
  std::map<int, std::pair<int, int>> Start() {
    // The engine is local, so its components are gone on return and the tests can then open the
    // same files directly.
    engine::Engine e;
    auto* global = e.CreateObject("Global")->AddComponent<Global>();
    global->Dictionary = Store(e, "Dictionary", "dictionary.db", "DictTypes", true);
    DataManager* metrics = Store(e, "Metrics", "progress.db", "MetricsTypes", false);
    global->Metrics = metrics;
    e.CreateObject("Seeder")->AddComponent<BuildingsTableUpdater>();
    e.Tick(0.02f);
    // Keyed by building id, each value is the pair is_built, is_production_unlocked.
    std::map<int, std::pair<int, int>> rows;
    for (const auto& b : metrics->GetTableData<MetricsTypes::Buildings>())
      rows[b->id] = {b->is_built, b->is_production_unlocked};
    return rows;
  }
  DataManager* Store(engine::Engine& e, const char* object, const char* file, const char* group, bool readOnly) {
    auto* go = e.CreateObject(object);
    // The object stays inactive until all fields are set, so the components do not start with a
    // missing file name or type group.
    go->SetActive(false);
    auto* connection = go->AddComponent<SqliteConnection>();
    connection->databaseFile = file;
    connection->readOnly = readOnly;
    // Content leads to the db folder and UserData to the data folder, through the two environment
    // variables below.
    connection->location = readOnly ? engine::sql::DatabaseLocation::Content : engine::sql::DatabaseLocation::UserData;
    auto* store = go->AddComponent<DataManager>();
    store->dataTypesNamespace = group;
    store->isReadOnly = readOnly;
    store->enableDataCaching = true;
    go->SetActive(true);
    return store;
  }

  // Declared before the variables because their values use its path; destruction runs in reverse,
  // so the environment is restored before the folder object goes.
  TempDir dir;
  engine::test::ScopedEnv dbDir{"VALDRA_DB_DIR", (dir.path() / "db").string()};
  engine::test::ScopedEnv dataDir{"VALDRA_DATA_DIR", (dir.path() / "data").string()};
};

TEST_F(BuildingsSeeding, FirstRunAddsOneRowPerStaticBuildingBuiltOnlyForTheBase) {
  using Row = std::pair<int, int>;
  // Buildings 1, 6 and 7 start as built, 2 and 8 do not, and no production is unlocked.
  EXPECT_EQ(Start(), (std::map<int, Row>{{1, {1, 0}}, {2, {0, 0}}, {6, {1, 0}}, {7, {1, 0}}, {8, {0, 0}}}));
}

TEST_F(BuildingsSeeding, WithoutTheStoresNothingIsSeededAndTheReasonIsLogged) {
  engine::LogCapture log;
  engine::Engine e;
  e.CreateObject("Seeder")->AddComponent<BuildingsTableUpdater>();
  e.Tick(0.02f);
  EXPECT_TRUE(log.Contains("no Dictionary or Metrics store"));
}

TEST_F(BuildingsSeeding, LaterStartsOnlyAddRowsForNewBuildings) {
  Start();
  {
    // Row 2 is changed to built and unlocked, as if the player had progressed. The block closes
    // both databases before the next start.
    auto progress = OpenStore((dir.path() / "data" / "progress.db").string(),
                              StoreOptions{.types = RecordTypesIn("MetricsTypes")});
    auto restored = std::make_shared<MetricsTypes::Buildings>();
    restored->id = 2;
    restored->is_built = 1;
    restored->is_production_unlocked = 1;
    progress->UpdateRowData(restored);
    engine::sql::Database dict(DictFile(), engine::sql::OpenMode::ReadWrite);
    AddStatic(dict, 9);
    // Building 8 leaves the dictionary but its progress row is expected to stay, while 9 gains a
    // new row and 2 keeps its changed values.
    dict.Delete(DictTypes::Buildings::Schema(), 8);
  }
  using Row = std::pair<int, int>;
  EXPECT_EQ(Start(), (std::map<int, Row>{{1, {1, 0}}, {2, {1, 1}}, {6, {1, 0}}, {7, {1, 0}}, {8, {0, 0}}, {9, {0, 0}}}));
}

TEST_F(BuildingsSeeding, WriteFailingPartWaySeedsNothingAndTheNextStartSeedsAll) {
  const std::string progress = (dir.path() / "data" / "progress.db").string();
  {
    std::filesystem::create_directories(dir.path() / "data");
    // Opening the store once creates the Buildings table, which must exist before a trigger can be
    // attached to it.
    OpenStore(progress, StoreOptions{.types = RecordTypesIn("MetricsTypes")});
    SQLite::Database db(progress, SQLite::OPEN_READWRITE);
    // Only the insert of id 6 is aborted, the third of five, so the failure falls in the middle of
    // the seeding.
    db.exec("CREATE TRIGGER full_disk BEFORE INSERT ON Buildings WHEN NEW.id = 6 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  }
  engine::LogCapture log;
  EXPECT_TRUE(Start().empty());  // 1 and 2 were written before 6 failed: rolled back with it
  EXPECT_TRUE(log.Contains("disk full"));
  {
    SQLite::Database db(progress, SQLite::OPEN_READWRITE);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM Buildings").getInt(), 0);
    db.exec("DROP TRIGGER full_disk");
  }
  // The failed start left no rows behind, so this one has to add all five.
  EXPECT_EQ(Start().size(), 5u);
}

}  // namespace
}  // namespace store_test
