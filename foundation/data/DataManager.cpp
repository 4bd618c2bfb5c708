#include "foundation/data/DataManager.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/sql/Arg.hpp"
#include "engine/sql/SqliteConnection.hpp"

using engine::sql::Arg;
using engine::sql::Quote;
using engine::sql::Schema;
using engine::sql::SchemaOf;

namespace {

constexpr const char* kVariables = "Variables";
constexpr const char* kCreateVariables =
    "CREATE TABLE Variables ( id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, number INTEGER, text TEXT )";

std::string SelectAll(const Schema& schema) { return "SELECT * FROM " + Quote(schema.table) + " ORDER BY \"id\""; }
std::string SelectById(const Schema& schema) { return "SELECT * FROM " + Quote(schema.table) + " WHERE \"id\" = ?"; }

std::string Demangled(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}

std::shared_ptr<DataType> AsRow(std::shared_ptr<engine::sql::Record> record, const Schema& schema) {
  auto row = std::dynamic_pointer_cast<DataType>(std::move(record));
  if (!row) throw DataManagerException("Record class of table '" + schema.table + "' does not derive from DataType");
  return row;
}

}  // namespace

const Schema& DataManager::Column::Schema() {
  // The pragma's own column is dflt_value.
  static const engine::sql::Schema s = SchemaOf<Column>("")
      .Column("name", &Column::name).Column("type", &Column::type).Column("notnull", &Column::notnull)
      .Column("dflt_value", &Column::dflt_vlaue).Column("pk", &Column::pk).Build();
  return s;
}

const Schema& DataManager::Table::Schema() {
  static const engine::sql::Schema s = SchemaOf<Table>("sqlite_master").Column("name", &Table::name).Build();
  return s;
}

DataManager::DataManager() : dbInfo_(*this) {}

void DataManager::Awake() {
  if (!sqlite)
    if (auto* connection = gameObject().GetComponent<engine::sql::SqliteConnection>()) sqlite = connection->database();
  Open();
}

// ---- opening ----

void DataManager::Open() {
  if (dataTypesNamespace.empty()) throw DataManagerException("Namespace of data types required");
  if (!sqlite) throw DataManagerException("No database for the " + dataTypesNamespace + " store: no SqliteConnection beside it");
  tables_.clear();
  cache_.clear();
  variables_.clear();
  variablesCached_ = false;
  undo_.clear();

  if (isReadOnly) {
    InitializeDatabaseInfo();
    DetectTables();
  } else {
    engine::sql::Transaction tx(*sqlite);
    InitializeDatabaseInfo();
    DetectTables();
    RefuseNewerSchema();
    UpdateDatabaseVariables();
    UpdateDatabaseStructure();
    tx.Commit();
  }
  if (enableDataCaching) LoadDatabaseData();
  LogOpened();
}

// One line per store in the game's log: what was opened and what it holds.
void DataManager::LogOpened() {
  std::size_t rows = 0;
  for (const auto& table : cache_) rows += table.rows.size();
  auto version = dbInfo_.Get("db_version");
  std::string line = "Opened " + dataTypesNamespace + " store " + sqlite->file() + ": " + std::to_string(tables_.size()) +
                     " tables, version " + std::to_string(version ? static_cast<int>(version->number) : 0);
  if (enableDataCaching) line += ", " + std::to_string(rows) + " rows cached";
  engine::Log::Info(line);
}

// A read-only store writes nothing: without a version row its version reads as 0.
void DataManager::InitializeDatabaseInfo() {
  if (isReadOnly) return;
  engine::sql::Database& db = Db();
  db.Execute("CREATE TABLE IF NOT EXISTS _db_info ( name TEXT, number INTEGER, text TEXT )");
  const auto rows = db.Query<_db_info>("SELECT * FROM _db_info");
  const bool hasVersion =
      std::any_of(rows.begin(), rows.end(), [](const auto& r) { return r->name == "db_version"; });
  engine::sql::Transaction tx(db);
  if (!hasVersion)
    db.Execute("INSERT INTO _db_info (name, number, text) VALUES (?, ?, ?)", {Arg("db_version"), Arg(0), engine::sql::Null()});
  tx.Commit();
}

void DataManager::DetectTables() {
  engine::sql::Database& db = Db();
  tables_.clear();
  for (const auto& table : db.Query<Table>("SELECT * FROM sqlite_master WHERE type = 'table'")) {
    if (table->name == "_db_info") continue;
    for (const auto& column : db.Query<Column>("PRAGMA table_info ( " + Quote(table->name) + " )"))
      table->columns.push_back(*column);
    tables_.push_back(*table);
  }
  hasVariables_ = HasTable(kVariables);
}

