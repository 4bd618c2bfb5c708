#include "foundation/data/DataManager.hpp"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/sql/SqliteConnection.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/global/Global.hpp"

using engine::sql::Schema;

namespace {

constexpr const char* kVariables = "Variables";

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
  rows_.Reset(enableDataCaching);
  variables_.Clear();
  journal_.Clear();
  try {
    if (dataTypesNamespace.empty()) throw DataManagerException("Namespace of data types required");
    if (!sqlite)
      throw DataManagerException("No database for the " + dataTypesNamespace + " store: no SqliteConnection beside it");
    state_ = State::Opening;
    if (isReadOnly)
      opening_.OpenReadOnly(*sqlite, dbInfo_, dataBaseVersion);
    else
      opening_.OpenWritable(*sqlite, dbInfo_, {dataBaseVersion, dataVariablesDeclaration, GroupTypes(), onTableMigrated});
    if (enableDataCaching) LoadDatabaseData();
  } catch (const std::exception& e) {
    state_ = State::Unusable;
    failure_ = e.what();
    opening_.ForgetTables();
    rows_.Reset(enableDataCaching);
    variables_.Clear();
    throw;
  }
  state_ = State::Open;
  LogOpened();
}

const std::vector<DataManager::Table>& DataManager::tables() const {
  // A read-only opening leaves the columns to be described on demand, from the file it opened.
  if (state_ == State::Open && sqlite) return opening_.DescribedTables(*sqlite);
  return opening_.tables();
}

// One line per store in the game's log: what was opened and what it holds.
void DataManager::LogOpened() {
  auto version = dbInfo_.Get("db_version");
  std::string line = "Opened " + dataTypesNamespace + " store " + sqlite->file() + ": " +
                     std::to_string(opening_.tables().size()) + " tables, version " +
                     std::to_string(dbInfo_.Version());
  if (enableDataCaching) line += ", " + std::to_string(rows_.size()) + " rows cached";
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
      variables_.StartCaching();
    } else if (const RecordType* type = StoreOpening::GroupType(GroupTypes(), t.name)) {
      rows_.ResetDataTableCache(Db(), *type->schema);
    }
  }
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

std::vector<std::shared_ptr<DataType>> DataManager::TableRows(const Schema& schema) {
  RequireOpen();
  return rows_.TableRows(Db(), schema);
}

const std::vector<std::shared_ptr<DataType>>* DataManager::CachedRows(const Schema& schema) {
  RequireOpen();
  return rows_.CachedRows(schema);
}

std::shared_ptr<DataType> DataManager::FindRow(const Schema& schema, int rowID) {
  RequireOpen();
  return rows_.FindRow(Db(), schema, rowID);
}

int DataManager::AddRow(const Schema& schema, const std::shared_ptr<DataType>& row) {
  RequireWritable();
  return rows_.AddRow(Db(), schema, row);
}

int DataManager::AddRows(const Schema& schema, const std::vector<std::shared_ptr<DataType>>& rows) {
  RequireWritable();
  return rows_.AddRows(Db(), schema, rows);
}

bool DataManager::UpdateRow(const Schema& schema, const std::shared_ptr<DataType>& row) {
  RequireWritable();
  return rows_.UpdateRow(Db(), schema, row);
}

void DataManager::DeleteRow(const Schema& schema, int rowID) {
  RequireWritable();
  rows_.DeleteRow(Db(), schema, rowID);
}

// ---- named variables ----

DataVariable DataManager::GetVariable(const std::string& name) {
  RequireOpen();
  RequireVariables();
  return variables_.Get(Db(), name);
}

void DataManager::SetVariable(const DataVariable& var) {
  RequireVariables();
  RequireWritable();
  variables_.Set(Db(), var);
}

void DataManager::SetVariableNumber(const std::string& name, double number) {
  RequireVariables();
  RequireWritable();
  variables_.SetNumber(Db(), name, number);
}

void DataManager::SetVariableText(const std::string& name, std::string_view text) {
  RequireVariables();
  RequireWritable();
  variables_.SetText(Db(), name, text);
}

// ---- transactions ----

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
