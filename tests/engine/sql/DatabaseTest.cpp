/*
 * Runs the SQL layer against real database files in a temporary folder. Records describe their
 * columns once in a static schema, which then drives table creation, inserts, updates and the
 * filling of query results by column name. The tests follow values both ways through that path,
 * then cover what must not happen quietly: integers that do not fit, half-done batches,
 * uncommitted transactions and errors without a file name. The last ones reopen files in the other
 * modes, which must refuse writes and leave files that are not databases alone.
 */
#include "engine/sql/Database.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/sql/Arg.hpp"
#include "engine/sql/Transaction.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace engine::test {
namespace {

using sql::Arg;
using sql::Database;
using sql::OpenMode;

// One member for each supported kind of column. Members that a query does not return keep their
// initial values, so `score` starts at -1, a value no row here stores in it unless a test asks for
// it.
struct Sample : sql::Record {
  int id = 0;
  std::int64_t big = 0;
  float ratio = 0;
  double precise = 0;
  bool flag = false;
  std::optional<std::string> text;
  int score = -1;  // a default a missing column must keep

  static const sql::Schema& Schema() {
    // Built on first use and shared afterwards. The order of the Column calls is the column order
    // in the created table, and the first column, "id", becomes its primary key.
    static const sql::Schema s = sql::SchemaOf<Sample>("Sample")
        .Column("id", &Sample::id).Column("big", &Sample::big).Column("ratio", &Sample::ratio)
        .Column("precise", &Sample::precise).Column("flag", &Sample::flag).Column("text", &Sample::text)
        .Column("score", &Sample::score).Build();
    return s;
  }
};

struct ColumnInfo : sql::Record {
  std::string name, type;
  int pk = 0;
  static const sql::Schema& Schema() {
    static const sql::Schema s = sql::SchemaOf<ColumnInfo>("")
        .Column("name", &ColumnInfo::name).Column("type", &ColumnInfo::type).Column("pk", &ColumnInfo::pk).Build();
    return s;
  }
};

std::shared_ptr<Sample> MakeSample(int id, std::optional<std::string> text) {
  auto s = std::make_shared<Sample>();
  s->id = id;
  // Values chosen to reveal narrowing: 5,000,000,000 does not fit in 32 bits, and a float near
  // 1.7e9 steps by 128, so 1700000003.25 survives only as a double. The ratio 0.5 is exact in a
  // float.
  s->big = 5'000'000'000;
  s->ratio = 0.5f;
  s->precise = 1700000003.25;
  s->flag = true;
  s->text = std::move(text);
  s->score = 3;
  return s;
}

class DatabaseTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Declared after `dir`, so it is opened once the folder exists and closed before the folder
  // object is destroyed.
  Database db{dir.File("test.db"), OpenMode::ReadWrite};
};

TEST_F(DatabaseTest, CreateTableGivesTheDeclaredTypesAndTheIdKey) {
  struct Master : sql::Record {
    std::string sql;
    static const sql::Schema& Schema() {
      static const sql::Schema s = sql::SchemaOf<Master>("").Column("sql", &Master::sql).Build();
      return s;
    }
  };
  db.CreateTable(Sample::Schema());
  // SQLite keeps the text of the CREATE statement, so this compares the exact declaration. int and
  // bool share "integer", float and double share "float", and the optional text becomes
  // varchar(140).
  EXPECT_EQ(db.First<Master>("SELECT sql FROM sqlite_master WHERE name = 'Sample'")->sql,
            "CREATE TABLE \"Sample\" (\"id\" integer primary key, \"big\" bigint, \"ratio\" float, "
            "\"precise\" float, \"flag\" integer, \"text\" varchar(140), \"score\" integer)");
  auto pk = db.Query<ColumnInfo>("PRAGMA table_info(\"Sample\")");
  EXPECT_EQ(pk[0]->name, "id");
  EXPECT_EQ(pk[0]->pk, 1);
}