// A file written by a newer game would lose that game's tables, columns and variables here.
void DataManager::RefuseNewerSchema() {
  const int stored = dbInfo_.Version();
  if (stored > dataBaseVersion)
    throw DataManagerException("Database '" + Db().file() + "' has schema version " + std::to_string(stored) +
                               ", newer than version " + std::to_string(dataBaseVersion) +
                               " of this game; it is left unchanged");
}

void DataManager::UpdateDatabaseVariables() {
  if (dataVariablesDeclaration.empty()) return;
  engine::sql::Database& db = Db();
  if (!HasTable(kVariables)) {
    db.Execute(kCreateVariables);
    DetectTables();
  }
  const auto rows = db.Query<DataVariable>("SELECT * FROM Variables");
  std::set<std::string> present;
  for (const auto& row : rows) present.insert(row->name);
  std::set<std::string> declared;
  for (const auto& d : dataVariablesDeclaration) declared.insert(d.name);

  engine::sql::Transaction tx(db);
  for (const auto& d : dataVariablesDeclaration)
    if (present.insert(d.name).second)
      db.Execute("INSERT INTO Variables (name, number, text) VALUES (?, ?, ?)", {Arg(d.name), Arg(d.number), Arg(d.text)});
  for (const auto& row : rows)
    if (!declared.count(row->name)) db.Execute("DELETE FROM Variables WHERE name = ?", {Arg(row->name)});
  tx.Commit();
}

void DataManager::UpdateDatabaseStructure() {
  if (dbInfo_.Version() == dataBaseVersion) return;
  engine::sql::Database& db = Db();
  // Every step in one transaction: a failure part-way leaves every table as it was.
  engine::sql::Transaction tx(db);
  std::set<std::string> groupNames;
  for (const RecordType& type : GroupTypes()) {
    const std::string& name = type.name;
    groupNames.insert(name);
    const Table* old = FindTable(name);
    if (!old) {
      CreateTable(name);
    } else {
      const std::string oldName = Quote("Old_" + name);
      db.Execute("ALTER TABLE " + Quote(name) + " RENAME TO " + oldName);
      CreateTable(name);
      std::set<std::string> fresh;
      for (const auto& c : db.Query<Column>("PRAGMA table_info ( " + Quote(name) + " )")) fresh.insert(c->name);
      std::string common;
      for (const Column& c : old->columns)
        if (fresh.count(c.name)) common += (common.empty() ? "" : ", ") + Quote(c.name);
      if (!common.empty())
        db.Execute("INSERT OR REPLACE INTO " + Quote(name) + " (" + common + ") SELECT " + common + " FROM " + oldName);
      db.Execute("DROP TABLE " + oldName);
    }
    if (onTableMigrated) onTableMigrated(name);
  }
  for (const Table& t : tables_) {
    if (groupNames.count(t.name) || t.name == kVariables || t.name == "sqlite_sequence") continue;
    db.Execute("DROP TABLE " + Quote(t.name));
  }
  dbInfo_.Set("db_version", dataBaseVersion);
  tx.Commit();
  DetectTables();
}

void DataManager::CreateTable(const std::string& name) {
  const RecordType* type = GroupType(name);
  if (!type) throw DataManagerException("Unknown data type '" + name + "'");
  Db().CreateTable(*type->schema);
}

void DataManager::LoadDatabaseData() {
  for (const Table& t : tables_) {
    if (t.name == kVariables) {
      variablesCached_ = true;
      variables_.clear();
    } else if (const RecordType* type = GroupType(t.name)) {
      ResetDataTableCache(*type->schema);
    }
  }
}

void DataManager::ResetDataTableCache(const Schema& schema) {
  std::vector<std::shared_ptr<DataType>> rows;
  for (auto& record : Db().Query(schema, SelectAll(schema))) rows.push_back(AsRow(std::move(record), schema));
  for (TableCache& tc : cache_)
    if (tc.schema->table == schema.table) {
      tc = TableCache{&schema, std::move(rows)};
      return;
    }
  cache_.push_back(TableCache{&schema, std::move(rows)});
}

const std::vector<RecordType>& DataManager::GroupTypes() const {
  return recordTypes ? *recordTypes : RecordTypesIn(dataTypesNamespace);
}

const RecordType* DataManager::GroupType(std::string_view name) const {
  for (const RecordType& type : GroupTypes())
    if (type.name == name) return &type;
  return nullptr;
}

const DataManager::Table* DataManager::FindTable(std::string_view name) const {
  for (const Table& t : tables_)
    if (t.name == name) return &t;
  return nullptr;
}

