#pragma once
// The typed table store over one SQLite database: a table per record class of one group
// (named by the class's simple name), an optional cache of shared row objects, migration driven
// by a schema version, and named variables (the progress store).
//
// A caching store hands out its cached row objects themselves: a field changed on one shows in
// every later read until UpdateRowData writes it. When a write returns, the file holds it.
// Multi-row actions that must be all or nothing run inside a DataManager::Transaction; while a
// transaction of the global object's progress store is open, the event bus holds its sends
// until the commit (they are dropped on a rollback).
//
// An opening that fails or refuses the file leaves the store unusable: every later read and
// write throws DataManagerException and nothing more reaches the file.
//
// The component holds the settings, the guards and the transaction scope; the work is done by
// StoreOpening (checks, version table, table detection, migration), RowCache (rows and their
// cache), NamedVariables (the Variables table) and StoreJournal (what a rollback undoes).
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "engine/sql/Database.hpp"
#include "engine/sql/Transaction.hpp"
#include "foundation/data/DBInfo.hpp"
#include "foundation/data/DataManagerException.hpp"
#include "foundation/data/DataType.hpp"
#include "foundation/data/DataVariable.hpp"
#include "foundation/data/DataVariableInitializer.hpp"
#include "foundation/data/NamedVariables.hpp"
#include "foundation/data/RowCache.hpp"
#include "foundation/data/StoreJournal.hpp"
#include "foundation/data/StoreOpening.hpp"
#include "foundation/data/records/RecordTypes.hpp"

class DataManager : public engine::Behaviour {
 public:
  // One row of the table-info pragma, and one table of the file with its columns as detected.
  using Column = StoreOpening::Column;
  using Table = StoreOpening::Table;
  using _db_info = DBInfo::Row;
  class Transaction;
  friend class DBInfo;

  // Settings, from the scene.
  std::string dataTypesNamespace;
  int dataBaseVersion = 1;
  bool isReadOnly = false;
  bool enableDataCaching = false;
  std::vector<DataVariableInitializer> dataVariablesDeclaration;

  // The database; when unset, Awake takes the one of the SqliteConnection on this object.
  std::shared_ptr<engine::sql::Database> sqlite;
  // The group's record classes in declared order; RecordTypesIn(dataTypesNamespace) when unset.
  std::optional<std::vector<RecordType>> recordTypes;
  // Test hook: runs after each table a migration rebuilt, inside the migration's transaction.
  std::function<void(const std::string& table)> onTableMigrated;

  DataManager();

  // Version table, table detection, then (writable) named variables and migration, then
  // (caching) the cache load. A writable store first checks the file, reading only: a damaged
  // file (PRAGMA quick_check) or one whose schema is newer than the store's is refused and
  // left exactly as it is. Only then does it switch the file to its write-ahead log and make
  // all its opening writes, in one transaction, so a failure leaves the file as it was. A
  // read-only store refuses a newer schema version too (its rows may mean what this game
  // cannot read).
  // Throws on failure or refusal; the store is then unusable until an opening succeeds.
  void Open();
  // True once an opening has succeeded.
  bool usable() const { return state_ == State::Open; }
  // True when this opening found a file of this store without its Variables table and made it
  // again with the declared defaults: what the variables held is lost (logged as an error).
  // False for a new file, whose table is made on its first opening.
  bool variablesRecreated() const { return opening_.variablesRecreated(); }

  // The tables of the file with their columns; empty when the store is not open.
  const std::vector<Table>& tables() const;
  bool HasTable(std::string_view name) const { return opening_.HasTable(name); }
  DBInfo& dbInfo() { return dbInfo_; }
  // Creates the table of the group's class of that name.
  void CreateTable(const std::string& name);