TEST_F(DatabaseTest, RowsRoundTripEveryColumnKind) {
  db.CreateTable(Sample::Schema());
  db.Insert(Sample::Schema(), *MakeSample(4, "x"));
  auto row = db.First<Sample>("SELECT * FROM Sample WHERE id = ?", {Arg(4)});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->big, 5'000'000'000);
  EXPECT_FLOAT_EQ(row->ratio, 0.5f);
  EXPECT_DOUBLE_EQ(row->precise, 1700000003.25);
  EXPECT_TRUE(row->flag);
  EXPECT_EQ(row->text, "x");
  // An integer primary key is SQLite's own row id, so the last inserted row id equals the id
  // given, 4.
  EXPECT_EQ(db.LastInsertRowId(), 4);
  EXPECT_FALSE(db.First<Sample>("SELECT * FROM Sample WHERE id = ?", {Arg(5)}));
}

TEST_F(DatabaseTest, QueryMatchesColumnsByNameAndReadsNullAsZeroOrAbsent) {
  db.CreateTable(Sample::Schema());
  db.Execute("INSERT INTO Sample (id, big, text) VALUES (1, NULL, NULL), (2, 7, '')");
  // Columns come in another order than in the schema, one is unknown and several are left out, so
  // reading by position would put values into the wrong members.
  auto rows = db.Query<Sample>("SELECT 99 AS unknown, text, big, id FROM Sample ORDER BY id");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->big, 0);
  EXPECT_EQ(rows[0]->text, std::nullopt);
  EXPECT_EQ(rows[1]->text, "");  // empty, not absent
  EXPECT_EQ(rows[1]->score, -1);  // not selected: keeps its default
}

// Integer fields take only what they hold exactly; anything else makes the row unreadable
// instead of reading cut (2^32 + 5 as 5). The columns have no declared type, so each value stays
// as stored.
TEST_F(DatabaseTest, IntegerFieldsReadOnlyValuesTheyHoldExactly) {
  // Columns without a type get no conversion on storing, so '12' stays text and 3.0 stays a real
  // number. "id" has to remain an integer key.
  db.Execute("CREATE TABLE Sample (id integer primary key, big, ratio, precise, flag, text, score)");
  struct Case {
    const char* column;
    const char* stored;  // SQL literal
    bool reads;
    std::int64_t want;  // when it reads
  };
  // The rule is the value, not its storage: 3.0, '12' and '12.0' read because they are whole,
  // while 2.5, an empty text and a blob do not. NULL reads as 0. A bool takes 0 or 1, so 2 fails.
  // 4294967301 is too big for "score" but fine for the 64-bit "big".
  const Case cases[] = {
      {"score", "2147483647", true, 2147483647},
      {"score", "-2147483648", true, -2147483648LL},
      {"score", "2147483648", false, 0},
      {"score", "-2147483649", false, 0},
      {"score", "4294967301", false, 0},
      {"score", "1e308", false, 0},
      {"score", "2.5", false, 0},
      {"score", "3.0", true, 3},
      {"score", "'abc'", false, 0},
      {"score", "''", false, 0},
      {"score", "'1.5'", false, 0},
      {"score", "'12'", true, 12},
      {"score", "' 12 '", true, 12},
      {"score", "'12.0'", true, 12},
      {"score", "x'0c'", false, 0},
      {"score", "NULL", true, 0},
      {"flag", "1", true, 1},
      {"flag", "2", false, 0},
      {"flag", "-1", false, 0},
      {"big", "4294967301", true, 4294967301},
      {"big", "1e308", false, 0},
      {"big", "'x'", false, 0},
      {"id", "4294967301", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " = " + c.stored);
    db.Execute("DELETE FROM Sample");
    const bool ofId = std::string(c.column) == "id";
    // When "id" is under test, the stored value is itself the key. Otherwise the key is 7, and the
    // skipped row must report it. The two real columns are filled so that their reading can be
    // checked too.
    db.Execute(ofId ? "INSERT INTO Sample (id, ratio, precise) VALUES (" + std::string(c.stored) + ", 0.5, 1e308)"
                    : "INSERT INTO Sample (id, " + std::string(c.column) + ", ratio, precise) VALUES (7, " + c.stored +
                          ", 0.5, 1e308)");
    std::vector<sql::UnreadableRow> skipped;
    const auto rows = db.Query<Sample>("SELECT * FROM Sample", {}, skipped);
    if (!c.reads) {
      EXPECT_TRUE(rows.empty());
      ASSERT_EQ(skipped.size(), 1u);
      EXPECT_EQ(skipped[0].table, "Sample");
      EXPECT_EQ(skipped[0].id, ofId ? 4294967301 : 7);
      EXPECT_EQ(skipped[0].column, c.column);
      // The same query without a list has nowhere to report the row, so it throws.
      EXPECT_THROW(db.Query<Sample>("SELECT * FROM Sample"), sql::UnreadableRowError);
      continue;
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(skipped.empty());
    const Sample& r = *rows[0];
    // Picks the member named by the case; the bool and int widen to 64 bits for the comparison.
    // "id" needs no branch, as its one case does not read and has left the loop body above.
    EXPECT_EQ(std::string(c.column) == "score" ? r.score : std::string(c.column) == "flag" ? r.flag : r.big, c.want);
    EXPECT_FLOAT_EQ(r.ratio, 0.5f);  // real fields read as ever
    EXPECT_DOUBLE_EQ(r.precise, 1e308);
  }
}

// A read without a list of skipped rows fails naming the file, table, row and column; with one,
// the rows that read are all returned and First goes on to the first that reads.
TEST_F(DatabaseTest, UnreadableRowIsRaisedOrSkippedAndReported) {
  db.CreateTable(Sample::Schema());
  // Although "score" is declared integer, SQLite stores 'abc' as text because it cannot convert
  // it, and 4294967301 as a 64-bit integer. Row 2 is the one readable row, between two bad ones.
  db.Execute("INSERT INTO Sample (id, score) VALUES (1, 4294967301), (2, 5), (3, 'abc')");
  try {
    db.Query<Sample>("SELECT * FROM Sample ORDER BY id");
    FAIL() << "no error";
  } catch (const sql::UnreadableRowError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Database '" + db.file() +
                  "': row 1 of table 'Sample', column 'score': 4294967301 is not an integer in -2147483648..2147483647");
    EXPECT_EQ(e.row().id, 1);
  }
  std::vector<sql::UnreadableRow> skipped;
  const auto rows = db.Query<Sample>("SELECT * FROM Sample ORDER BY id", {}, skipped);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->score, 5);
  ASSERT_EQ(skipped.size(), 2u);
  EXPECT_EQ(skipped[1].Describe(), "row 3 of table 'Sample', column 'score': 'abc' is not an integer in -2147483648..2147483647");
  // Emptied so that the count below belongs to First alone. First passes over row 1 and stops at
  // row 2, so row 3 is not reported and the count is 1.
  skipped.clear();
  const auto first = db.First<Sample>("SELECT * FROM Sample ORDER BY id", {}, skipped);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id, 2);
  EXPECT_EQ(skipped.size(), 1u);
}

