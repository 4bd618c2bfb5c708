#pragma once
// The named variables of a store's "Variables" table: a name with a number and a text, handed
// out as values. With caching on, a variable is kept in memory from its first read or write;
// what a transaction changes there is recorded in the store's journal.
//
// The caller has checked that the store is open, has the table and (for a write) is writable,
// and passes its file.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/sql/Database.hpp"
#include "foundation/data/DataVariable.hpp"
#include "foundation/data/StoreJournal.hpp"

class NamedVariables {
 public:
  explicit NamedVariables(StoreJournal& journal) : journal_(journal) {}
  NamedVariables(const NamedVariables&) = delete;
  NamedVariables& operator=(const NamedVariables&) = delete;

  // Forgets every variable; caching is off until StartCaching.
  void Clear();
  // From now on variables are kept in memory as they are read or written.
  void StartCaching();

  // Throws DataManagerException when the table has no row of that name.
  DataVariable Get(engine::sql::Database& db, const std::string& name);
  // Writes both the number and the text of var; a missing row is added.
  void Set(engine::sql::Database& db, const DataVariable& var);
  // Sets one part and keeps the stored other part (0 or no text for a new row).
  void SetNumber(engine::sql::Database& db, const std::string& name, double number);
  void SetText(engine::sql::Database& db, const std::string& name, std::string_view text);

 private:
  std::optional<DataVariable> Stored(engine::sql::Database& db, const std::string& name);
  void Write(engine::sql::Database& db, const DataVariable& var);
  void UpdateVariableCache(const DataVariable& var);

  StoreJournal& journal_;
  bool cached_ = false;
  std::unordered_map<std::string, DataVariable> variables_;
};
