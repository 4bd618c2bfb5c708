#pragma once
// The opening of a store's file and what it found there. A writable opening checks the file
// reading only (PRAGMA quick_check, a schema version newer than the store's), then switches it
// to its write-ahead log and makes all its writes in one transaction: the version table "_db_info",
// the reconciliation of the named variables with their declarations, and the migration of the
// group's tables when the stored version differs. A read-only opening refuses a newer schema
// version too, and otherwise only lists the tables: their columns, which nothing of a read-only
// store needs to open it, are described on the first DescribedTables.
//
// The tables detected stay until the next opening. The caller turns a failure into the store's
// unusable state.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sql/Database.hpp"
#include "engine/sql/Schema.hpp"
#include "foundation/data/DBInfo.hpp"
#include "foundation/data/DataVariable.hpp"
#include "foundation/data/DataVariableInitializer.hpp"
#include "foundation/data/records/RecordTypes.hpp"

class StoreOpening {
 public:
  // One row of the table-info pragma.
  struct Column : engine::sql::Record {
    std::string name;
    std::optional<std::string> type;
    int notnull = 0;
    std::optional<std::string> dflt_vlaue;
    int pk = 0;
    static const engine::sql::Schema& Schema();
  };
  // One table of the file, with its columns as detected.
  struct Table : engine::sql::Record {
    std::string name;
    std::vector<Column> columns;
    static const engine::sql::Schema& Schema();
  };
  // What a writable opening works to: the store's settings at the time it opens.
  struct Settings {
    int dataBaseVersion;
    const std::vector<DataVariableInitializer>& dataVariablesDeclaration;
    const std::vector<RecordType>& recordTypes;  // the group's classes in declared order
    // Runs after each table a migration rebuilt, inside the opening's transaction.
    const std::function<void(const std::string& table)>& onTableMigrated;
  };

  // Forgets what the last opening found.
  void Clear();
  // After a failed opening: no table counts as detected. variablesRecreated() keeps its value.
  void ForgetTables();

  // Refuses a file whose schema version is newer than dataBaseVersion, then detects the tables.
  void OpenReadOnly(engine::sql::Database& db, DBInfo& dbInfo, int dataBaseVersion);
  // Throws on failure or refusal; a refused file is left exactly as it is, and a failure rolls
  // back every write of the opening.
  void OpenWritable(engine::sql::Database& db, DBInfo& dbInfo, const Settings& settings);

  // The tables in the file's order; after a read-only opening without their columns.
  const std::vector<Table>& tables() const { return tables_; }
  // The tables with their columns, describing them from db (the store's file) if not yet done.
  const std::vector<Table>& DescribedTables(engine::sql::Database& db);
  const Table* FindTable(std::string_view name) const;
  bool HasTable(std::string_view name) const { return FindTable(name) != nullptr; }
  // The "Variables" table, as of the last detection.
  bool hasVariables() const { return hasVariables_; }
  // True when the opening found a file of this group without its Variables table and made it
  // again with the declared defaults (logged as an error).
  bool variablesRecreated() const { return variablesRecreated_; }

  // The group's class of that table name; null when there is none.
  static const RecordType* GroupType(const std::vector<RecordType>& recordTypes, std::string_view name);
  // Creates the table of the group's class of that name.
  static void CreateTable(engine::sql::Database& db, const std::vector<RecordType>& recordTypes, const std::string& name);

 private:
  void CheckFileIntact(engine::sql::Database& db);
  void RefuseNewerSchema(engine::sql::Database& db, DBInfo& dbInfo, int dataBaseVersion);
  void InitializeDatabaseInfo(engine::sql::Database& db);
  void DetectTables(engine::sql::Database& db);
  void ListTables(engine::sql::Database& db);
  void UpdateDatabaseVariables(engine::sql::Database& db, const Settings& settings);
  void DropNamelessAndDuplicateVariables(engine::sql::Database& db,
                                         const std::vector<std::shared_ptr<DataVariable>>& rows);
  void UpdateDatabaseStructure(engine::sql::Database& db, DBInfo& dbInfo, const Settings& settings);

  std::vector<Table> tables_;
  bool described_ = true;  // tables_ has its columns
  bool hasVariables_ = false;
  bool variablesRecreated_ = false;
};
