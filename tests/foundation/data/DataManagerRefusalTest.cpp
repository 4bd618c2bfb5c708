// A progress file the store must not touch: of a newer schema, damaged, or one whose opening
// failed part-way. The store refuses it, leaves every byte as it was, and stays unusable.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/Log.hpp"
#include "tests/foundation/data/StoreFixture.hpp"

namespace store_test {
namespace {

// Reads the file in binary mode so that the comparison covers the exact bytes. A file that cannot
// be opened gives an empty string.
std::string Bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file in the default rollback-journal mode (the game's own files are in WAL; switching
// would rewrite the header), with enough rows of Item to fill several pages.
void WriteProgress(const std::string& file, double version) {
  SQLite::Database db(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("CREATE TABLE _db_info ( name TEXT, number INTEGER, text TEXT );"
          "CREATE TABLE Item (id integer primary key, count integer, label varchar(140));"
          "CREATE TABLE Note (id integer primary key, body varchar(140));"
          "CREATE TABLE Variables ( id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, number INTEGER, text TEXT );"
          "INSERT INTO Variables (name, number, text) VALUES ('money', 70, NULL);");
  SQLite::Statement v(db, "INSERT INTO _db_info VALUES ('db_version', ?, NULL)");
  v.bind(1, version);
  v.exec();
  // One transaction around the 400 inserts spares a commit to disk for each row.
  SQLite::Transaction tx(db);
  SQLite::Statement q(db, "INSERT INTO Item (id, count, label) VALUES (?, ?, ?)");
  for (int i = 1; i <= 400; ++i) {
    q.bind(1, i);
    // The count is three times the id, so a test can work out what a row must hold: row 400 has
    // 1200.
    q.bind(2, i * 3);
    q.bind(3, std::string(60, static_cast<char>('a' + i % 26)));
    q.exec();
    // The statement must be reset before it can be bound and run again.
    q.reset();
  }
  tx.commit();
}

// Overwrites one page deep inside Item's tree: the header and the schema still read.
void DamagePage(const std::string& file, int page) {
  // Opening for both reading and writing keeps the existing content; with out alone the file would
  // be emptied first.
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  // SQLite numbers pages from 1, so with pages of 4096 bytes page 5 starts at 4 * 4096 = 16384.
  f.seekp(static_cast<std::streamoff>(page - 1) * 4096);
  const std::string junk(4096, '\x5a');
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// The store knows schema version 1: a file with version 2 is newer, one with 0 needs migrating.
// The default for money is 100 while WriteProgress stores 70, so a read shows which of the two was
// used.
const StoreOptions kProgress{.version = 1, .variables = {{"money", 100, std::nullopt}}};

// Every operation of the store, each expected to throw DataManagerException.
std::vector<std::pair<const char*, std::function<void(DataManager&)>>> EveryOperation() {
  // The calls name things that WriteProgress creates, such as row 1 and "money", so on such a file
  // an error comes from the state of the store and not from missing data. For "Transaction" the
  // constructor itself has to throw.
  return {
      {"GetTableData", [](DataManager& s) { s.GetTableData<Item>(); }},
      {"GetRowData", [](DataManager& s) { s.GetRowData<Item>(1); }},
      {"GetRowData with flag", [](DataManager& s) { bool e = false; s.GetRowData<Item>(1, e); }},
      {"AddRowData", [](DataManager& s) { s.AddRowData(MakeItem(0, 5)); }},
      {"AddTableData", [](DataManager& s) { s.AddTableData(std::vector{MakeItem(0, 5)}); }},
      {"UpdateRowData", [](DataManager& s) { s.UpdateRowData(MakeItem(1, 5)); }},
      {"DeleteRowData", [](DataManager& s) { s.DeleteRowData<Item>(1); }},
      {"DeleteTableData", [](DataManager& s) { s.DeleteTableData<Item>(std::vector<int>{1, 2}); }},
      {"GetVariable", [](DataManager& s) { s.GetVariable("money"); }},
      {"SetVariable", [](DataManager& s) { s.SetVariable("money", 5); }},
      {"SetVariable record", [](DataManager& s) {
         DataVariable v;
         v.name = "money";
         s.SetVariable(v);
       }},
      {"Transaction", [](DataManager& s) { DataManager::Transaction tx(s); }},
      {"CreateTable", [](DataManager& s) { s.CreateTable("Note"); }},
      {"DBInfo.Set", [](DataManager& s) { s.dbInfo().Set("db_version", 1.0); }},
  };
}

TEST(StoreRefusal, RefusedOrFailedOpeningLeavesTheFileByteForByteAndTheStoreUnusable) {
  struct Case {
    const char* name;
    double version;
    int damagedPage;  // 0: none
    // Runs between MakeStore and Open(); null when the case needs no setup.
    std::function<void(DataManager&)> prepare;
    const char* message;  // part of the opening's error
    bool refused;         // refused before any write: every byte kept; else the contents kept
  };
  // "damaged and older" also fixes the order of the steps: the file is due for migration, yet the
  // damage must be reported, and no byte changed, before the migration writes. The last case fails
  // from the callback for a migrated table, when the migration is already under way.
  const std::vector<Case> cases{
      {"newer schema", 2, 0, nullptr, "newer than version 1", true},
      {"much newer schema", 1e9, 0, nullptr, "newer than version 1", true},
      {"damaged page", 1, 5, nullptr, "is damaged", true},
      {"damaged and older", 0, 5, nullptr, "is damaged", true},
      {"migration failing part-way", 0, 0,
       [](DataManager& s) { s.onTableMigrated = [](const std::string&) { throw DataManagerException("disk trouble"); }; },
       "disk trouble", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string file = dir.File("progress.db");
    WriteProgress(file, c.version);
    if (c.damagedPage) DamagePage(file, c.damagedPage);
    // Taken after the damage is done, so a difference found later comes from the store.
    const std::string before = Bytes(file);
    // The damaged cases are compared by bytes alone and need no dump.
    const std::string contents = c.damagedPage ? "" : Dump(file);

    auto store = MakeStore(file, kProgress);
    if (c.prepare) c.prepare(*store);
    try {
      store->Open();
      // Records the failure without leaving the test, so the checks below still run.
      ADD_FAILURE() << "opened";
    } catch (const DataManagerException& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_FALSE(store->usable());
    for (const auto& [name, operation] : EveryOperation()) {
      // The same store takes the calls one after another, so a refused call must not make a later
      // one work.
      const std::string message = MessageOf([&] { operation(*store); });
      EXPECT_NE(message.find("unusable"), std::string::npos) << name << ": " << message;
    }
    // Closes the store before the file is compared, so that anything written on closing would show
    // as well.
    store.reset();
    if (c.refused) {
      EXPECT_TRUE(Bytes(file) == before);  // not EXPECT_EQ: no page dumps in the log
      EXPECT_FALSE(std::filesystem::exists(file + "-wal"));
    } else {
      // This opening got past the checks and may have changed the bytes, for instance by the
      // switch to WAL, so what the file contains is compared instead.
      EXPECT_EQ(Dump(file), contents);
    }
  }
}

TEST(StoreRefusal, SoundFileIsCheckedThenPutInWalAndStaysUsable) {
  TempDir dir;
  const std::string file = dir.File("progress.db");
  WriteProgress(file, 1);
  auto store = OpenStore(file, kProgress);
  EXPECT_TRUE(store->usable());
  EXPECT_EQ(store->GetRowData<Item>(400)->count, 1200);
  EXPECT_EQ(store->GetVariable("money").number, 70);
  SQLite::Database db(file, SQLite::OPEN_READONLY);
  // WAL mode is recorded in the file itself, which is why a new connection reports it.
  EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), "wal");
}

TEST(StoreRefusal, StoreThatNeverOpenedRefusesEveryOperation) {
  TempDir dir;
  // MakeStore leaves out Open(), which OpenStore includes.
  auto store = MakeStore(dir.File("progress.db"), kProgress);
  for (const auto& [name, operation] : EveryOperation())
    EXPECT_NE(MessageOf([&] { operation(*store); }).find("not open"), std::string::npos) << name;
  // Passes if the file is absent or empty; it fails once something has been written to it.
  EXPECT_FALSE(std::filesystem::exists(dir.File("progress.db")) && !Bytes(dir.File("progress.db")).empty());
}

}  // namespace
}  // namespace store_test
