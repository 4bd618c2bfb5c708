// Row operations of the table store, with and without its cache.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "tests/foundation/data/StoreFixture.hpp"

namespace store_test {
namespace {

// Fixture whose parameter turns the cache of the store on or off. Each test of the suite runs once
// with either setting, so what it expects must hold for rows kept in memory and for rows read from
// the file.
class Rows : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { store = OpenStore(file, StoreOptions{.caching = GetParam()}); }
  // What the file holds, through a fresh store without cache.
  std::vector<std::shared_ptr<Item>> InFile() {
    // A second store cannot answer from the cache of the one under test. It is closed again when
    // the call ends, and the rows stay valid through their shared pointers.
    return OpenStore(file, StoreOptions{.caching = false})->GetTableData<Item>();
  }

  // The order of these members matters: file is built from dir, and store is destroyed before the
  // directory it works in.
  TempDir dir;
  std::string file = dir.File("rows.db");
  std::unique_ptr<DataManager> store;
};

INSTANTIATE_TEST_SUITE_P(CachedAndNot, Rows, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Cached" : "Uncached"; });

TEST_P(Rows, MissingRowThrowsWithItsIdOrReportsFalse) {
  try {
    store->GetRowData<Item>(7);
    FAIL();
  } catch (const DataManagerException& e) {
    EXPECT_STREQ(e.what(), "No row with ID 7");
    EXPECT_EQ(e.rowID, 7);
  }
  // Starts with the opposite of the expected answer, so the check fails if the call leaves the
  // flag alone.
  bool exists = true;
  EXPECT_EQ(store->GetRowData<Item>(7, exists), nullptr);
  EXPECT_FALSE(exists);
  store->AddRowData(MakeItem(7, 1));
  EXPECT_EQ(store->GetRowData<Item>(7, exists)->count, 1);
  EXPECT_TRUE(exists);
}

TEST_P(Rows, AddedRowsTakeTheLargestIdPlusOne) {
  auto first = MakeItem(0, 1);
  // Id 0 asks for a new id, which is both returned and written into the caller's row.
  EXPECT_EQ(store->AddRowData(first), 1);
  EXPECT_EQ(first->id, 1);
  for (int i = 2; i <= 5; ++i) store->AddRowData(MakeItem(0, i));
  store->DeleteRowData<Item>(5);
  EXPECT_EQ(store->AddRowData(MakeItem(0, 5)), 5);  // the largest id is free again
  store->AddRowData(MakeItem(12, 0));
  // The return value here is not the id of the new row but the largest id before the insert: 12,
  // not 40. A caller that needs the id must read it from the row.
  EXPECT_EQ(store->AddRowData(MakeItem(40, 0)), 12);  // a row with its own id keeps it
  // The row with its own id moved the largest to 40, so the next is 41.
  EXPECT_EQ(store->AddRowData(MakeItem(0, 0)), 41);
  EXPECT_EQ(Ids(InFile()), (std::vector<int>{1, 2, 3, 4, 5, 12, 40, 41}));
}

// Stored rows whose integers the record class cannot hold (beyond 32 bits, a real, a text) are
// skipped by every read with one warning each instead of read cut (4294967299 is not row 3), and
// stay in the file; a new row does not take a skipped row's id.
TEST_P(Rows, RowsThatDoNotFitAreSkippedWithOneWarningAndKept) {
  // Closed while another connection writes, then opened again below, so the cached store loads
  // these rows afresh.
  store.reset();
  {
    SQLite::Database db(file, SQLite::OPEN_READWRITE);
    // Cut to 32 bits, 4294967301 would become 5 and 4294967299 would become 3, both plausible but
    // false. The NULL count is read as 0 and '12' as 12, so rows 7 and 8 are kept.
    db.exec("INSERT INTO Item (id, count) VALUES (1, 1), (2, 4294967301), (4294967299, 3), (5, 1e308), (7, NULL),"
            " (8, '12'), (9, 'many')");
  }
  const std::string before = Dump(file);
  engine::LogCapture log;
  store = OpenStore(file, StoreOptions{.caching = GetParam()});
  // The second pass shows that reading the rows again gives the same result and adds no further
  // warnings to the counts below.
  for (int pass = 0; pass < 2; ++pass) {
    const auto rows = store->GetTableData<Item>();
    ASSERT_EQ(Ids(rows), (std::vector<int>{1, 7, 8}));
    EXPECT_EQ(rows[1]->count, 0);
    EXPECT_EQ(rows[2]->count, 12);
    bool exists = true;
    // Id 3 is asked for because a cut 4294967299 would turn up there.
    for (int id : {2, 3, 5, 9}) {
      EXPECT_EQ(store->GetRowData<Item>(id, exists), nullptr) << id;
      EXPECT_FALSE(exists) << id;
    }
  }
  for (const char* id : {"2", "4294967299", "5", "9"})
    EXPECT_EQ(log.Count("row " + std::string(id) + " of table 'Item'"), 1u) << id;
  EXPECT_TRUE(log.Contains("row 4294967299 of table 'Item', column 'id': 4294967299 is not an integer in "
                           "-2147483648..2147483647; the row is skipped and left as it is"));
  EXPECT_EQ(Dump(file), before);
  // Row 9 is skipped by reads but still counts as the largest id, so the next is 10. The id beyond
  // 32 bits has no say in this.
  EXPECT_EQ(store->AddRowData(MakeItem(0, 1)), 10);
}

TEST_P(Rows, AddTableDataNumbersInOrderAndIsAllOrNothing) {
  store->AddRowData(MakeItem(3, 0));
  std::vector<std::shared_ptr<Item>> rows{MakeItem(0, 1), MakeItem(10, 2), MakeItem(0, 3)};
  EXPECT_EQ(store->AddTableData(rows), 11);
  // Numbering follows the list: 3 is the largest, so the first row gets 4, the second keeps 10,
  // and the third gets 11.
  EXPECT_EQ(Ids(rows), (std::vector<int>{4, 10, 11}));
  EXPECT_EQ(Ids(store->GetTableData<Item>()), (std::vector<int>{3, 4, 10, 11}));

  std::vector<std::shared_ptr<Item>> clash{MakeItem(0, 1), MakeItem(3, 2)};
  EXPECT_THROW(store->AddTableData(clash), engine::sql::Error);
  // The insert is undone but the ids in the caller's objects are not. Passed in again, this row
  // would bring 12 as its own id instead of asking for a new one.
  EXPECT_EQ(clash[0]->id, 12);  // set before the insert failed
  EXPECT_EQ(Ids(store->GetTableData<Item>()), (std::vector<int>{3, 4, 10, 11}));
  EXPECT_EQ(Ids(InFile()), (std::vector<int>{3, 4, 10, 11}));
}

TEST_P(Rows, UpdateRewritesEveryColumnAndReportsAMissingRow) {
  store->AddRowData(MakeItem(0, 1, "a"));
  // The empty label must replace "a": an update writes the whole row and does not merge it with
  // the old one.
  auto replacement = MakeItem(1, 9, std::nullopt);
  EXPECT_TRUE(store->UpdateRowData(replacement));
  EXPECT_EQ(InFile()[0]->count, 9);
  EXPECT_EQ(InFile()[0]->label, std::nullopt);

  engine::LogCapture log;
  // A row that is not there gives false and a log entry, and is added neither to the file nor to
  // the cache. Id 0, tried last, is an error instead.
  EXPECT_FALSE(store->UpdateRowData(MakeItem(8, 1)));
  EXPECT_TRUE(log.Contains("no row with ID 8"));
  EXPECT_EQ(Ids(store->GetTableData<Item>()), (std::vector<int>{1}));
  EXPECT_EQ(Ids(InFile()), (std::vector<int>{1}));
  EXPECT_EQ(MessageOf([&] { store->UpdateRowData(MakeItem(0, 1)); }), "Row data must have ID for updating");
}

TEST_P(Rows, ListOperationsStopAtTheFirstRowWithoutId) {
  store->AddTableData(std::vector{MakeItem(0, 1), MakeItem(0, 2), MakeItem(0, 3)});
  EXPECT_EQ(MessageOf([&] { store->UpdateTableData(std::vector{MakeItem(1, 10), MakeItem(0, 20), MakeItem(3, 30)}); }),
            "Row data must have ID for updating");
  // Row 1 was written before the error and stays written, and row 3 was not reached. Unlike
  // AddTableData, this call is not all-or-nothing.
  EXPECT_EQ(store->GetRowData<Item>(1)->count, 10);
  EXPECT_EQ(store->GetRowData<Item>(3)->count, 3);

  EXPECT_EQ(MessageOf([&] { store->DeleteTableData(std::vector{MakeItem(1, 0), MakeItem(0, 0)}); }),
            "Row data must have ID for deleting");
  EXPECT_EQ(MessageOf([&] { store->DeleteRowData<Item>(0); }), "Row data must have ID for deleting");
  // Here too the row before the faulty one is gone.
  EXPECT_EQ(Ids(store->GetTableData<Item>()), (std::vector<int>{2, 3}));
  // A list of ids accepts 0, whereas deleting the single id 0 throws.
  store->DeleteTableData<Item>(std::vector<int>{0, 3, 99});  // 0 and 99 match nothing
  store->DeleteRowData(store->GetRowData<Item>(2));
  EXPECT_TRUE(store->GetTableData<Item>().empty());
  EXPECT_TRUE(InFile().empty());
}

TEST_P(Rows, TableDataIsTheCallersListAndFindScansItInOrder) {
  store->AddTableData(std::vector{MakeItem(0, 5), MakeItem(0, 7), MakeItem(0, 5)});
  auto list = store->GetTableData<Item>();
  // Empties the caller's list only; the store still has its three rows.
  list.clear();
  EXPECT_EQ(store->GetTableData<Item>().size(), 3u);
  EXPECT_EQ(store->Find<Item>([](const Item& i) { return i.count == 5; })->id, 1);
  EXPECT_EQ(store->Find<Item>([](const Item& i) { return i.count == 6; }), nullptr);
  EXPECT_EQ(Ids(store->FindAll<Item>([](const Item& i) { return i.count == 5; })), (std::vector<int>{1, 3}));
  // FindLast returns the last match, row 3, where Find stopped at row 1.
  EXPECT_EQ(store->FindLast<Item>([](const Item& i) { return i.count == 5; })->id, 3);
  EXPECT_EQ(store->FindLast<Item>([](const Item& i) { return i.count == 7; })->id, 2);
  EXPECT_EQ(store->FindLast<Item>([](const Item& i) { return i.count == 6; }), nullptr);
  // Writing while walking a list is safe: the list is a copy.
  for (const auto& row : store->GetTableData<Item>()) store->DeleteRowData(row);
  EXPECT_TRUE(store->GetTableData<Item>().empty());
}

TEST(RowsCache, ReadsShareTheCachedObjectsAndWritesPutTheCallersObjectIn) {
  TempDir dir;
  const std::string file = dir.File("cache.db");
  auto store = OpenStore(file);
  auto added = MakeItem(0, 1);
  store->AddTableData(std::vector{MakeItem(0, 0), MakeItem(0, 0)});
  store->AddRowData(added);
  // Compares pointers: the cache holds the very object that was passed in, not a copy of it.
  EXPECT_EQ(store->GetRowData<Item>(3), added);
  EXPECT_EQ(store->GetRowData<Item>(1), store->GetRowData<Item>(1));

  // A change through the shared object shows in later reads of this store, but the file keeps 0
  // until the row is passed to UpdateRowData.
  store->GetRowData<Item>(1)->count = 50;  // in memory only
  EXPECT_EQ(store->GetTableData<Item>()[0]->count, 50);
  EXPECT_EQ(OpenStore(file)->GetRowData<Item>(1)->count, 0);

  auto replacement = MakeItem(2, 8);
  store->UpdateRowData(replacement);
  EXPECT_EQ(store->GetTableData<Item>()[1], replacement);  // same place
  // From here on the store hands out the new object; pointers to the previous one no longer follow
  // row 2.
  EXPECT_EQ(store->GetRowData<Item>(2), replacement);
  EXPECT_EQ(Ids(store->GetTableData<Item>()), (std::vector<int>{1, 2, 3}));

  // A read by id goes by the ids the objects hold now, even one changed in memory.
  store->GetRowData<Item>(3)->id = 7;
  // The object added as row 3 is now found under 7, and 3 finds nothing, although the file was not
  // changed.
  EXPECT_EQ(store->GetRowData<Item>(7), added);
  bool exists = true;
  EXPECT_EQ(store->GetRowData<Item>(3, exists), nullptr);
  EXPECT_FALSE(exists);
}

// A read-only cached store over a static file whose Item table holds `values` as (id, count).
std::unique_ptr<DataManager> StaticStore(const std::string& file, const std::string& values, engine::sql::OpenMode mode) {
  {
    // The id column here is not a primary key, so SQLite gives the rows separate row ids in the
    // order of insertion. The block closes this connection before the store opens the file.
    SQLite::Database db(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE Item (id INTEGER, count INTEGER, label TEXT);"
            "INSERT INTO Item (id, count) VALUES " + values);
  }
  return OpenStore(file, StoreOptions{.readOnly = true, .mode = mode});
}

// Rows whose ids are not the row ids of the table still load in ascending id.
TEST(RowsCache, LoadsInAscendingId) {
  TempDir dir;
  // A scan by row id would give 3, 1, 2, so the expected order shows that the load sorts by id.
  auto store = StaticStore(dir.File("static.db"), "(3, 0), (1, 0), (2, 0)", engine::sql::OpenMode::ReadOnly);
  EXPECT_EQ(Ids(store->GetTableData<Item>()), (std::vector<int>{1, 2, 3}));
}

// As the static dictionary opens its file: a row with an integer beyond its field is skipped with
// a warning, the others read.
TEST(RowsReadOnly, ImmutableCachedStoreSkipsARowThatDoesNotFit) {
  TempDir dir;
  // Must exist before the store is opened to catch warnings given while the rows load.
  engine::LogCapture log;
  // 2147483648 is just one more than a 32-bit integer can hold, which tests the exact limit.
  auto store = StaticStore(dir.File("dict.db"), "(1, 4), (2, 4294967301), (3, 2147483648)",
                           engine::sql::OpenMode::Immutable);
  EXPECT_EQ(Ids(store->GetTableData<Item>()), (std::vector<int>{1}));
  bool exists = true;
  EXPECT_EQ(store->GetRowData<Item>(2, exists), nullptr);
  EXPECT_FALSE(exists);
  // Still one warning after both the full read and the lookup of row 2 by id.
  EXPECT_EQ(log.Count("row 2 of table 'Item', column 'count': 4294967301 is not an integer"), 1u);
  EXPECT_EQ(log.Count("row 3 of table 'Item', column 'count': 2147483648 is not an integer"), 1u);
}

TEST(RowsReadOnly, EveryWriteIsRefusedBeforeAnythingHappens) {
  TempDir dir;
  const std::string file = dir.File("ro.db");
  // A writable store has to create the file first, with a variable and row 1. It is closed at the
  // end of the statement.
  OpenStore(file, StoreOptions{.variables = {{"a", 1, std::nullopt}}})->AddRowData(MakeItem(0, 1));
  const std::string before = Dump(file);
  auto store = OpenStore(file, StoreOptions{.readOnly = true});
  // Row 1 and the variable "a" exist, so these calls would have something to change if they were
  // let through.
  const std::vector<std::function<void()>> writes{
      [&] { store->AddRowData(MakeItem(0, 1)); },
      [&] { store->AddTableData(std::vector{MakeItem(0, 1)}); },
      [&] { store->UpdateRowData(MakeItem(1, 2)); },
      [&] { store->UpdateTableData(std::vector{MakeItem(1, 2)}); },
      [&] { store->DeleteRowData<Item>(1); },
      [&] { store->DeleteTableData<Item>(std::vector<int>{1}); },
      [&] { store->DeleteTableData(std::vector{MakeItem(1, 2)}); },
      [&] { store->SetVariable("a", 2); },
      [&] { store->SetVariable(DataVariable{}); },
  };
  for (const auto& write : writes) EXPECT_EQ(MessageOf(write), "Database is readable only");
  // The cached row must be unchanged as well as the file, so a refused update may not reach the
  // cache first.
  EXPECT_EQ(store->GetRowData<Item>(1)->count, 1);
  EXPECT_EQ(Dump(file), before);
}

}  // namespace
}  // namespace store_test
