/*
 * Runs SQL on one SQLite connection and maps rows to records through a Schema. Queries and Execute
 * follow one path: fetch a cached statement, bind its arguments, step it, and reset it on the way
 * out. Row operations generate their SQL from the schema once and then go through Execute. Integer
 * columns are checked strictly when read, and a value that does not fit either throws or is
 * collected for the caller. SQLite exceptions raised inside Guarded leave as Error with the file
 * and the statement added.
 */
#include "engine/sql/Database.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/sql/Transaction.hpp"

namespace engine::sql {

namespace {

// Enough for every statement the game runs; a runaway caller only costs re-preparing.
constexpr std::size_t kMaxCachedStatements = 256;

// The column type for CREATE TABLE. SQLite does not enforce the length in varchar(140), so longer
// text is stored whole.
const char* TypeName(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::Int64: return "bigint";
    case ColumnKind::Float:
    case ColumnKind::Double: return "float";
    case ColumnKind::Text: return "varchar(140)";
    case ColumnKind::Int32:
    case ColumnKind::Bool: break;
  }
  return "integer";
}

struct IntRange {
  std::int64_t min, max;
};

// Kinds other than Bool and Int32 get the full 64-bit range. A stored 2 is therefore unreadable as
// Bool but fine as Int32.
IntRange RangeOf(ColumnKind kind) {
  if (kind == ColumnKind::Bool) return {0, 1};
  if (kind == ColumnKind::Int32) return {INT_MIN, INT_MAX};
  return {INT64_MIN, INT64_MAX};
}

std::optional<std::int64_t> InRange(std::int64_t i, IntRange range) {
  if (i < range.min || i > range.max) return std::nullopt;
  return i;
}

// A real that is exactly an integer of the range.
std::optional<std::int64_t> IntegerOfReal(double r, IntRange range) {
  // 2^63 is the first real past the int64 range; both bounds are exact doubles.
  if (!std::isfinite(r) || r != std::trunc(r) || r < -9223372036854775808.0 || r >= 9223372036854775808.0)
    return std::nullopt;
  // The cast is defined only because the test above has excluded fractions, infinities, NaN and
  // values beyond 64 bits. 3.0 gives 3, while 3.5 and 1e19 give nothing.
  return InRange(static_cast<std::int64_t>(r), range);
}

// The stored (non-NULL) value as an integer of the range, or nullopt when it is none.
std::optional<std::int64_t> IntegerOf(sqlite3_stmt* st, int column, IntRange range) {
  switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER: return InRange(sqlite3_column_int64(st, column), range);
    case SQLITE_FLOAT: return IntegerOfReal(sqlite3_column_double(st, column), range);
    // The numeric reading may convert the value it is applied to; working on a copy leaves the
    // column as text, so StoredText can still quote it as stored.
    case SQLITE_TEXT: {
      // SQLite's own numeric reading of a text ('12', ' 12 ', '12.0'), on a copy of the value.
      std::unique_ptr<sqlite3_value, void (*)(sqlite3_value*)> v(sqlite3_value_dup(sqlite3_column_value(st, column)),
                                                                  sqlite3_value_free);
      if (!v) throw SQLite::Exception("out of memory reading a text column");
      switch (sqlite3_value_numeric_type(v.get())) {
        case SQLITE_INTEGER: return InRange(sqlite3_value_int64(v.get()), range);
        case SQLITE_FLOAT: return IntegerOfReal(sqlite3_value_double(v.get()), range);
        default: return std::nullopt;
      }
    }
    default: return std::nullopt;  // a blob
  }
}

// The stored value as SQL text, for a message.
std::string StoredText(sqlite3_stmt* st, int column) {
  // The type has to be read first: fetching a number as text converts it, and the column's type is
  // not defined after that.
  const int type = sqlite3_column_type(st, column);
  if (type == SQLITE_BLOB) return "a blob of " + std::to_string(sqlite3_column_bytes(st, column)) + " bytes";
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
  // The length is asked for after the text, so it counts the bytes of the converted form. Passing
  // it explicitly keeps any zero bytes inside the text.
  std::string out(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, column)));
  return type == SQLITE_TEXT ? "'" + out + "'" : out;
}

