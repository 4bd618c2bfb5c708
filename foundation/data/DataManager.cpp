#include "foundation/data/DataManager.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/sql/Arg.hpp"
#include "engine/sql/SqliteConnection.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/global/Global.hpp"

using engine::sql::Arg;
using engine::sql::Quote;
using engine::sql::Schema;

namespace {

constexpr const char* kVariables = "Variables";

std::string SelectAll(const Schema& schema) { return "SELECT * FROM " + Quote(schema.table) + " ORDER BY \"id\""; }
std::string SelectById(const Schema& schema) { return "SELECT * FROM " + Quote(schema.table) + " WHERE \"id\" = ?"; }

std::string Demangled(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}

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
  opening_.Clear();
  cache_.clear();
  variables_.clear();
  variablesCached_ = false;
  journal_.Clear();
  try {
    if (dataTypesNamespace.empty()) throw DataManagerException("Namespace of data types required");
    if (!sqlite)
      throw DataManagerException("No database for the " + dataTypesNamespace + " store: no SqliteConnection beside it");
    state_ = State::Opening;
    if (isReadOnly)
      opening_.OpenReadOnly(*sqlite);
    else
      opening_.OpenWritable(*sqlite, dbInfo_, {dataBaseVersion, dataVariablesDeclaration, GroupTypes(), onTableMigrated});
    if (enableDataCaching) LoadDatabaseData();
  } catch (const std::exception& e) {
    state_ = State::Unusable;
    failure_ = e.what();
    opening_.ForgetTables();
    cache_.clear();
    variables_.clear();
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
  std::string line = "Opened " + dataTypesNamespace + " store " + sqlite->file() + ": " +
                     std::to_string(opening_.tables().size()) + " tables, version " +
                     std::to_string(version ? static_cast<int>(version->number) : 0);
  if (enableDataCaching) line += ", " + std::to_string(rows) + " rows cached";
  engine::Log::Info(line);
}

void DataManager::CreateTable(const std::string& name) {
  if (state_ != State::Opening) RequireWritable();
  StoreOpening::CreateTable(Db(), GroupTypes(), name);
}

// Every detected table of the group gets its list, in detection order; the variables enter
// the cache one by one as they are read or written.
void DataManager::LoadDatabaseData() {
  for (const Table& t : opening_.tables()) {
    if (t.name == kVariables) {
      variablesCached_ = true;
      variables_.clear();
    } else if (const RecordType* type = StoreOpening::GroupType(GroupTypes(), t.name)) {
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
  if (!opening_.hasVariables()) throw DataManagerException("Table Variables is not detected");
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
    if (journal_.recording())
      journal_.Record([tc, previousLast] {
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
    if (journal_.recording())
      journal_.Record([tc, added, previousLast] {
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
      if (journal_.recording())
        journal_.Record([tc, at, previous] { tc->rows[at] = previous; },
                        [this, tc, id = row->id] { RefreshRow(*tc, id); });
    } else {
      rows.insert(rows.begin(), row);
      if (journal_.recording()) journal_.Record([tc] { tc->rows.erase(tc->rows.begin()); });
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
    if (journal_.recording())
      journal_.Record(
          [tc, at, removed, previousLast] {
            tc->rows.insert(tc->rows.begin() + static_cast<std::ptrdiff_t>(at), removed);
            tc->lastId = previousLast;
          },
          [this, tc, rowID] { RefreshRow(*tc, rowID); });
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
  if (journal_.recording())
    journal_.Record([this, name = var.name, previous] {
      if (previous) variables_[name] = *previous; else variables_.erase(name);
    });
}

// ---- transactions ----

// A row put back may have had its fields changed by its caller before the write: give it the
// values the file holds again.
void DataManager::RefreshRow(TableCache& table, int id) {
  auto it = std::find_if(table.rows.begin(), table.rows.end(), [id](const auto& r) { return r->id == id; });
  if (it == table.rows.end()) return;
  auto stored = Db().First(*table.schema, SelectById(*table.schema), {Arg(id)});
  if (!stored) return;
  for (const auto& c : table.schema->columns) c.set(**it, c.get(*stored));
}

DataManager::Transaction::Transaction(DataManager& store) : store_(store), mark_(0) {
  store_.RequireOpen();
  tx_.emplace(store_.Db());
  mark_ = store_.journal_.Begin();
  if (EventsServer* bus = HeldBus(store_)) {
    bus_ = bus;
    sendsMark_ = bus->deferredSends().Begin();
  }
}

DataManager::Transaction::~Transaction() {
  if (done_) return;
  if (EventsServer* bus = bus_.Get()) bus->deferredSends().Rollback(sendsMark_);
  tx_.reset();  // the file first, then the cache from it
  try {
    store_.journal_.RollBack(mark_);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("DataManager: restoring the cache after a rollback failed: ") + e.what());
  }
}

void DataManager::Transaction::Commit() {
  if (done_) throw DataManagerException("Transaction of the " + store_.dataTypesNamespace + " store is already finished");
  tx_->Commit();  // a failure here leaves the transaction to roll back
  done_ = true;
  store_.journal_.Commit();
  // The data is committed: the held events go out now. A listener's error ends this and
  // passes to the committer; the events after it are not sent.
  if (EventsServer* bus = bus_.Get())
    for (auto& send : bus->deferredSends().Commit()) send();
}
