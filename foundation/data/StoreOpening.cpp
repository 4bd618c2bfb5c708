#include "foundation/data/StoreOpening.hpp"

#include <algorithm>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/sql/Arg.hpp"
#include "engine/sql/Transaction.hpp"
#include "foundation/data/DataManagerException.hpp"

using engine::sql::Arg;
using engine::sql::Quote;
using engine::sql::Schema;
using engine::sql::SchemaOf;

namespace {

constexpr const char* kVariables = "Variables";
constexpr const char* kCreateVariables =
    "CREATE TABLE Variables ( id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, number INTEGER, text TEXT )";

// One column of one table, from the one query that describes every table of the file.
struct SchemaColumn : engine::sql::Record {
  std::string table;
  StoreOpening::Column column;
  static const engine::sql::Schema& Schema() {
    static const engine::sql::Schema s = [] {
      engine::sql::Schema out = SchemaOf<SchemaColumn>("").Column("table_name", &SchemaColumn::table).Build();
      // The column's fields, reached through the member.
      for (const auto& c : StoreOpening::Column::Schema().columns)
        out.columns.push_back({c.name, c.kind, [get = c.get](const engine::sql::Record& r) {
                                 return get(static_cast<const SchemaColumn&>(r).column);
                               },
                               [set = c.set](engine::sql::Record& r, const engine::sql::Value& v) {
                                 set(static_cast<SchemaColumn&>(r).column, v);
                               }});
      return out;
    }();
    return s;
  }
};
constexpr const char* kDescribeTables =
    "SELECT m.name AS table_name, p.name AS name, p.type AS type, p.\"notnull\" AS \"notnull\", "
    "p.dflt_value AS dflt_value, p.pk AS pk "
    "FROM sqlite_master AS m JOIN pragma_table_info(m.name) AS p "
    "WHERE m.type = 'table' ORDER BY m.rowid, p.cid";

constexpr const char* kListTables = "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid";

struct QuickCheck : engine::sql::Record {
  std::string quick_check;
  static const engine::sql::Schema& Schema() {
    static const engine::sql::Schema s = SchemaOf<QuickCheck>("").Column("quick_check", &QuickCheck::quick_check).Build();
    return s;
  }
};

}  // namespace

const Schema& StoreOpening::Column::Schema() {
  // The pragma's own column is dflt_value.
  static const engine::sql::Schema s = SchemaOf<Column>("")
      .Column("name", &Column::name).Column("type", &Column::type).Column("notnull", &Column::notnull)
      .Column("dflt_value", &Column::dflt_vlaue).Column("pk", &Column::pk).Build();
  return s;
}

const Schema& StoreOpening::Table::Schema() {
  static const engine::sql::Schema s = SchemaOf<Table>("sqlite_master").Column("name", &Table::name).Build();
  return s;
}

void StoreOpening::Clear() {
  tables_.clear();
  described_ = true;
  hasVariables_ = false;
  variablesRecreated_ = false;
}

void StoreOpening::ForgetTables() {
  tables_.clear();
  described_ = true;
  hasVariables_ = false;
}

void StoreOpening::OpenReadOnly(engine::sql::Database& db, DBInfo& dbInfo, int dataBaseVersion) {
  // Rows of a newer game may mean what this one cannot read: refused as a newer progress file is.
  RefuseNewerSchema(db, dbInfo, dataBaseVersion);
  // Describing every column costs a table-info pragma per table, most of a read-only opening.
  ListTables(db);
}

const std::vector<StoreOpening::Table>& StoreOpening::DescribedTables(engine::sql::Database& db) {
  if (!described_) DetectTables(db);
  return tables_;
}

void StoreOpening::OpenWritable(engine::sql::Database& db, DBInfo& dbInfo, const Settings& settings) {
  // Reads only, up to the write-ahead log: a refused file keeps every byte.
  CheckFileIntact(db);
  RefuseNewerSchema(db, dbInfo, settings.dataBaseVersion);
  db.UseWriteAheadLog();
  engine::sql::Transaction tx(db);
  InitializeDatabaseInfo(db);
  DetectTables(db);
  UpdateDatabaseVariables(db, settings);
  UpdateDatabaseStructure(db, dbInfo, settings);
  tx.Commit();
}