bool DataManager::HasTable(std::string_view name) const { return FindTable(name) != nullptr; }

// ---- guards ----

engine::sql::Database& DataManager::Db() const {
  if (!sqlite) throw DataManagerException("The " + dataTypesNamespace + " store is not open");
  return *sqlite;
}

void DataManager::RequireWritable() const {
  if (isReadOnly) throw DataManagerException("Database is readable only");
}

void DataManager::RequireVariables() const {
  if (!hasVariables_) throw DataManagerException("Table Variables is not detected");
}

void DataManager::UnknownVariableType(const std::type_info& type) const {
  RequireVariables();
  throw DataManagerException("Unknown variable type '" + Demangled(type) + "'");
}

// ---- rows ----

DataManager::TableCache* DataManager::Cached(const Schema& schema) {
  if (!enableDataCaching) return nullptr;
  for (TableCache& tc : cache_)
    if (tc.schema == &schema) return &tc;
  return nullptr;
}

std::vector<std::shared_ptr<DataType>> DataManager::TableRows(const Schema& schema) {
  if (TableCache* tc = Cached(schema)) return tc->rows;
  std::vector<std::shared_ptr<DataType>> rows;
  for (auto& record : Db().Query(schema, SelectAll(schema))) rows.push_back(AsRow(std::move(record), schema));
  return rows;
}

std::shared_ptr<DataType> DataManager::FindRow(const Schema& schema, int rowID) {
  if (TableCache* tc = Cached(schema)) {
    for (const auto& row : tc->rows)
      if (row->id == rowID) return row;
    return nullptr;
  }
  auto record = Db().First(schema, SelectById(schema), {Arg(rowID)});
  return record ? AsRow(std::move(record), schema) : nullptr;
}

int DataManager::GetLastID(const Schema& schema) {
  auto last = Db().First(schema, "SELECT \"id\" FROM " + Quote(schema.table) + " ORDER BY \"id\" DESC LIMIT 1");
  return last ? AsRow(std::move(last), schema)->id : 0;
}

int DataManager::AddRow(const Schema& schema, const std::shared_ptr<DataType>& row) {
  RequireWritable();
  // The id is read and used under one lock, and one commit covers both statements.
  engine::sql::Transaction tx(Db());
  int result = GetLastID(schema);
  if (row->id == 0) row->id = ++result;
  Db().Insert(schema, *row);
  tx.Commit();
  if (TableCache* tc = Cached(schema)) {
    tc->rows.push_back(row);
    Journal([tc] { tc->rows.pop_back(); });
  }
  return result;
}

int DataManager::AddRows(const Schema& schema, const std::vector<std::shared_ptr<DataType>>& rows) {
  RequireWritable();
  int largest = GetLastID(schema);
  std::vector<const engine::sql::Record*> raw;
  raw.reserve(rows.size());
  for (const auto& row : rows) {
    // An explicit id counts too, so a later row without id cannot collide with it.
    if (row->id == 0) row->id = ++largest; else largest = std::max(largest, row->id);
    raw.push_back(row.get());
  }
  Db().InsertAll(schema, raw);
  if (TableCache* tc = Cached(schema)) {
    for (const auto& row : rows) tc->rows.push_back(row);
    const std::size_t added = rows.size();
    Journal([tc, added] { tc->rows.resize(tc->rows.size() - added); });
  }
  return largest;
}

bool DataManager::UpdateRow(const Schema& schema, const std::shared_ptr<DataType>& row) {
  RequireWritable();
  if (row->id == 0) throw DataManagerException("Row data must have ID for updating");
  if (Db().Update(schema, *row) == 0) {
    // Caching it anyway would show a row that is gone at the next start.
    engine::Log::Warning("UpdateRowData: no row with ID " + std::to_string(row->id) + " in table " + schema.table +
                         "; nothing written");
    return false;
  }
  if (TableCache* tc = Cached(schema)) {
    auto& rows = tc->rows;
    auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r->id == row->id; });
    if (it != rows.end()) {
      const std::size_t at = static_cast<std::size_t>(it - rows.begin());
      std::shared_ptr<DataType> previous = std::move(*it);
      *it = row;
      Journal([tc, at, previous] { tc->rows[at] = previous; }, tc, row->id);
    } else {
      rows.insert(rows.begin(), row);
      Journal([tc] { tc->rows.erase(tc->rows.begin()); });
    }
  }
  return true;
}