  // Reads. From a caching store these are the cached objects; the list itself is the caller's.
  template <class T>
  std::vector<std::shared_ptr<T>> GetTableData() {
    return Typed<T>(TableRows(SchemaFor<T>()));
  }
  template <class T>
  std::shared_ptr<T> GetRowData(int rowID) {
    auto row = FindRow(SchemaFor<T>(), rowID);
    if (!row) throw DataManagerException("No row with ID " + std::to_string(rowID), rowID);
    return std::static_pointer_cast<T>(std::move(row));
  }
  template <class T>
  std::shared_ptr<T> GetRowData(int rowID, bool& rowDataExists) {
    auto row = FindRow(SchemaFor<T>(), rowID);
    rowDataExists = row != nullptr;
    return std::static_pointer_cast<T>(std::move(row));
  }
  template <class T, class Pred>
  std::shared_ptr<T> Find(Pred&& predicate) {
    for (auto& row : GetTableData<T>())
      if (predicate(*row)) return row;
    return nullptr;
  }
  // The last row the predicate accepts, in table order, or null. A cached table is walked in
  // place, without a copy of its list: the predicate must not write to the store.
  template <class T, class Pred>
  std::shared_ptr<T> FindLast(Pred&& predicate) {
    const auto* cached = CachedRows(SchemaFor<T>());
    if (!cached) {
      std::shared_ptr<T> last;
      for (auto& row : GetTableData<T>())
        if (predicate(*row)) last = row;
      return last;
    }
    for (auto it = cached->rbegin(); it != cached->rend(); ++it)
      if (predicate(static_cast<const T&>(**it))) return std::static_pointer_cast<T>(*it);
    return nullptr;
  }
  template <class T, class Pred>
  std::vector<std::shared_ptr<T>> FindAll(Pred&& predicate) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& row : GetTableData<T>())
      if (predicate(*row)) out.push_back(row);
    return out;
  }

  // Writes. A row without id gets the file's largest id + 1; the caller's object itself goes
  // into the cache. Returns the largest id before the insert, plus one when the row got its id.
  template <class T>
  int AddRowData(const std::shared_ptr<T>& row) {
    return AddRow(SchemaFor<T>(), row);
  }
  // All rows or none. Returns the largest id after the call.
  template <class T>
  int AddTableData(const std::vector<std::shared_ptr<T>>& rows) {
    return AddRows(SchemaFor<T>(), Untyped(rows));
  }
  // Rewrites every column of the row with that id. False (and logged) when the file has no
  // such row: then neither the file nor the cache changes.
  template <class T>
  bool UpdateRowData(const std::shared_ptr<T>& row) {
    return UpdateRow(SchemaFor<T>(), row);
  }
  template <class T>
  void UpdateTableData(const std::vector<std::shared_ptr<T>>& rows) {
    for (const auto& row : rows) UpdateRowData<T>(row);
  }
  template <class T>
  void DeleteRowData(int rowID) {
    RequireWritable();
    if (rowID == 0) throw DataManagerException("Row data must have ID for deleting");
    DeleteRow(SchemaFor<T>(), rowID);
  }
  template <class T>
  void DeleteRowData(const std::shared_ptr<T>& row) {
    DeleteRowData<T>(row->id);
  }
  template <class T>
  void DeleteTableData(const std::vector<std::shared_ptr<T>>& rows) {
    for (const auto& row : rows) DeleteRowData<T>(row->id);
  }
  // An id of 0 is accepted and matches nothing.
  template <class T>
  void DeleteTableData(const std::vector<int>& ids) {
    RequireWritable();
    for (int id : ids) DeleteRow(SchemaFor<T>(), id);
  }

  // Named variables. Values, not shared objects: read again after writing.
  DataVariable GetVariable(const std::string& name);
  // Writes both the number and the text of var.
  void SetVariable(const DataVariable& var);
  // A number (ints, reals, bools as 1 or 0) sets the number and keeps the stored text; a text
  // sets the text and keeps the stored number. A missing row is added.
  template <class V>
  void SetVariable(const std::string& name, const V& value) {
    if constexpr (std::is_same_v<V, bool>) {
      SetVariableNumber(name, value ? 1.0 : 0.0);
    } else if constexpr (std::is_arithmetic_v<V>) {
      SetVariableNumber(name, static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
      if constexpr (std::is_pointer_v<std::decay_t<V>>)
        if (value == nullptr) UnknownVariableType(typeid(V));  // no value
      SetVariableText(name, std::string_view(value));
    } else {
      UnknownVariableType(typeid(V));
    }
  }

 protected:
  void Awake() override;

 private:
  void LogOpened();

  template <class T>
  static const engine::sql::Schema& SchemaFor() {
    static_assert(std::is_base_of_v<DataType, T>, "rows of a store derive from DataType");
    return T::Schema();
  }
  template <class T>
  static std::vector<std::shared_ptr<T>> Typed(std::vector<std::shared_ptr<DataType>>&& rows) {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(rows.size());
    for (auto& r : rows) out.push_back(std::static_pointer_cast<T>(std::move(r)));
    return out;
  }
  template <class T>
  static std::vector<std::shared_ptr<DataType>> Untyped(const std::vector<std::shared_ptr<T>>& rows) {
    return std::vector<std::shared_ptr<DataType>>(rows.begin(), rows.end());
  }

  enum class State { Closed, Opening, Open, Unusable };

  void LoadDatabaseData();
  const std::vector<RecordType>& GroupTypes() const;

  // The file, during the opening and once it succeeded; otherwise DataManagerException.
  engine::sql::Database& Db() const;
  void RequireOpen() const;
  void RequireWritable() const;
  void RequireVariables() const;
  [[noreturn]] void UnknownVariableType(const std::type_info& type) const;

  std::vector<std::shared_ptr<DataType>> TableRows(const engine::sql::Schema& schema);
  const std::vector<std::shared_ptr<DataType>>* CachedRows(const engine::sql::Schema& schema);
  std::shared_ptr<DataType> FindRow(const engine::sql::Schema& schema, int rowID);
  int AddRow(const engine::sql::Schema& schema, const std::shared_ptr<DataType>& row);
  int AddRows(const engine::sql::Schema& schema, const std::vector<std::shared_ptr<DataType>>& rows);
  bool UpdateRow(const engine::sql::Schema& schema, const std::shared_ptr<DataType>& row);
  void DeleteRow(const engine::sql::Schema& schema, int rowID);

  void SetVariableNumber(const std::string& name, double number);
  void SetVariableText(const std::string& name, std::string_view text);

  State state_ = State::Closed;
  std::string failure_;  // why the last opening failed
  mutable StoreOpening opening_;  // mutable: tables() describes the columns on first ask
  StoreJournal journal_;
  RowCache rows_{journal_};
  NamedVariables variables_{journal_};
  DBInfo dbInfo_;
};

class EventsServer;

// All or nothing for a multi-row action: file and cache roll back together unless committed.
// Opened on the global object's progress store it also holds the event bus: events sent
// meanwhile reach their listeners from the outermost Commit(), once the data is committed
// (a listener's error then passes to the committer and undoes nothing), and are dropped if it
// rolls back. An inner transaction that rolls back drops only the events sent inside it.
class DataManager::Transaction {
 public:
  explicit Transaction(DataManager& store);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();

 private:
  DataManager& store_;
  std::optional<engine::sql::Transaction> tx_;
  std::size_t mark_;
  engine::Handle<EventsServer> bus_;  // the bus this transaction holds, if any
  std::size_t sendsMark_ = 0;
  bool done_ = false;
};