// Null when the stored value does not fit the field (see "Reading rows").
std::optional<Value> Read(sqlite3_stmt* st, int column, ColumnKind kind) {
  Value v;
  v.kind = kind;
  // NULL is accepted for all kinds and yields a Value with only its kind set. It is not a misfit.
  if (sqlite3_column_type(st, column) == SQLITE_NULL) return v;
  switch (kind) {
    case ColumnKind::Text: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
      v.text = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, column)));
      break;
    }
    // Real and text fields take whatever SQLite converts the value to, so only the integer kinds
    // below can report a misfit.
    case ColumnKind::Float:
    case ColumnKind::Double: v.real = sqlite3_column_double(st, column); break;
    case ColumnKind::Int32:
    case ColumnKind::Int64:
    case ColumnKind::Bool: {
      const auto i = IntegerOf(st, column, RangeOf(kind));
      if (!i) return std::nullopt;
      v.integer = *i;
      break;
    }
  }
  return v;
}

// Throws the SQLite exception type on purpose of its callers, which run it inside Guarded to have
// the file name added.
const ColumnDesc& KeyOf(const Schema& schema) {
  const ColumnDesc* key = schema.Key();
  if (!key) throw SQLite::Exception("table '" + schema.table + "' has no id column");
  return *key;
}

// "file:" URI of a path with the immutable flag; the characters a URI gives meaning to are escaped.
std::string ImmutableUri(const std::string& path) {
  std::string out = "file:";
  static const char* hex = "0123456789ABCDEF";
  // Unsigned, so that bytes from 0x80 up are not negative and give valid indices into the hex
  // digits.
  for (unsigned char c : path) {
    // The path 100%.db becomes file:100%25.db?immutable=1, as '%' is 0x25. Unescaped, a '?' in the
    // path would start the URI's parameters too early.
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "?immutable=1";
}

}  // namespace

// Makes a name usable as an SQL identifier even if it is a keyword or has spaces. A quote inside
// is doubled: a"b becomes "a""b".
std::string Quote(std::string_view identifier) {
  std::string out;
  out.reserve(identifier.size() + 2);
  out += '"';
  for (char c : identifier) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

void Database::Finalize::operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }

// Leaves a cached statement ready for its next use whatever happened during this one: a
// statement left mid-step would keep its read transaction open. Its bindings may stay: every
// use binds all of its parameters first (Bind refuses fewer).
class Database::StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* st) : st_(st) {}
  // The result of the reset is ignored because it only repeats the error of the last step, which
  // Step has already thrown.
  ~StatementUse() { sqlite3_reset(st_); }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* st_;
};

namespace {

// The engine runs on one thread: SQLite's locks around every call and every allocation are
// pure cost (a tenth of opening the stores). Memory statistics, which need the allocation lock,
// can only be turned off before the library starts; afterwards the call is refused, harmlessly.
void SkipSqliteLocks() {
  // The static initialiser runs once per process, at the first Database constructed.
  static const bool once = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
  }();
  (void)once;
}

}  // namespace

Database::Database(std::string file, OpenMode mode, int busyTimeoutMs)
    : file_(std::move(file)), readOnly_(mode != OpenMode::ReadWrite) {
  // Has to come before the connection is opened, since opening one starts the library.
  SkipSqliteLocks();
  // No connection mutex: a connection is only ever used from the thread that made it.
  int flags = SQLITE_OPEN_NOMUTEX | (readOnly_ ? SQLite::OPEN_READONLY : (SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE));
  std::string name = file_;
  // Only this mode needs a URI, as the immutable flag can be passed only as a URI parameter.
  // SQLite then does no locking and no change detection, so the file must not change while it is
  // open.
  if (mode == OpenMode::Immutable) {
    flags |= SQLite::OPEN_URI;
    name = ImmutableUri(file_);
  }
  try {
    db_ = std::make_unique<SQLite::Database>(name, flags, busyTimeoutMs);
    // Reads the header: a file that is not a database fails here, before anything is written.
    db_->exec("PRAGMA schema_version");
  } catch (const SQLite::Exception& e) {
    db_.reset();
    throw Error("Cannot open database '" + file_ + "': " + e.what());
  }
}

void Database::UseWriteAheadLog() {
  if (readOnly_) throw Error("Database '" + file_ + "' is read-only: no write-ahead log");
  // With a write-ahead log, NORMAL syncs at checkpoints rather than at each commit. A power loss
  // can undo the latest commits but does not corrupt the database.
  Guarded("PRAGMA journal_mode = WAL", [&] {
    db_->exec("PRAGMA journal_mode = WAL");
    db_->exec("PRAGMA synchronous = NORMAL");
  });
}

