#pragma once
// One SQLite file seen through record schemas: statements with bound positional arguments,
// queries into typed rows (columns matched by name), and insert, update, delete and create of
// a record class's table. Identifiers are always quoted and values always bound. Every
// library failure leaves this class as engine::sql::Error. Rows are read exactly or not at all
// (see "Reading rows" at the end). One thread at a time may use an instance: the connection
// takes no lock of its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

// A stored row that does not fit its record class: an integer field whose stored value is no
// integer of that field's range. Such a row is never read cut; see "Reading rows".
struct UnreadableRow {
  std::string table;               // the schema's table
  std::optional<std::int64_t> id;  // the row's stored "id", when the result holds it as an integer
  std::string column;              // the first column that does not fit
  std::string stored;              // the stored value as SQL text: 4294967301, 1.0e+308, 'abc'
  std::string expected;            // what the field takes: "an integer in -2147483648..2147483647"
  // "row 4294967301 of table 'Inventory', column 'id': 4294967301 is not an integer in ..."
  std::string Describe() const;
};

// Raised by the reads that take no list of skipped rows, at the first row that does not read.
class UnreadableRowError : public Error {
 public:
  UnreadableRowError(const std::string& what, UnreadableRow row) : Error(what), row_(std::move(row)) {}
  const UnreadableRow& row() const { return row_; }

 private:
  UnreadableRow row_;
};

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
  // their defaults; NULL reads as 0 or as an absent text. A row that does not read raises
  // UnreadableRowError; with a `skipped` list it is left out and appended there instead.
  std::vector<std::shared_ptr<Record>> Query(const Schema& schema, std::string_view sql,
                                             const std::vector<Value>& args = {});
  std::vector<std::shared_ptr<Record>> Query(const Schema& schema, std::string_view sql, const std::vector<Value>& args,
                                             std::vector<UnreadableRow>& skipped);
  // The first row that reads, or null when there is none (rows before it that do not read are
  // raised, or appended to `skipped`).
  std::shared_ptr<Record> First(const Schema& schema, std::string_view sql, const std::vector<Value>& args = {});
  std::shared_ptr<Record> First(const Schema& schema, std::string_view sql, const std::vector<Value>& args,
                                std::vector<UnreadableRow>& skipped);

  // Typed forms for record classes with a static Schema().
  template <class T>
  std::vector<std::shared_ptr<T>> Query(std::string_view sql, const std::vector<Value>& args = {}) {
    return Typed<T>(Query(T::Schema(), sql, args));
  }
  template <class T>
  std::vector<std::shared_ptr<T>> Query(std::string_view sql, const std::vector<Value>& args,
                                        std::vector<UnreadableRow>& skipped) {
    return Typed<T>(Query(T::Schema(), sql, args, skipped));
  }
  template <class T>
  std::shared_ptr<T> First(std::string_view sql, const std::vector<Value>& args = {}) {
    return std::static_pointer_cast<T>(First(T::Schema(), sql, args));
  }
  template <class T>
  std::shared_ptr<T> First(std::string_view sql, const std::vector<Value>& args, std::vector<UnreadableRow>& skipped) {
    return std::static_pointer_cast<T>(First(T::Schema(), sql, args, skipped));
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
  // skipped null: a row that does not read raises.
  std::vector<std::shared_ptr<Record>> ReadRows(sqlite3_stmt* st, const Schema& schema, bool firstOnly,
                                                std::vector<UnreadableRow>* skipped);
  std::vector<std::shared_ptr<Record>> RunQuery(const Schema& schema, std::string_view sql,
                                                const std::vector<Value>& args, bool firstOnly,
                                                std::vector<UnreadableRow>* skipped);
  template <class T>
  static std::vector<std::shared_ptr<T>> Typed(std::vector<std::shared_ptr<Record>> rows) {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(rows.size());
    for (auto& r : rows) out.push_back(std::static_pointer_cast<T>(std::move(r)));
    return out;
  }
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

// Reading rows
//
// A field is set only from a stored value it holds exactly, so a row read and written back
// changes nothing it did not mean to. An integer field (int, bool, std::int64_t) reads a stored
// integer of its range (int: -2147483648..2147483647, bool: 0..1), a real that is such an
// integer (3.0) or a text that SQLite reads as one ('12', ' 12 ', '12.0'). Anything else (an
// integer outside the range such as 2^32 + 5, a real with a fraction or beyond the range such as
// 1e308, a text that is no number, a blob) makes the whole row unreadable: it is never returned
// cut, and the file is left as it is. NULL reads as 0; real and text fields take what SQLite
// converts the stored value to.
