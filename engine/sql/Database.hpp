#pragma once
// One SQLite file seen through record schemas: statements with bound positional arguments,
// queries into typed rows (columns matched by name), and insert, update, delete and create of
// a record class's table. Identifiers are always quoted and values always bound. Every
// library failure leaves this class as engine::sql::Error. One thread at a time may use an
// instance: the connection takes no lock of its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/sql/Error.hpp"
#include "engine/sql/Schema.hpp"

struct sqlite3_stmt;

namespace SQLite {
class Database;
}  // namespace SQLite

namespace engine::sql {

// ReadWrite creates a missing file; opening writes nothing (see UseWriteAheadLog). Immutable is
// read-only for a file nothing changes while it is open (bundled content): no locks, no checks
// for changes made by others.
enum class OpenMode { ReadOnly, ReadWrite, Immutable };

// "name" with embedded quotes doubled: safe for any table or column name.
std::string Quote(std::string_view identifier);

class Database {
 public:
  static constexpr int kDefaultBusyTimeoutMs = 5000;

  // A file that is not a database fails here, and is left untouched.
  Database(std::string file, OpenMode mode, int busyTimeoutMs = kDefaultBusyTimeoutMs);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::string& file() const { return file_; }
  bool readOnly() const { return readOnly_; }

  // WAL with synchronous NORMAL: a commit is one append to the log, no disk sync; a process
  // killed at any moment keeps every commit and a consistent file, a power loss may lose the
  // last commits but never corrupts the file. Switching rewrites the file header of a file not
  // yet in WAL, so a caller that must first check the file calls this after its checks.
  void UseWriteAheadLog();

  // Runs one statement to its end; returns the number of rows it inserted, changed or deleted.
  int Execute(std::string_view sql, const std::vector<Value>& args = {});

  // Result columns without a schema column are ignored; schema columns without a result keep
  // their defaults; NULL reads as 0 or as an absent text.
  std::vector<std::shared_ptr<Record>> Query(const Schema& schema, std::string_view sql,
                                             const std::vector<Value>& args = {});
  // The first row, or null when there is none.
  std::shared_ptr<Record> First(const Schema& schema, std::string_view sql, const std::vector<Value>& args = {});

  // Typed forms for record classes with a static Schema().
  template <class T>
  std::vector<std::shared_ptr<T>> Query(std::string_view sql, const std::vector<Value>& args = {}) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& r : Query(T::Schema(), sql, args)) out.push_back(std::static_pointer_cast<T>(std::move(r)));
    return out;
  }
  template <class T>
  std::shared_ptr<T> First(std::string_view sql, const std::vector<Value>& args = {}) {
    return std::static_pointer_cast<T>(First(T::Schema(), sql, args));
  }

  // Every column, the key included.
  void Insert(const Schema& schema, const Record& row);
  // All rows or none: one transaction (a savepoint inside an open one).
  void InsertAll(const Schema& schema, const std::vector<const Record*>& rows);
  template <class T>
  void InsertAll(const std::vector<std::shared_ptr<T>>& rows) {
    std::vector<const Record*> raw;
    raw.reserve(rows.size());
    for (const auto& r : rows) raw.push_back(r.get());
    InsertAll(T::Schema(), raw);
  }
  // Rewrites every column of the row with the same key; returns the rows changed (0: no such row).
  int Update(const Schema& schema, const Record& row);
  int Delete(const Schema& schema, std::int64_t key);
  // "id" becomes `integer primary key`; ints "integer", 64-bit ints "bigint", reals "float",
  // texts "varchar(140)"; no defaults, no other constraints.
  void CreateTable(const Schema& schema);

  std::int64_t LastInsertRowId() const;
  bool InTransaction() const;

 private:
  class StatementUse;
  struct Finalize {
    void operator()(sqlite3_stmt* st) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

  sqlite3_stmt* Prepare(std::string_view sql);
  bool Step(sqlite3_stmt* st);
  void Bind(sqlite3_stmt* st, const std::vector<Value>& args);
  std::vector<std::shared_ptr<Record>> ReadRows(sqlite3_stmt* st, const Schema& schema, bool firstOnly);
  [[noreturn]] void Fail(std::string_view what) const;
  template <class F>
  auto Guarded(std::string_view sql, F&& f) -> decltype(f());

  std::string file_;
  bool readOnly_;
  std::unique_ptr<SQLite::Database> db_;
  // Prepared once, reused: the store runs the same few statements over and over. Kept as
  // SQLite handles, which follow the re-preparing SQLite does after a schema change.
  // Found by a hash of the text: the texts are long and share long beginnings.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, Statement, TextHash, std::equal_to<>> statements_;
  // The insert, update and delete text of each record class, built once (schemas are static).
  struct RowStatements {
    std::string insert, update, remove;
  };
  const RowStatements& StatementsOf(const Schema& schema);
  std::unordered_map<const Schema*, RowStatements> rowStatements_;
};

}  // namespace engine::sql