Database::~Database() {
  statements_.clear();  // statements before the connection they belong to
}

template <class F>
auto Database::Guarded(std::string_view sql, F&& f) -> decltype(f()) {
  // Only SQLite's exceptions are translated; the result of `f`, references included, passes
  // through unchanged.
  try {
    return f();
  } catch (const SQLite::Exception& e) {
    throw Error("SQLite error in '" + file_ + "': " + e.what() + " [" + std::string(sql) + "]");
  }
}

// Always throws. The message and code are those of the connection's latest failed call, so it must
// be called before anything else uses the connection.
void Database::Fail(std::string_view what) const {
  throw SQLite::Exception(std::string(what) + sqlite3_errmsg(db_->getHandle()), sqlite3_errcode(db_->getHandle()));
}

sqlite3_stmt* Database::Prepare(std::string_view sql) {
  auto it = statements_.find(sql);
  if (it != statements_.end()) return it->second.get();
  // The whole cache goes at once, which finalizes statements handed out earlier. A pointer from
  // Prepare must therefore not be held across another call to it.
  if (statements_.size() >= kMaxCachedStatements) statements_.clear();
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  // The length is passed because a string_view need not end in a zero byte. The persistent flag
  // tells SQLite that the statement will be kept for long.
  const int rc = sqlite3_prepare_v3(db_->getHandle(), sql.data(), static_cast<int>(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &raw, &tail);
  // Owned before the checks, so each throw below finalizes it.
  Statement st(raw);
  if (rc != SQLITE_OK) Fail("");
  // SQLite reports success with no statement when the text holds only blanks or comments.
  if (!st) throw SQLite::Exception("empty statement");
  // SQLite compiles just the first statement and points `tail` at the rest. "SELECT 1; " passes,
  // while "SELECT 1; SELECT 2" is refused instead of silently dropping the second part. A comment
  // after the semicolon is refused too.
  for (const char* end = sql.data() + sql.size(); tail && tail < end; ++tail)
    if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';')
      throw SQLite::Exception("one statement at a time");
  return statements_.emplace(std::string(sql), std::move(st)).first->second.get();
}

// True when a row is ready and false when the statement has finished; any other result, a busy
// database included, throws.
bool Database::Step(sqlite3_stmt* st) {
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail("");
}

void Database::Bind(sqlite3_stmt* st, const std::vector<Value>& args) {
  // The count must match exactly, because a cached statement still holds the values of its
  // previous use in any parameter left unbound.
  const int expected = sqlite3_bind_parameter_count(st);
  if (static_cast<std::size_t>(expected) != args.size())
    throw SQLite::Exception("the statement takes " + std::to_string(expected) + " arguments, " +
                            std::to_string(args.size()) + " given");
  for (std::size_t i = 0; i < args.size(); ++i) {
    // SQLite numbers parameters from 1.
    const int index = static_cast<int>(i) + 1;
    const Value& v = args[i];
    int rc = SQLITE_OK;
    switch (v.kind) {
      case ColumnKind::Float:
      case ColumnKind::Double: rc = sqlite3_bind_double(st, index, v.real); break;
      case ColumnKind::Text:
        // SQLITE_TRANSIENT makes SQLite copy the text, so the arguments need not outlive this
        // call. An absent text is bound as NULL.
        rc = v.text ? sqlite3_bind_text64(st, index, v.text->data(), v.text->size(), SQLITE_TRANSIENT, SQLITE_UTF8)
                    : sqlite3_bind_null(st, index);
        break;
      case ColumnKind::Int32:
      case ColumnKind::Int64:
      case ColumnKind::Bool: rc = sqlite3_bind_int64(st, index, v.integer); break;
    }
    if (rc != SQLITE_OK) Fail("binding argument " + std::to_string(index) + ": ");
  }
}

std::string UnreadableRow::Describe() const {
  // Gives, for example: row 7 of table 'npc', column 'level': 'abc' is not an integer in
  // -2147483648..2147483647.
  return (id ? "row " + std::to_string(*id) + " of " : std::string("a row of ")) + "table '" + table + "', column '" +
         column + "': " + stored + " is not " + expected;
}

