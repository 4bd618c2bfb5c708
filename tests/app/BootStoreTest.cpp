// The whole game on the progress files the store must handle at boot: a file of a newer game
// is refused and left byte for byte, as is a dictionary of a newer game, and every start gives
// each static building its row.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/FoundationTypes.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/global/Global.hpp"
#include "level/LevelTypes.hpp"
#include "player/PlayerTypes.hpp"
#include "tests/support/engine/ScopedEnv.hpp"
#include "tests/support/engine/TempDir.hpp"
#include "ui/UiTypes.hpp"

namespace {

using engine::test::ScopedEnv;
using Buildings = std::map<int, std::pair<int, int>>;  // id: is_built, is_production_unlocked

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class BootStoreTest : public ::testing::Test {
 protected:
  engine::test::TempDir dir;
  ScopedEnv dataDir{"VALDRA_DATA_DIR", (dir.path() / "data").string()};
  // A copy of the built databases, so that a test can add to the static data.
  ScopedEnv dbDir{"VALDRA_DB_DIR", (dir.path() / "db").string()};
  engine::ScopedClock clock{std::make_shared<engine::FakeClock>(1'800'000'000, 3 * 3600)};

  void SetUp() override {
    std::filesystem::create_directories(dir.path() / "data");
    std::filesystem::create_directories(dir.path() / "db");
    for (const char* db : {"dictionary.db", "localization.db"})
      std::filesystem::copy_file(std::string(VALDRA_DB_DIR) + "/" + db, dir.path() / "db" / db);
  }
  std::filesystem::path ProgressFile() const { return dir.path() / "data" / "progress.db"; }

  // One run of the game: boot "Globals", `seconds` of frames, `during` at the end, quit.
  template <class F>
  void Run(double seconds, F&& during) {
    engine::Engine e;
    RegisterFoundationTypes(e.types());
    RegisterUiTypes(e.types());
    RegisterPlayerTypes(e.types());
    RegisterLevelTypes(e.types());
    e.scenes().LoadScene("Globals");
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) e.Tick(1.0f / 60.0f);
    during();
    e.Quit();
  }
  void Run(double seconds) {
    Run(seconds, [] {});
  }
  Buildings Stored() const {
    SQLite::Database db(ProgressFile().string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT id, is_built, is_production_unlocked FROM Buildings ORDER BY id");
    Buildings out;
    while (q.executeStep()) out[q.getColumn(0).getInt()] = {q.getColumn(1).getInt(), q.getColumn(2).getInt()};
    return out;
  }
};

// A progress file the game keeps from an earlier run, at schema `version`.
void WriteProgress(const std::string& file, int version) {
  SQLite::Database db(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("CREATE TABLE _db_info ( name TEXT, number INTEGER, text TEXT );"
          "INSERT INTO _db_info VALUES ('db_version', " + std::to_string(version) + ", NULL);"
          "CREATE TABLE Variables ( id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, number INTEGER, text TEXT );"
          "INSERT INTO Variables (name, number, text) VALUES ('game_initialized', 1, NULL), ('health', 40, NULL),"
          " ('gold_rubles', 7, NULL), ('ammo1', 12, NULL);"
          "CREATE TABLE SceneOpeningNumber (id integer primary key, scene_name varchar(140), openings integer,"
          " date bigint);"
          "INSERT INTO SceneOpeningNumber VALUES (1, 'first_run', 1, 1700000000), (2, 'Base', 4, 1700000000);"
          "CREATE TABLE Inventory (id integer primary key, item_id integer, count varchar(140), placement integer);");
  SQLite::Transaction tx(db);
  for (int i = 1; i <= 300; ++i)
    db.exec("INSERT INTO Inventory VALUES (" + std::to_string(i) + ", 21, '" + std::string(80, '1') + "', 0)");
  tx.commit();
}

TEST_F(BootStoreTest, ProgressFileTheGameMustNotTouchIsLeftByteForByte) {
  struct Case {
    const char* name;
    int version;
    bool damaged;  // a page of Inventory overwritten
    const char* logged;
  };
  const std::vector<Case> cases{
      {"written by a newer game", 99, false, "newer than version"},
      {"damaged", 1, true, "is damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(ProgressFile());
    WriteProgress(ProgressFile().string(), c.version);
    if (c.damaged) {
      std::fstream f(ProgressFile(), std::ios::binary | std::ios::in | std::ios::out);
      f.seekp(5 * 4096);
      f.write(std::string(4096, 'Z').data(), 4096);
    }
    const std::string before = Bytes(ProgressFile());
    engine::LogCapture log;
    Run(5.0);
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_TRUE(Bytes(ProgressFile()) == before);  // not EXPECT_EQ: no page dumps in the log
    EXPECT_FALSE(std::filesystem::exists(ProgressFile().string() + "-wal"));
  }
}

// A static dictionary of a newer game is refused as a newer progress file is: the game runs on
// without it, logging why, and the file keeps every byte.
TEST_F(BootStoreTest, ADictionaryOfANewerGameIsRefusedAndTheGameRunsWithoutIt) {
  const auto dictionary = dir.path() / "db" / "dictionary.db";
  {
    SQLite::Database dict(dictionary.string(), SQLite::OPEN_READWRITE);
    dict.exec("UPDATE _db_info SET number = 2 WHERE name = 'db_version'");
  }
  const std::string before = Bytes(dictionary);
  engine::LogCapture log;
  Run(5.0);
  EXPECT_TRUE(log.Contains("dictionary.db' has schema version 2, newer than version 1 of this game"));
  EXPECT_FALSE(log.Contains("Opened DictTypes store"));
  EXPECT_TRUE(Bytes(dictionary) == before);
}

TEST_F(BootStoreTest, EveryStartAddsTheMissingBuildingRowsAndKeepsTheOthers) {
  Run(0.5, [] {
    // The player restores the workshop during the first run.
    auto workshop = std::make_shared<MetricsTypes::Buildings>();
    workshop->id = 2;
    workshop->is_built = 1;
    workshop->is_production_unlocked = 1;
    G::O->Metrics->UpdateRowData(workshop);
  });
  EXPECT_EQ(Stored(), (Buildings{{1, {1, 0}}, {2, {1, 1}}, {6, {1, 0}}}));
  {
    SQLite::Database dict((dir.path() / "db" / "dictionary.db").string(), SQLite::OPEN_READWRITE);
    dict.exec("INSERT INTO Buildings (id, scene_name, name, name_text_id) VALUES (7, 'Base', 'Well', 7),"
              " (9, 'Base', 'Tower', 9)");
  }
  Run(0.5);
  EXPECT_EQ(Stored(), (Buildings{{1, {1, 0}}, {2, {1, 1}}, {6, {1, 0}}, {7, {1, 0}}, {9, {0, 0}}}));
}

}  // namespace
