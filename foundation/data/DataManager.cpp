#include "foundation/data/DataManager.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/sql/Arg.hpp"
#include "engine/sql/SqliteConnection.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/global/Global.hpp"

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

// One column of one table, from the one query that describes every table of the file.
struct SchemaColumn : engine::sql::Record {
  std::string table;
  DataManager::Column column;
  static const engine::sql::Schema& Schema() {
    static const engine::sql::Schema s = [] {
      engine::sql::Schema out = SchemaOf<SchemaColumn>("").Column("table_name", &SchemaColumn::table).Build();
      // The column's fields, reached through the member.
      for (const auto& c : DataManager::Column::Schema().columns)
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

struct QuickCheck : engine::sql::Record {
  std::string quick_check;
  static const engine::sql::Schema& Schema() {
    static const engine::sql::Schema s = SchemaOf<QuickCheck>("").Column("quick_check", &QuickCheck::quick_check).Build();
    return s;
  }
};

// The global object's progress store holds the bus during its transactions. Read straight from
// G::O, not through Services: any other store, or a world without a bus, simply holds nothing.
EventsServer* HeldBus(const DataManager& store) {
  Global* global = G::O;
  if (!global || global->Metrics.Get() != &store) return nullptr;
  return global->EventsServer.Get();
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
    if (auto* connection = gameObject().GetComponent<engine::sql::SqliteConnection>()) {
      try {
        sqlite = connection->database();
      } catch (const std::exception& e) {
        state_ = State::Unusable;
        failure_ = e.what();
        throw;
      }
    }
  Open();
}

// ---- opening ----

void DataManager::Open() {
  state_ = State::Unusable;
  tables_.clear();
  cache_.clear();
  variables_.clear();
  variablesCached_ = false;
  variablesRecreated_ = false;
  undo_.clear();
  try {
    if (dataTypesNamespace.empty()) throw DataManagerException("Namespace of data types required");
    if (!sqlite)
      throw DataManagerException("No database for the " + dataTypesNamespace + " store: no SqliteConnection beside it");
    state_ = State::Opening;
    if (isReadOnly) {
      DetectTables();
    } else {
      // Reads only, up to the write-ahead log: a refused file keeps every byte.
      CheckFileIntact();
      RefuseNewerSchema();
      sqlite->UseWriteAheadLog();
      engine::sql::Transaction tx(*sqlite);
      InitializeDatabaseInfo();
      DetectTables();
      UpdateDatabaseVariables();
      UpdateDatabaseStructure();
      tx.Commit();
    }
    if (enableDataCaching) LoadDatabaseData();
  } catch (const std::exception& e) {
    state_ = State::Unusable;
    failure_ = e.what();
    tables_.clear();
    cache_.clear();
    variables_.clear();
    hasVariables_ = false;
    throw;
  }
  state_ = State::Open;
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

// A damaged file would spread its damage with every write; it is refused like a newer one.
void DataManager::CheckFileIntact() {
  std::string verdict;
  try {
    const auto rows = Db().Query<QuickCheck>("PRAGMA quick_check");
    verdict = rows.empty() ? "no answer" : rows.front()->quick_check;
    if (rows.size() > 1) verdict += " (and " + std::to_string(rows.size() - 1) + " more)";
  } catch (const engine::sql::Error& e) {
    verdict = e.what();
  }
  if (verdict != "ok")
    throw DataManagerException("Database '" + Db().file() + "' is damaged: " + verdict + "; it is left unchanged");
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

// One query for every table and its columns, in the order of the file's own table list.
void DataManager::DetectTables() {
  tables_.clear();
  for (const auto& row : Db().Query<SchemaColumn>(kDescribeTables)) {
    if (row->table == "_db_info") continue;
    if (tables_.empty() || tables_.back().name != row->table) {
      tables_.emplace_back();
      tables_.back().name = row->table;
    }
    tables_.back().columns.push_back(row->column);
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
    // A file that holds this store's tables had its variables: they are gone.
    const bool lost = std::any_of(tables_.begin(), tables_.end(),
                                  [this](const Table& t) { return GroupType(t.name) != nullptr; });
    db.Execute(kCreateVariables);
    DetectTables();
    if (lost) {
      variablesRecreated_ = true;
      engine::Log::Error("DataManager: the Variables table of '" + db.file() +
                         "' is missing; it is made again with the declared values, and what the named variables "
                         "held (currencies, experience, story steps) is lost");
    }
  }
  const auto rows = db.Query<DataVariable>("SELECT * FROM Variables ORDER BY id");
  DropNamelessAndDuplicateVariables(rows);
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

// A row without a name belongs to no variable, and a second row of a name would shadow or be
// shadowed by the first: the first row of each name (the lowest id) is the variable.
void DataManager::DropNamelessAndDuplicateVariables(const std::vector<std::shared_ptr<DataVariable>>& rows) {
  engine::sql::Database& db = Db();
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
  if (state_ != State::Opening) RequireWritable();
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
  int lastId = 0;
  for (const auto& r : rows) lastId = std::max(lastId, r->id);
  for (TableCache& tc : cache_)
    if (tc.schema->table == schema.table) {
      tc = TableCache{&schema, std::move(rows), lastId};
      return;
    }
  cache_.push_back(TableCache{&schema, std::move(rows), lastId});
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
  if (state_ == State::Unusable)
    throw DataManagerException("The " + dataTypesNamespace + " store is unusable: its opening failed (" + failure_ + ")");
  if (state_ == State::Closed || !sqlite) throw DataManagerException("The " + dataTypesNamespace + " store is not open");
  return *sqlite;
}

void DataManager::RequireOpen() const {
  if (state_ != State::Open) Db();  // throws, with the reason
}

void DataManager::RequireWritable() const {
  RequireOpen();
  if (isReadOnly) throw DataManagerException("Database is readable only");
}

void DataManager::RequireVariables() const {
  RequireOpen();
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
  RequireOpen();
  if (TableCache* tc = Cached(schema)) return tc->rows;
  std::vector<std::shared_ptr<DataType>> rows;
  for (auto& record : Db().Query(schema, SelectAll(schema))) rows.push_back(AsRow(std::move(record), schema));
  return rows;
}

std::shared_ptr<DataType> DataManager::FindRow(const Schema& schema, int rowID) {
  RequireOpen();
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

// The cache knows the file's largest id, so a cached table needs no query for it. One process
// writes the file, so nothing can slip in between the id and the insert.
int DataManager::AddRow(const Schema& schema, const std::shared_ptr<DataType>& row) {
  RequireWritable();
  TableCache* tc = Cached(schema);
  int result = tc ? tc->lastId : GetLastID(schema);
  if (row->id == 0) row->id = ++result;
  Db().Insert(schema, *row);
  if (tc) {
    const int previousLast = tc->lastId;
    tc->rows.push_back(row);
    tc->lastId = std::max(tc->lastId, row->id);
    Journal([tc, previousLast] {
      tc->rows.pop_back();
      tc->lastId = previousLast;
    });
  }
  return result;
}

int DataManager::AddRows(const Schema& schema, const std::vector<std::shared_ptr<DataType>>& rows) {
  RequireWritable();
  TableCache* cached = Cached(schema);
  int largest = cached ? cached->lastId : GetLastID(schema);
  std::vector<const engine::sql::Record*> raw;
  raw.reserve(rows.size());
  for (const auto& row : rows) {
    // An explicit id counts too, so a later row without id cannot collide with it.
    if (row->id == 0) row->id = ++largest; else largest = std::max(largest, row->id);
    raw.push_back(row.get());
  }
  Db().InsertAll(schema, raw);
  if (TableCache* tc = cached) {
    const int previousLast = tc->lastId;
    for (const auto& row : rows) tc->rows.push_back(row);
    tc->lastId = std::max(tc->lastId, largest);
    const std::size_t added = rows.size();
    Journal([tc, added, previousLast] {
      tc->rows.resize(tc->rows.size() - added);
      tc->lastId = previousLast;
    });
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
    const int previousLast = tc->lastId;
    // The largest id gone: the next one below it is the largest now, and its id comes free.
    if (rowID == tc->lastId) {
      tc->lastId = 0;
      for (const auto& r : rows) tc->lastId = std::max(tc->lastId, r->id);
    }
    Journal(
        [tc, at, removed, previousLast] {
          tc->rows.insert(tc->rows.begin() + static_cast<std::ptrdiff_t>(at), removed);
          tc->lastId = previousLast;
        },
        tc, rowID);
  }
}

// ---- named variables ----

DataVariable DataManager::GetVariable(const std::string& name) {
  RequireOpen();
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
  store_.RequireOpen();
  tx_.emplace(store_.Db());
  ++store_.transactionDepth_;
  if (EventsServer* bus = HeldBus(store_)) {
    bus_ = bus;
    sendsMark_ = bus->deferredSends().Begin();
  }
}

DataManager::Transaction::~Transaction() {
  if (done_) return;
  --store_.transactionDepth_;
  if (EventsServer* bus = bus_.Get()) bus->deferredSends().Rollback(sendsMark_);
  tx_.reset();  // the file first, then the cache from it
  try {
    store_.RevertTo(mark_);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("DataManager: restoring the cache after a rollback failed: ") + e.what());
  }
}

void DataManager::Transaction::Commit() {
  if (done_) throw DataManagerException("Transaction of the " + store_.dataTypesNamespace + " store is already finished");
  tx_->Commit();  // a failure here leaves the transaction to roll back
  done_ = true;
  if (--store_.transactionDepth_ == 0) store_.undo_.clear();
  // The data is committed: the held events go out now. A listener's error ends this and
  // passes to the committer; the events after it are not sent.
  if (EventsServer* bus = bus_.Get())
    for (auto& send : bus->deferredSends().Commit()) send();
}