// Makes one record per row that fits the schema. Without `skipped` the first misfit throws; with
// it the row is noted there and reading goes on.
std::vector<std::shared_ptr<Record>> Database::ReadRows(sqlite3_stmt* st, const Schema& schema, bool firstOnly,
                                                        std::vector<UnreadableRow>* skipped) {
  std::vector<std::shared_ptr<Record>> rows;
  std::vector<std::pair<int, const ColumnDesc*>> mapping;
  int idColumn = -1;
  bool mapped = false;
  while (Step(st)) {
    if (!mapped) {  // after the first step: a re-prepared statement may have other columns
      const int count = sqlite3_column_count(st);
      // Result columns the schema does not know are ignored, and fields without a result column
      // keep what schema.make() gave them.
      for (int i = 0; i < count; ++i)
        if (const char* name = sqlite3_column_name(st, i))
          if (const ColumnDesc* desc = schema.Find(name)) {
            mapping.emplace_back(i, desc);
            if (desc->name == "id") idColumn = i;
          }
      mapped = true;
    }
    auto row = schema.make();
    const ColumnDesc* misfit = nullptr;
    int misfitColumn = -1;
    for (const auto& [column, desc] : mapping) {
      const std::optional<Value> v = Read(st, column, desc->kind);
      if (!v) {
        misfit = desc;
        misfitColumn = column;
        // One bad column is enough: the half-filled record is dropped and later columns are not
        // looked at.
        break;
      }
      desc->set(*row, *v);
    }
    if (misfit) {
      UnreadableRow bad{schema.table, std::nullopt, misfit->name, StoredText(st, misfitColumn), {}};
      // The id can be given only if the query selected it and it is stored as an integer.
      if (idColumn >= 0 && sqlite3_column_type(st, idColumn) == SQLITE_INTEGER) bad.id = sqlite3_column_int64(st, idColumn);
      const IntRange range = RangeOf(misfit->kind);
      bad.expected = "an integer in " + std::to_string(range.min) + ".." + std::to_string(range.max);
      if (!skipped) {
        // The message is put together before `bad` is moved into the exception.
        const std::string what = "Database '" + file_ + "': " + bad.Describe();
        throw UnreadableRowError(what, std::move(bad));
      }
      skipped->push_back(std::move(bad));
      continue;
    }
    rows.push_back(std::move(row));
    // Reached only for a readable row, so with `skipped` a firstOnly query passes over unreadable
    // rows until one fits. The unfinished statement is reset by StatementUse.
    if (firstOnly) break;
  }
  return rows;
}

std::vector<std::shared_ptr<Record>> Database::RunQuery(const Schema& schema, std::string_view sql,
                                                        const std::vector<Value>& args, bool firstOnly,
                                                        std::vector<UnreadableRow>* skipped) {
  return Guarded(sql, [&] {
    sqlite3_stmt* st = Prepare(sql);
    StatementUse use(st);
    Bind(st, args);
    return ReadRows(st, schema, firstOnly, skipped);
  });
}

int Database::Execute(std::string_view sql, const std::vector<Value>& args) {
  return Guarded(sql, [&] {
    sqlite3_stmt* st = Prepare(sql);
    StatementUse use(st);
    Bind(st, args);
    // The difference in the running total gives 0 for statements such as CREATE TABLE, where
    // sqlite3_changes would still report an earlier statement. Changes made by triggers are
    // counted as well.
    const int before = sqlite3_total_changes(db_->getHandle());
    // Any rows the statement returns are stepped through and discarded, so that it runs to its
    // end.
    while (Step(st)) {
    }
    return sqlite3_total_changes(db_->getHandle()) - before;
  });
}

std::vector<std::shared_ptr<Record>> Database::Query(const Schema& schema, std::string_view sql,
                                                     const std::vector<Value>& args) {
  return RunQuery(schema, sql, args, false, nullptr);
}

std::vector<std::shared_ptr<Record>> Database::Query(const Schema& schema, std::string_view sql,
                                                     const std::vector<Value>& args,
                                                     std::vector<UnreadableRow>& skipped) {
  return RunQuery(schema, sql, args, false, &skipped);
}

// Null when no row matches; an unreadable first row throws.
std::shared_ptr<Record> Database::First(const Schema& schema, std::string_view sql, const std::vector<Value>& args) {
  auto rows = RunQuery(schema, sql, args, true, nullptr);
  return rows.empty() ? nullptr : std::move(rows.front());
}

// Returns the first readable row and lists the unreadable ones before it. Null can thus also mean
// that none of the matching rows could be read.
std::shared_ptr<Record> Database::First(const Schema& schema, std::string_view sql, const std::vector<Value>& args,
                                        std::vector<UnreadableRow>& skipped) {
  auto rows = RunQuery(schema, sql, args, true, &skipped);
  return rows.empty() ? nullptr : std::move(rows.front());
}