void DataManager::DeleteRow(const Schema& schema, int rowID) {
  RequireWritable();
  Db().Delete(schema, rowID);
  if (TableCache* tc = Cached(schema)) {
    auto& rows = tc->rows;
    auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r->id == rowID; });
    if (it == rows.end()) return;
    const std::size_t at = static_cast<std::size_t>(it - rows.begin());
    std::shared_ptr<DataType> removed = std::move(*it);
    rows.erase(it);
    Journal([tc, at, removed] { tc->rows.insert(tc->rows.begin() + static_cast<std::ptrdiff_t>(at), removed); }, tc,
            rowID);
  }
}

// ---- named variables ----

DataVariable DataManager::GetVariable(const std::string& name) {
  RequireVariables();
  if (variablesCached_) {
    auto it = variables_.find(name);
    if (it != variables_.end()) return it->second;
  }
  auto stored = Db().First<DataVariable>("SELECT * FROM Variables WHERE name = ?", {Arg(name)});
  if (!stored) throw DataManagerException("Variable with name '" + name + "' is not exists");
  if (variablesCached_) UpdateVariableCache(*stored);
  return *stored;
}

void DataManager::SetVariable(const DataVariable& var) {
  RequireVariables();
  RequireWritable();
  WriteVariable(var);
}

std::optional<DataVariable> DataManager::StoredVariable(const std::string& name) {
  if (variablesCached_) {
    auto it = variables_.find(name);
    if (it != variables_.end()) return it->second;
  }
  auto stored = Db().First<DataVariable>("SELECT * FROM Variables WHERE name = ?", {Arg(name)});
  if (!stored) return std::nullopt;
  return *stored;
}

void DataManager::SetVariableNumber(const std::string& name, double number) {
  RequireVariables();
  RequireWritable();
  DataVariable var = StoredVariable(name).value_or(DataVariable{});
  var.name = name;
  var.number = number;
  WriteVariable(var);
}

void DataManager::SetVariableText(const std::string& name, std::string_view text) {
  RequireVariables();
  RequireWritable();
  DataVariable var = StoredVariable(name).value_or(DataVariable{});
  var.name = name;
  var.text = std::string(text);
  WriteVariable(var);
}

void DataManager::WriteVariable(const DataVariable& var) {
  const std::vector<engine::sql::Value> args{Arg(var.number), Arg(var.text), Arg(var.name)};
  engine::sql::Database& db = Db();
  if (db.Execute("UPDATE Variables SET number = ?, text = ? WHERE name = ?", args) == 0)
    db.Execute("INSERT INTO Variables (number, text, name) VALUES (?, ?, ?)", args);
  if (variablesCached_) UpdateVariableCache(var);
}

void DataManager::UpdateVariableCache(const DataVariable& var) {
  auto it = variables_.find(var.name);
  std::optional<DataVariable> previous;
  if (it != variables_.end()) {
    previous = it->second;
    it->second = var;
  } else {
    variables_.emplace(var.name, var);
  }
  if (transactionDepth_ > 0)
    Journal([this, name = var.name, previous] {
      if (previous) variables_[name] = *previous; else variables_.erase(name);
    });
}

// ---- transactions ----

void DataManager::Journal(std::function<void()> revert, TableCache* table, int id) {
  if (transactionDepth_ > 0) undo_.push_back(Undo{std::move(revert), table, id});
}

void DataManager::RevertTo(std::size_t mark) {
  std::vector<std::pair<TableCache*, int>> touched;
  while (undo_.size() > mark) {
    Undo undo = std::move(undo_.back());
    undo_.pop_back();
    undo.revert();
    if (undo.table) touched.emplace_back(undo.table, undo.id);
  }
  // A row put back may have had its fields changed by its caller before the write: give it the
  // values the file holds again.
  for (const auto& [tc, id] : touched) {
    auto it = std::find_if(tc->rows.begin(), tc->rows.end(), [id = id](const auto& r) { return r->id == id; });
    if (it == tc->rows.end()) continue;
    auto stored = Db().First(*tc->schema, SelectById(*tc->schema), {Arg(id)});
    if (!stored) continue;
    for (const auto& c : tc->schema->columns) c.set(**it, c.get(*stored));
  }
}

DataManager::Transaction::Transaction(DataManager& store) : store_(store), mark_(store.undo_.size()) {
  tx_.emplace(store_.Db());
  ++store_.transactionDepth_;
}

DataManager::Transaction::~Transaction() {
  --store_.transactionDepth_;
  if (committed_) {
    if (store_.transactionDepth_ == 0) store_.undo_.clear();
    return;
  }
  tx_.reset();  // the file first, then the cache from it
  try {
    store_.RevertTo(mark_);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("DataManager: restoring the cache after a rollback failed: ") + e.what());
  }
}

void DataManager::Transaction::Commit() {
  tx_->Commit();
  committed_ = true;
}