TEST_F(DatabaseTest, UpdateAndDeleteReportTheRowsTheyChanged) {
  db.CreateTable(Sample::Schema());
  auto row = MakeSample(1, "a");
  db.Insert(Sample::Schema(), *row);
  row->text = "b";
  EXPECT_EQ(db.Update(Sample::Schema(), *row), 1);
  EXPECT_EQ(db.First<Sample>("SELECT * FROM Sample")->text, "b");
  // Updating a row that does not exist changes nothing and returns 0; it neither fails nor inserts
  // the row.
  EXPECT_EQ(db.Update(Sample::Schema(), *MakeSample(2, "c")), 0);
  EXPECT_EQ(db.Delete(Sample::Schema(), 2), 0);
  EXPECT_EQ(db.Delete(Sample::Schema(), 1), 1);
  EXPECT_TRUE(db.Query<Sample>("SELECT * FROM Sample").empty());
}

TEST_F(DatabaseTest, InsertAllIsAllOrNothing) {
  db.CreateTable(Sample::Schema());
  // The duplicate key comes last, so two rows are already in when the third fails, and the empty
  // table afterwards shows they were taken back. Without the duplicate the same list goes in, so
  // the failed batch leaves the database usable.
  std::vector<std::shared_ptr<Sample>> rows{MakeSample(1, "a"), MakeSample(2, "b"), MakeSample(1, "again")};
  EXPECT_THROW(db.InsertAll(rows), sql::Error);
  EXPECT_TRUE(db.Query<Sample>("SELECT * FROM Sample").empty());
  rows.pop_back();
  db.InsertAll(rows);
  EXPECT_EQ(db.Query<Sample>("SELECT * FROM Sample").size(), 2u);
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommittedAndNestsAsSavepoints) {
  db.CreateTable(Sample::Schema());
  { sql::Transaction tx(db); db.Insert(Sample::Schema(), *MakeSample(1, "dropped")); }
  EXPECT_TRUE(db.Query<Sample>("SELECT * FROM Sample").empty());
  {
    // Inside the outer transaction, one inner scope ends without Commit and loses row 2, while the
    // other commits row 3. Row 1, written before both, is untouched by the inner rollback. What is
    // kept still depends on the outer Commit.
    sql::Transaction outer(db);
    db.Insert(Sample::Schema(), *MakeSample(1, "kept"));
    { sql::Transaction inner(db); db.Insert(Sample::Schema(), *MakeSample(2, "undone")); }
    {
      sql::Transaction inner(db);
      db.Insert(Sample::Schema(), *MakeSample(3, "kept too"));
      inner.Commit();
    }
    outer.Commit();
  }
  std::vector<int> ids;
  for (const auto& r : db.Query<Sample>("SELECT * FROM Sample ORDER BY id")) ids.push_back(r->id);
  EXPECT_EQ(ids, (std::vector<int>{1, 3}));
  // Both ways of ending, by Commit and by leaving the scope, must close the transaction, or later
  // writes would join it.
  EXPECT_FALSE(db.InTransaction());
}