// The cache is keyed by the schema's address, so a schema must stay alive and unchanged while this
// Database uses it. For table t with columns id, a and b, the update is UPDATE "t" SET "a" = ?,
// "b" = ? WHERE "id" = ?.
const Database::RowStatements& Database::StatementsOf(const Schema& schema) {
  auto it = rowStatements_.find(&schema);
  if (it != rowStatements_.end()) return it->second;
  RowStatements out;
  std::string names, marks;
  for (const auto& c : schema.columns) {
    names += (names.empty() ? "" : ", ") + Quote(c.name);
    marks += marks.empty() ? "?" : ", ?";
  }
  out.insert = "INSERT INTO " + Quote(schema.table) + " (" + names + ") VALUES (" + marks + ")";
  // Without a key, update and remove stay empty; Update and Delete call KeyOf first and so never
  // run them.
  if (const ColumnDesc* key = schema.Key()) {
    std::string sets;
    for (const auto& c : schema.columns)
      if (&c != key) sets += (sets.empty() ? "" : ", ") + Quote(c.name) + " = ?";
    // A key-only table: the statement still tells whether the row exists.
    if (sets.empty()) sets = Quote(key->name) + " = ?";
    out.update = "UPDATE " + Quote(schema.table) + " SET " + sets + " WHERE " + Quote(key->name) + " = ?";
    out.remove = "DELETE FROM " + Quote(schema.table) + " WHERE " + Quote(key->name) + " = ?";
  }
  return rowStatements_.emplace(&schema, std::move(out)).first->second;
}

void Database::Insert(const Schema& schema, const Record& row) {
  std::vector<Value> args;
  args.reserve(schema.columns.size());
  // Values follow the order of schema.columns, the same order in which StatementsOf lists the
  // names. The id is written as the record holds it.
  for (const auto& c : schema.columns) args.push_back(c.get(row));
  Execute(StatementsOf(schema).insert, args);
}

void Database::InsertAll(const Schema& schema, const std::vector<const Record*>& rows) {
  Transaction tx(*this);
  for (const Record* row : rows) Insert(schema, *row);
  // Reached only when all inserts have succeeded; an exception leaves the transaction uncommitted.
  tx.Commit();
}

// Returns the number of rows changed, 0 when no row has this key. SQLite also counts a row whose
// new values equal the old ones.
int Database::Update(const Schema& schema, const Record& row) {
  const ColumnDesc& key = Guarded(schema.table, [&]() -> const ColumnDesc& { return KeyOf(schema); });
  std::vector<Value> args;
  args.reserve(schema.columns.size() + 1);
  for (const auto& c : schema.columns)
    if (&c != &key) args.push_back(c.get(row));
  // Matches the key-only statement, SET "id" = ? WHERE "id" = ?, which takes the key twice. In the
  // usual case the key comes once, last, for the WHERE clause.
  if (args.empty()) args.push_back(key.get(row));
  args.push_back(key.get(row));
  return Execute(StatementsOf(schema).update, args);
}

int Database::Delete(const Schema& schema, std::int64_t keyValue) {
  // Called only for its exception; the returned column is not needed.
  Guarded(schema.table, [&]() -> const ColumnDesc& { return KeyOf(schema); });
  Value v;
  v.kind = ColumnKind::Int64;
  v.integer = keyValue;
  return Execute(StatementsOf(schema).remove, {v});
}

// "integer primary key" makes id an alias of SQLite's rowid, so LastInsertRowId returns the id of
// the inserted row. A table that already exists is an error.
void Database::CreateTable(const Schema& schema) {
  std::string columns;
  for (const auto& c : schema.columns)
    columns += (columns.empty() ? "" : ", ") + Quote(c.name) + " " +
               (c.name == "id" ? std::string("integer primary key") : std::string(TypeName(c.kind)));
  Execute("CREATE TABLE " + Quote(schema.table) + " (" + columns + ")");
}

std::int64_t Database::LastInsertRowId() const { return db_->getLastInsertRowid(); }

// SQLite turns autocommit off at BEGIN and on again at commit or rollback. Asking it directly also
// covers a rollback SQLite made by itself after an error.
bool Database::InTransaction() const { return sqlite3_get_autocommit(db_->getHandle()) == 0; }

}  // namespace engine::sql