// A damaged file would spread its damage with every write; it is refused like a newer one.
void StoreOpening::CheckFileIntact(engine::sql::Database& db) {
  std::string verdict;
  try {
    const auto rows = db.Query<QuickCheck>("PRAGMA quick_check");
    verdict = rows.empty() ? "no answer" : rows.front()->quick_check;
    if (rows.size() > 1) verdict += " (and " + std::to_string(rows.size() - 1) + " more)";
  } catch (const engine::sql::Error& e) {
    verdict = e.what();
  }
  if (verdict != "ok")
    throw DataManagerException("Database '" + db.file() + "' is damaged: " + verdict + "; it is left unchanged");
}

// A file written by a newer game would lose that game's tables, columns and variables here.
void StoreOpening::RefuseNewerSchema(engine::sql::Database& db, DBInfo& dbInfo, int dataBaseVersion) {
  const int stored = dbInfo.Version();
  if (stored > dataBaseVersion)
    throw DataManagerException("Database '" + db.file() + "' has schema version " + std::to_string(stored) +
                               ", newer than version " + std::to_string(dataBaseVersion) +
                               " of this game; it is left unchanged");
}

// Only a writable opening makes the version table: without a version row a file reads as 0.
void StoreOpening::InitializeDatabaseInfo(engine::sql::Database& db) {
  db.Execute("CREATE TABLE IF NOT EXISTS _db_info ( name TEXT, number INTEGER, text TEXT )");
  const auto rows = db.Query<DBInfo::Row>("SELECT * FROM _db_info");
  const bool hasVersion =
      std::any_of(rows.begin(), rows.end(), [](const auto& r) { return r->name == "db_version"; });
  engine::sql::Transaction tx(db);
  if (!hasVersion)
    db.Execute("INSERT INTO _db_info (name, number, text) VALUES (?, ?, ?)", {Arg("db_version"), Arg(0), engine::sql::Null()});
  tx.Commit();
}

// One query for every table and its columns, in the order of the file's own table list.
void StoreOpening::DetectTables(engine::sql::Database& db) {
  tables_.clear();
  for (const auto& row : db.Query<SchemaColumn>(kDescribeTables)) {
    if (row->table == "_db_info") continue;
    if (tables_.empty() || tables_.back().name != row->table) {
      tables_.emplace_back();
      tables_.back().name = row->table;
    }
    tables_.back().columns.push_back(row->column);
  }
  described_ = true;
  hasVariables_ = HasTable(kVariables);
}

// The same tables in the same order as DetectTables, without their columns.
void StoreOpening::ListTables(engine::sql::Database& db) {
  tables_.clear();
  for (const auto& row : db.Query<Table>(kListTables)) {
    if (row->name == "_db_info") continue;
    tables_.emplace_back();
    tables_.back().name = row->name;
  }
  described_ = false;
  hasVariables_ = HasTable(kVariables);
}

void StoreOpening::UpdateDatabaseVariables(engine::sql::Database& db, const Settings& settings) {
  const auto& declarations = settings.dataVariablesDeclaration;
  if (declarations.empty()) return;
  if (!HasTable(kVariables)) {
    // A file that holds this store's tables had its variables: they are gone.
    const bool lost = std::any_of(tables_.begin(), tables_.end(), [&](const Table& t) {
      return GroupType(settings.recordTypes, t.name) != nullptr;
    });
    db.Execute(kCreateVariables);
    DetectTables(db);
    if (lost) {
      variablesRecreated_ = true;
      engine::Log::Error("DataManager: the Variables table of '" + db.file() +
                         "' is missing; it is made again with the declared values, and what the named variables "
                         "held (currencies, experience, story steps) is lost");
    }
  }
  const auto rows = db.Query<DataVariable>("SELECT * FROM Variables ORDER BY id");
  DropNamelessAndDuplicateVariables(db, rows);
  std::set<std::string> present;
  for (const auto& row : rows) present.insert(row->name);
  std::set<std::string> declared;
  for (const auto& d : declarations) declared.insert(d.name);

  engine::sql::Transaction tx(db);
  for (const auto& d : declarations)
    if (present.insert(d.name).second)
      db.Execute("INSERT INTO Variables (name, number, text) VALUES (?, ?, ?)", {Arg(d.name), Arg(d.number), Arg(d.text)});
  for (const auto& row : rows)
    if (!declared.count(row->name)) db.Execute("DELETE FROM Variables WHERE name = ?", {Arg(row->name)});
  tx.Commit();
}