// Odd names and hostile texts are quoted or bound, never spliced.
TEST_F(DatabaseTest, IdentifiersAreQuotedAndValuesBound) {
  // The table name holds both kinds of quote and the column is an SQL keyword, so the statements
  // are valid only if both names are quoted.
  struct Odd : sql::Record {
    int id = 0;
    std::optional<std::string> order;
    static const sql::Schema& Schema() {
      static const sql::Schema s =
          sql::SchemaOf<Odd>("it's \"odd\"").Column("id", &Odd::id).Column("order", &Odd::order).Build();
      return s;
    }
  };
  db.CreateTable(Odd::Schema());
  Odd row;
  row.id = 1;
  // Spliced into the statement, this text would end the literal and drop the table. Bound as a
  // value, it comes back unchanged.
  row.order = "x'); DROP TABLE \"it's \"\"odd\"\"\"; --";
  db.Insert(Odd::Schema(), row);
  auto back = db.Query<Odd>("SELECT * FROM " + sql::Quote(Odd::Schema().table));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]->order, row.order);
}

// The same cached statement must follow a table whose columns changed after it was prepared.
TEST_F(DatabaseTest, CachedStatementFollowsASchemaChange) {
  db.Execute("CREATE TABLE Sample (id integer primary key, big bigint)");
  db.Execute("INSERT INTO Sample (id, big) VALUES (1, 2)");
  // The table has no "text" column yet, so the member keeps its empty default.
  EXPECT_EQ(db.Query<Sample>("SELECT * FROM Sample")[0]->text, std::nullopt);
  db.Execute("ALTER TABLE Sample ADD COLUMN text varchar(140)");
  db.Execute("UPDATE Sample SET text = 'new'");
  // Word for word the same SQL as before the ALTER, so the cached statement is used again and must
  // pick up the new third column.
  EXPECT_EQ(db.Query<Sample>("SELECT * FROM Sample")[0]->text, "new");
}

TEST_F(DatabaseTest, FailuresNameTheFileAndTheStatement) {
  struct Case {
    std::string sql;
    std::vector<sql::Value> args;
    std::string fragment;
  };
  // Each row fails for another reason: a missing table, an unbound parameter, a second statement
  // and bad syntax. The loop wants the cause, the file name and the SQL text together in each
  // message.
  const std::vector<Case> cases{
      {"SELECT * FROM Missing", {}, "no such table: Missing"},
      {"SELECT ?", {}, "takes 1 arguments, 0 given"},
      {"SELECT 1; SELECT 2", {}, "one statement at a time"},
      {"NOT SQL", {}, "syntax error"},
  };
  for (const auto& c : cases) {
    try {
      db.Execute(c.sql, c.args);
      ADD_FAILURE() << c.sql;
    } catch (const sql::Error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
      EXPECT_NE(what.find("test.db"), std::string::npos) << what;
      EXPECT_NE(what.find(c.sql), std::string::npos) << what;
    }
  }
}

