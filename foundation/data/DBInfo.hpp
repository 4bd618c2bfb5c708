#pragma once
// The version table "_db_info" (name, number, text) of a store; its row "db_version" holds the
// schema version the file was last migrated to.
#include <memory>
#include <optional>
#include <string>

#include "engine/sql/Database.hpp"
#include "engine/sql/Schema.hpp"

class DataManager;

class DBInfo {
 public:
  // One row of "_db_info"; it has no id.
  struct Row : engine::sql::Record {
    std::optional<std::string> name;
    double number = 0;
    std::optional<std::string> text;
    static const engine::sql::Schema& Schema();
  };

  explicit DBInfo(DataManager& owner) : dbmanager(&owner) {}

  // The first row with that name; none when there is none, or no version table at all.
  std::shared_ptr<Row> Get(const std::string& name) const;
  // Rewrite an existing row; a missing row is not added.
  void Set(const std::string& name, double number);
  void Set(const std::string& name, const std::string& text);

  // "db_version" truncated toward zero; 0 when the row is missing.
  int Version() const;

  DataManager* dbmanager;

 private:
  engine::sql::Database& Db() const;
};