// A row without a name belongs to no variable, and a second row of a name would shadow or be
// shadowed by the first: the first row of each name (the lowest id) is the variable.
void StoreOpening::DropNamelessAndDuplicateVariables(engine::sql::Database& db,
                                                     const std::vector<std::shared_ptr<DataVariable>>& rows) {
  const int nameless = db.Execute("DELETE FROM Variables WHERE name IS NULL");
  if (nameless > 0)
    engine::Log::Warning("DataManager: " + std::to_string(nameless) + " row(s) of Variables in '" + db.file() +
                         "' had no name and were removed");
  std::set<std::string> seen;
  for (const auto& row : rows) {
    if (row->name.empty() || seen.insert(row->name).second) continue;
    db.Execute("DELETE FROM Variables WHERE id = ?", {Arg(row->id)});
    engine::Log::Warning("DataManager: a second row of '" + row->name + "' in Variables of '" + db.file() + "' (id " +
                         std::to_string(row->id) + ") was removed; the first one is kept");
  }
}

void StoreOpening::UpdateDatabaseStructure(engine::sql::Database& db, DBInfo& dbInfo, const Settings& settings) {
  if (dbInfo.Version() == settings.dataBaseVersion) return;
  // Every step in one transaction: a failure part-way leaves every table as it was.
  engine::sql::Transaction tx(db);
  std::set<std::string> groupNames;
  for (const RecordType& type : settings.recordTypes) {
    const std::string& name = type.name;
    groupNames.insert(name);
    const Table* old = FindTable(name);
    if (!old) {
      CreateTable(db, settings.recordTypes, name);
    } else {
      const std::string oldName = Quote("Old_" + name);
      db.Execute("ALTER TABLE " + Quote(name) + " RENAME TO " + oldName);
      CreateTable(db, settings.recordTypes, name);
      std::set<std::string> fresh;
      for (const auto& c : db.Query<Column>("PRAGMA table_info ( " + Quote(name) + " )")) fresh.insert(c->name);
      std::string common;
      for (const Column& c : old->columns)
        if (fresh.count(c.name)) common += (common.empty() ? "" : ", ") + Quote(c.name);
      if (!common.empty())
        db.Execute("INSERT OR REPLACE INTO " + Quote(name) + " (" + common + ") SELECT " + common + " FROM " + oldName);
      db.Execute("DROP TABLE " + oldName);
    }
    if (settings.onTableMigrated) settings.onTableMigrated(name);
  }
  for (const Table& t : tables_) {
    if (groupNames.count(t.name) || t.name == kVariables || t.name == "sqlite_sequence") continue;
    db.Execute("DROP TABLE " + Quote(t.name));
  }
  dbInfo.Set("db_version", settings.dataBaseVersion);
  tx.Commit();
  DetectTables(db);
}

const StoreOpening::Table* StoreOpening::FindTable(std::string_view name) const {
  for (const Table& t : tables_)
    if (t.name == name) return &t;
  return nullptr;
}

const RecordType* StoreOpening::GroupType(const std::vector<RecordType>& recordTypes, std::string_view name) {
  for (const RecordType& type : recordTypes)
    if (type.name == name) return &type;
  return nullptr;
}

void StoreOpening::CreateTable(engine::sql::Database& db, const std::vector<RecordType>& recordTypes,
                               const std::string& name) {
  const RecordType* type = GroupType(recordTypes, name);
  if (!type) throw DataManagerException("Unknown data type '" + name + "'");
  db.CreateTable(*type->schema);
}
