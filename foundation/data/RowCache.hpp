#pragma once
// The rows of a store's tables. Reads and writes go to the file; with caching on, each table's
// rows are also kept as one list of shared row objects in step with the file, together with the
// table's largest id and an index by id, so that a cached read, a read by id and the id of an
// insert need no query and no walk of the list. Changes to a list made inside a transaction are
// recorded in the store's journal.
//
// The caller has checked that the store is open (and writable, for a write) and passes its file;
// the store's exceptions and log lines of row operations are raised here.
//
// A stored row that does not fit its record class (an integer field's value out of its range or
// no integer, see engine::sql::UnreadableRow) is skipped by every read here, with one warning
// per row, and left in the file as it is; its id still counts for the ids of new rows.
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sql/Database.hpp"
#include "foundation/data/DataType.hpp"
#include "foundation/data/StoreJournal.hpp"

class RowCache {
 public:
  explicit RowCache(StoreJournal& journal) : journal_(journal) {}
  RowCache(const RowCache&) = delete;
  RowCache& operator=(const RowCache&) = delete;

  // Forgets every list. Enabled: tables loaded with ResetDataTableCache are served from memory.
  void Reset(bool enabled);
  // Loads every row of the schema's table into its list, in id order, replacing what it held.
  void ResetDataTableCache(engine::sql::Database& db, const engine::sql::Schema& schema);
  // Rows held in all lists.
  std::size_t size() const;

  // A new list; its row objects are the cached ones when the table is cached.
  std::vector<std::shared_ptr<DataType>> TableRows(engine::sql::Database& db, const engine::sql::Schema& schema);
  // The cached list itself, valid until the next write; null when the table is not cached.
  const std::vector<std::shared_ptr<DataType>>* CachedRows(const engine::sql::Schema& schema);
  // Null when the table has no row with that id, or its row does not read.
  std::shared_ptr<DataType> FindRow(engine::sql::Database& db, const engine::sql::Schema& schema, int rowID);
  // The id rules of DataManager::AddRowData and AddTableData.
  int AddRow(engine::sql::Database& db, const engine::sql::Schema& schema, const std::shared_ptr<DataType>& row);
  int AddRows(engine::sql::Database& db, const engine::sql::Schema& schema,
              const std::vector<std::shared_ptr<DataType>>& rows);
  // False (and logged) when the file has no row with that id.
  bool UpdateRow(engine::sql::Database& db, const engine::sql::Schema& schema, const std::shared_ptr<DataType>& row);
  void DeleteRow(engine::sql::Database& db, const engine::sql::Schema& schema, int rowID);

 private:
  struct Table {
    const engine::sql::Schema* schema;
    std::vector<std::shared_ptr<DataType>> rows;
    int lastId = 0;  // the largest id in the table, as the file holds it
    // The listed row of each id. A hint, checked at each read: a caller may change the id of
    // a row object it holds, and the list then wins.
    std::unordered_map<int, std::shared_ptr<DataType>> byId;
    void Index(const std::shared_ptr<DataType>& row) { byId[row->id] = row; }
    void Unindex(int id, const DataType* row);
  };

  Table* Cached(const engine::sql::Schema& schema);
  // The rows of the query that read; the others are warned about (once each) and appended to
  // `skipped` when given.
  std::vector<std::shared_ptr<DataType>> Read(engine::sql::Database& db, const engine::sql::Schema& schema,
                                              const std::string& sql, const std::vector<engine::sql::Value>& args,
                                              std::vector<engine::sql::UnreadableRow>* skipped = nullptr);
  std::shared_ptr<DataType> ReadById(engine::sql::Database& db, const engine::sql::Schema& schema, int id);
  int GetLastID(engine::sql::Database& db, const engine::sql::Schema& schema);
  // After a rollback: the cached row with that id takes the values the file holds again.
  void Refresh(engine::sql::Database& db, Table& table, int id);

  StoreJournal& journal_;
  bool enabled_ = false;
  std::vector<Table> tables_;  // in the order they were loaded
  std::set<std::string> warned_;  // unreadable rows already reported
};
