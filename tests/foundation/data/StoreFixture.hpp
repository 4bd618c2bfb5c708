/*
 * Gives the store tests two small record classes, a way to build a DataManager over a file, and
 * readers that bypass it. Options flow from StoreOptions through MakeStore, which fills in the
 * fields and the connection, to OpenStore, which then calls Open. The readers use their own
 * read-only SQLiteCpp connection, so they see what is in the file and not what a store keeps in
 * memory.
 */
#pragma once
// Small record classes of a test group and helpers to open a store over a file and look at the
// file directly with plain SQLiteCpp.
#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/data/DataManager.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace store_test {

using engine::test::TempDir;

struct Item : DataType {
  int count = 0;
  // Optional, so that a NULL column and an empty text remain different values.
  std::optional<std::string> label;
  static const engine::sql::Schema& Schema() {
    // Built once and kept for the whole run, so the address that Group hands out stays valid for
    // every store.
    static const engine::sql::Schema s = engine::sql::SchemaOf<Item>("Item")
        .Column("id", &Item::id).Column("count", &Item::count).Column("label", &Item::label).Build();
    return s;
  }
};

struct Note : DataType {
  std::optional<std::string> body;
  static const engine::sql::Schema& Schema() {
    static const engine::sql::Schema s =
        engine::sql::SchemaOf<Note>("Note").Column("id", &Note::id).Column("body", &Note::body).Build();
    return s;
  }
};

// The namespace here must equal the dataTypesNamespace set in MakeStore, since a store picks its
// record classes by that name.
inline std::vector<RecordType> Group() {
  return {{"TestTypes", "Item", &Item::Schema()}, {"TestTypes", "Note", &Note::Schema()}};
}

inline std::shared_ptr<Item> MakeItem(int id, int count, std::optional<std::string> label = std::nullopt) {
  auto item = std::make_shared<Item>();
  item->id = id;
  item->count = count;
  item->label = std::move(label);
  return item;
}

// Meant for designated initializers, which must follow the order of the members: a test may write
// .caching before .variables but not after it, so reordering the fields breaks callers.
struct StoreOptions {
  bool readOnly = false;
  bool caching = true;
  int version = 1;
  std::vector<DataVariableInitializer> variables = {};
  std::vector<RecordType> types = Group();
  engine::sql::OpenMode mode = engine::sql::OpenMode::ReadWrite;
};

// Returns the store configured but not yet opened, which lets a test change a field or look at the
// failure of Open itself.
inline std::unique_ptr<DataManager> MakeStore(const std::string& file, const StoreOptions& o = {}) {
  auto store = std::make_unique<DataManager>();
  store->dataTypesNamespace = "TestTypes";
  store->dataBaseVersion = o.version;
  store->isReadOnly = o.readOnly;
  store->enableDataCaching = o.caching;
  store->dataVariablesDeclaration = o.variables;
  store->recordTypes = o.types;
  store->sqlite = std::make_shared<engine::sql::Database>(file, o.mode);
  return store;
}

inline std::unique_ptr<DataManager> OpenStore(const std::string& file, const StoreOptions& o = {}) {
  auto store = MakeStore(file, o);
  store->Open();
  return store;
}

// Every table's statement and rows, as text: equal dumps mean equal contents.
inline std::string Dump(const std::string& file) {
  SQLite::Database db(file, SQLite::OPEN_READONLY);
  std::string out;
  // Sorting by name and by rowid makes the dump independent of the order in which tables were
  // created or rows happen to be visited. An Item with id 1, count 3 and no label becomes the line
  // "1|3|NULL|", while an empty label would give "1|3||".
  SQLite::Statement tables(db, "SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name");
  while (tables.executeStep()) {
    const std::string name = tables.getColumn(0).getString();
    out += tables.getColumn(1).getString() + "\n";
    SQLite::Statement rows(db, "SELECT * FROM \"" + name + "\" ORDER BY rowid");
    while (rows.executeStep()) {
      for (int i = 0; i < rows.getColumnCount(); ++i)
        out += (rows.getColumn(i).isNull() ? std::string("NULL") : rows.getColumn(i).getString()) + "|";
      out += "\n";
    }
  }
  return out;
}

// SQLite answers "ok" for a sound database; otherwise the first problem found is returned.
inline std::string IntegrityCheck(const std::string& file) {
  SQLite::Database db(file, SQLite::OPEN_READONLY);
  return db.execAndGet("PRAGMA integrity_check").getString();
}

inline double StoredVersion(const std::string& file) {
  SQLite::Database db(file, SQLite::OPEN_READONLY);
  return db.execAndGet("SELECT number FROM _db_info WHERE name = 'db_version'").getDouble();
}

inline std::vector<int> Ids(const std::vector<std::shared_ptr<Item>>& rows) {
  std::vector<int> ids;
  for (const auto& r : rows) ids.push_back(r->id);
  return ids;
}

// Runs f and returns the DataManagerException message it threw ("" when none).
template <class F>
std::string MessageOf(F&& f) {
  // Other exception types are not caught, so they escape and fail the test instead of passing as a
  // message.
  try {
    f();
  } catch (const DataManagerException& e) {
    return e.what();
  }
  return "";
}

}  // namespace store_test