TEST_F(DatabaseTest, WritableFileIsInWalModeAndReadOnlyRefusesWrites) {
  struct Mode : sql::Record {
    std::string journal_mode;
    static const sql::Schema& Schema() {
      static const sql::Schema s = sql::SchemaOf<Mode>("").Column("journal_mode", &Mode::journal_mode).Build();
      return s;
    }
  };
  // Opening writes nothing: the file keeps its journal mode until asked for the log.
  EXPECT_EQ(db.First<Mode>("PRAGMA journal_mode")->journal_mode, "delete");
  db.UseWriteAheadLog();
  EXPECT_EQ(db.First<Mode>("PRAGMA journal_mode")->journal_mode, "wal");
  struct Sync : sql::Record {
    // Starts at -1, so a column that was not matched cannot pass for a real setting.
    int synchronous = -1;
    static const sql::Schema& Schema() {
      static const sql::Schema s = sql::SchemaOf<Sync>("").Column("synchronous", &Sync::synchronous).Build();
      return s;
    }
  };
  EXPECT_EQ(db.First<Sync>("PRAGMA synchronous")->synchronous, 1);  // NORMAL
  db.CreateTable(Sample::Schema());
  // A second connection to a file that `db` still holds open. Writing and switching the journal
  // mode must both fail on it, and opening a missing file this way must fail instead of creating
  // one.
  Database ro(dir.File("test.db"), OpenMode::ReadOnly);
  EXPECT_TRUE(ro.readOnly());
  EXPECT_THROW(ro.Insert(Sample::Schema(), *MakeSample(1, "x")), sql::Error);
  EXPECT_THROW(Database(dir.File("missing.db"), OpenMode::ReadOnly), sql::Error);
  EXPECT_THROW(ro.UseWriteAheadLog(), sql::Error);
}

TEST(DatabaseOpen, ImmutableReadsAFileWhosePathNeedsEscapingAndRefusesWrites) {
  TempDir dir;
  // In an SQLite URI '?' starts the parameters, '#' the fragment and '%' an escape, so an
  // unescaped path would name another file.
  const std::string file = dir.File("odd ?#%name.db");
  {
    // The writer is closed at the end of this block, since SQLite takes an immutable file as one
    // that nobody changes while it is open.
    Database rw(file, OpenMode::ReadWrite);
    rw.CreateTable(Sample::Schema());
    rw.Insert(Sample::Schema(), *MakeSample(1, "x"));
  }
  Database immutable(file, OpenMode::Immutable);
  EXPECT_TRUE(immutable.readOnly());
  EXPECT_EQ(immutable.Query<Sample>("SELECT * FROM Sample").size(), 1u);
  EXPECT_THROW(immutable.Insert(Sample::Schema(), *MakeSample(2, "y")), sql::Error);
  EXPECT_THROW(Database(dir.File("missing.db"), OpenMode::Immutable), sql::Error);
}

TEST(DatabaseOpen, FileThatIsNotADatabaseFailsClearlyAndStaysUntouched) {
  TempDir dir;
  const std::string file = dir.File("notes.db");
  // A full 4096 bytes without the SQLite header, so the failure comes from the content and not
  // from an empty file, which SQLite would accept as a new database.
  const std::string junk(4096, 'x');
  std::ofstream(file, std::ios::binary) << junk;
  for (OpenMode mode : {OpenMode::ReadWrite, OpenMode::ReadOnly}) {
    try {
      Database db(file, mode);
      ADD_FAILURE() << "opened";
    } catch (const sql::Error& e) {
      EXPECT_NE(std::string(e.what()).find("not a database"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("notes.db"), std::string::npos) << e.what();
    }
  }
  // Reads the file back byte by byte after both attempts, the writable one included. The check for
  // a "-wal" file shows that no log was started beside it.
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk);
  EXPECT_FALSE(std::filesystem::exists(file + "-wal"));
}

}  // namespace
}  // namespace engine::test
