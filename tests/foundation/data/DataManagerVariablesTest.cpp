// Named variables of the progress store.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "tests/foundation/data/StoreFixture.hpp"

namespace store_test {
namespace {

// The three entries cover different shapes of a default: a number without text, text that is
// present but empty, and neither. An empty string and an absent text are different values here, so
// the tests compare against "" for one and std::nullopt for the other.
const std::vector<DataVariableInitializer> kDeclared{
    {"exp", 5, std::nullopt}, {"player_corpse_scene", 0, ""}, {"game_start_time", 0, std::nullopt}};

// Each TEST_P below runs once with caching on and once with it off, against the same expectations,
// so a cached answer that differs from the uncached one fails in just one of the two runs.
class Variables : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { store = OpenStore(file, StoreOptions{.caching = GetParam(), .variables = kDeclared}); }

  // The order of these members matters: file is built from dir, and store, declared last, is
  // destroyed first, so the database is let go before its directory object goes.
  TempDir dir;
  std::string file = dir.File("progress.db");
  std::unique_ptr<DataManager> store;
};

INSTANTIATE_TEST_SUITE_P(CachedAndNot, Variables, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Cached" : "Uncached"; });

TEST_P(Variables, DeclaredDefaultsAreThereAndUnknownNamesFail) {
  EXPECT_EQ(store->GetVariable("exp").number, 5);
  EXPECT_EQ(store->GetVariable("player_corpse_scene").text, "");
  EXPECT_EQ(store->GetVariable("game_start_time").text, std::nullopt);
  // MessageOf gives "" when nothing is thrown, so a store that quietly returned a default for an
  // unknown name would fail here too.
  EXPECT_EQ(MessageOf([&] { store->GetVariable("nope"); }), "Variable with name 'nope' is not exists");
}

// A write by name touches only the part that matches the value's type. After "Location1" and then
// 2.5f, player_corpse_scene must hold both, and a bool counts as a number, so true reads back as
// 1.
TEST_P(Variables, EachKindOfValueSetsOnePartAndKeepsTheOther) {
  store->SetVariable("player_corpse_scene", "Location1");
  store->SetVariable("player_corpse_scene", 2.5f);
  store->SetVariable("exp", 12);
  store->SetVariable("exp", std::string("text"));
  store->SetVariable("game_start_time", true);
  // This second store opens the same file while the first is still open, so its answers show that
  // the writes reached the database and not just the first store's memory. It must get the same
  // declarations, since opening drops the names it is not told about.
  auto reopened = OpenStore(file, StoreOptions{.variables = kDeclared});
  for (DataManager* s : {store.get(), reopened.get()}) {
    EXPECT_EQ(s->GetVariable("player_corpse_scene").text, "Location1");
    EXPECT_EQ(s->GetVariable("player_corpse_scene").number, 2.5);
    EXPECT_EQ(s->GetVariable("exp").number, 12);
    EXPECT_EQ(s->GetVariable("exp").text, "text");
    EXPECT_EQ(s->GetVariable("game_start_time").number, 1);
  }
}

// The part that was not given falls back to its empty form: no text at all for a number, and 0 for
// a text.
TEST_P(Variables, AMissingNameIsInsertedWithTheOtherPartEmpty) {
  store->SetVariable("fresh_number", 3);
  store->SetVariable("fresh_text", "t");
  EXPECT_EQ(store->GetVariable("fresh_number").text, std::nullopt);
  EXPECT_EQ(store->GetVariable("fresh_text").number, 0);
  EXPECT_EQ(store->GetVariable("fresh_text").text, "t");
}

TEST_P(Variables, VariablesAreCopiesUntilWritten) {
  // Changing v alone must not show in the store, so exp still reads 5 after v.number becomes 99.
  // Passing the whole DataVariable to SetVariable then writes number and text together, unlike the
  // calls by name.
  DataVariable v = store->GetVariable("exp");
  v.number = 99;
  EXPECT_EQ(store->GetVariable("exp").number, 5);
  v.text = "both parts";
  store->SetVariable(v);
  EXPECT_EQ(store->GetVariable("exp").number, 99);
  EXPECT_EQ(store->GetVariable("exp").text, "both parts");
}

// Unix seconds and player ids must come back exact, not rounded to a 32-bit float.
TEST_P(Variables, LargeWholeNumbersStayExactInAnIntegerColumn) {
  // A 32-bit float has a 24-bit significand, so near this size it can only step by 128 and would
  // turn 1'700'000'003 into 1'700'000'000. The trailing 3 is what makes such a rounding visible.
  store->SetVariable("game_start_time", std::int64_t{1'700'000'003});
  store->SetVariable("exp", 0.25);
  EXPECT_EQ(store->GetVariable("game_start_time").number, 1'700'000'003);
  EXPECT_EQ(OpenStore(file, StoreOptions{.variables = kDeclared})->GetVariable("game_start_time").number, 1'700'000'003);
  // typeof reports how SQLite stored each single value, so one column can hold an integer in one
  // row and a real in another. The whole number must be stored as an integer, while 0.25 has to
  // stay a real.
  SQLite::Database db(file, SQLite::OPEN_READONLY);
  EXPECT_EQ(db.execAndGet("SELECT typeof(number) FROM Variables WHERE name = 'game_start_time'").getString(), "integer");
  EXPECT_EQ(db.execAndGet("SELECT typeof(number) FROM Variables WHERE name = 'exp'").getString(), "real");
}

TEST_P(Variables, NamesAreBoundNotSpliced) {
  // If the name were pasted into the statement, its first quote would end the literal and the rest
  // would run as SQL. Bound as a parameter, the whole string is just an odd name that can be
  // written and read back.
  const std::string name = "it's'; DROP TABLE Variables; --";
  store->SetVariable(name, 4);
  EXPECT_EQ(store->GetVariable(name).number, 4);
  EXPECT_EQ(OpenStore(file)->GetVariable(name).number, 4);  // no declarations: nothing reconciled
}

TEST_P(Variables, UnsupportedValueKindIsRefused) {
  struct Position {
    float x, y;
  };
  // rfind with position 0 tests only the start of the message, because the printed name of a local
  // struct depends on where it is declared.
  EXPECT_EQ(MessageOf([&] { store->SetVariable("exp", Position{1, 2}); }).rfind("Unknown variable type '", 0), 0u);
  // A null C string is refused with the same message as an unsupported type, so it neither clears
  // the text nor gets stored as an empty one.
  EXPECT_EQ(MessageOf([&] { store->SetVariable("exp", static_cast<const char*>(nullptr)); }),
            "Unknown variable type 'char const*'");
  // Both refusals must leave the variable as it was, here at its declared default.
  EXPECT_EQ(store->GetVariable("exp").number, 5);
}

TEST(VariablesTable, EveryVariableOperationNeedsTheTable) {
  TempDir dir;
  auto store = OpenStore(dir.File("none.db"));
  EXPECT_FALSE(store->HasTable("Variables"));  // no declarations: the table is not made
  // The last operation also passes a value of an unsupported type, yet the expected message is
  // still the one about the table. So the check for the table has to come before the check of the
  // value's kind.
  const std::vector<std::function<void()>> ops{[&] { store->GetVariable("a"); },
                                               [&] { store->SetVariable(DataVariable{}); },
                                               [&] { store->SetVariable("a", 1); },
                                               [&] { store->SetVariable("a", std::vector<int>{}); }};
  for (const auto& op : ops) EXPECT_EQ(MessageOf(op), "Table Variables is not detected");
}

TEST(VariablesTable, ReconciliationAddsDefaultsKeepsValuesAndDropsUndeclaredNames) {
  TempDir dir;
  const std::string file = dir.File("progress.db");
  {
    auto first = OpenStore(file, StoreOptions{.variables = {{"kept", 1, std::nullopt}, {"dropped", 2, std::nullopt}}});
    // After this block the file holds kept = 10 against a default of 1, dropped = 2, and a name
    // that was written without ever being declared. The first store is closed at the end of the
    // block, before the next one reconciles.
    first->SetVariable("kept", 10);
    first->SetVariable("written_undeclared", 3);
  }
  // "added" is declared twice on purpose. The first entry, 7 with "t", must win over the second,
  // and the count at the end of the test checks that only one row was made.
  auto next = OpenStore(file, StoreOptions{.variables = {{"kept", 1, std::nullopt}, {"added", 7, "t"},
                                                         {"added", 8, std::nullopt}}});
  EXPECT_EQ(next->GetVariable("kept").number, 10);  // a default never overwrites
  EXPECT_EQ(next->GetVariable("added").number, 7);
  EXPECT_EQ(next->GetVariable("added").text, "t");
  EXPECT_EQ(MessageOf([&] { next->GetVariable("dropped"); }), "Variable with name 'dropped' is not exists");
  // Being written does not protect a name: what is missing from the current declarations goes,
  // whatever its value.
  EXPECT_EQ(MessageOf([&] { next->GetVariable("written_undeclared"); }),
            "Variable with name 'written_undeclared' is not exists");
  SQLite::Database db(file, SQLite::OPEN_READONLY);
  EXPECT_EQ(db.execAndGet("SELECT count(*) FROM Variables WHERE name = 'added'").getInt(), 1);
}

}  // namespace
}  // namespace store_test

namespace store_test {
namespace {

// A file of this store that lost its Variables table, or holds rows of Variables that no
// variable owns: the opening repairs what it can, logs what is lost, and hides no variable.
TEST(VariablesRepair, LostTableIsMadeAgainWithTheDefaultsAndTheLossIsLogged) {
  struct Case {
    const char* name;
    bool fileHadTheStore;  // the store's tables were there before
    bool recreated;
  };
  // Both cases end up with a newly made Variables table, but only the second one has lost
  // something. A new file must therefore not be reported as recreated.
  for (const Case& c : {Case{"new file", false, false}, Case{"table dropped", true, true}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string file = dir.File("progress.db");
    if (c.fileHadTheStore) {
      // The store is a temporary, destroyed at the end of this statement, so it is closed before
      // the plain connection drops the table.
      OpenStore(file, StoreOptions{.variables = kDeclared})->AddRowData(MakeItem(0, 3));
      SQLite::Database db(file, SQLite::OPEN_READWRITE);
      db.exec("DROP TABLE Variables");
    }
    // Created after the preparation, so that the messages checked below come from the opening
    // under test.
    engine::LogCapture log;
    auto store = OpenStore(file, StoreOptions{.variables = kDeclared});
    EXPECT_EQ(store->variablesRecreated(), c.recreated);
    EXPECT_EQ(log.Contains("the Variables table of"), c.recreated);
    EXPECT_EQ(store->GetVariable("exp").number, 5);
    // The item added before the table was dropped must survive: the repair concerns Variables and
    // leaves the other tables' rows alone.
    EXPECT_EQ(store->GetTableData<Item>().size(), c.fileHadTheStore ? 1u : 0u);
    // The next opening finds the table and reports nothing lost.
    EXPECT_FALSE(OpenStore(file, StoreOptions{.variables = kDeclared})->variablesRecreated());
  }
}

TEST(VariablesRepair, NamelessAndSecondRowsHideNoDeclaredVariable) {
  struct Case {
    const char* name;
    const char* rows;  // VALUES of (id, name, number, text)
    double exp;        // what "exp" reads after the opening
  };
  // The right answer is 250 in each case, while the other rows carry 0, 1 or 9 and the declared
  // default is 5, so a wrong choice shows in the value. Where exp appears twice, the row with the
  // lower id is kept: in "both", row 12 wins over row 13.
  const std::vector<Case> cases{
      {"nameless row before", "(11, NULL, 0, NULL), (12, 'exp', 250, NULL)", 250},
      {"nameless row after", "(11, 'exp', 250, NULL), (12, NULL, 0, NULL)", 250},
      {"second row of exp", "(11, 'exp', 250, NULL), (12, 'exp', 0, NULL)", 250},
      {"both", "(11, NULL, 9, NULL), (12, 'exp', 250, NULL), (13, 'exp', 0, NULL), (14, NULL, 1, NULL)", 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool caching : {true, false}) {
      SCOPED_TRACE(caching ? "cached" : "uncached");
      TempDir dir;
      const std::string file = dir.File("progress.db");
      OpenStore(file, StoreOptions{.variables = kDeclared});
      {
        SQLite::Database db(file, SQLite::OPEN_READWRITE);
        // The exp row made by the first opening has to go first, or it would be an additional
        // duplicate and its default of 5 would compete with the rows of the case.
        db.exec(std::string("DELETE FROM Variables WHERE name = 'exp'; INSERT INTO Variables VALUES ") + c.rows);
      }
      engine::LogCapture log;
      auto store = OpenStore(file, StoreOptions{.caching = caching, .variables = kDeclared});
      EXPECT_EQ(store->GetVariable("exp").number, c.exp);
      // Writing and then reading through a new store shows that both use the same row. With a
      // leftover duplicate, the 300 could land in one row and the next opening read another.
      store->SetVariable("exp", 300);
      EXPECT_EQ(OpenStore(file, StoreOptions{.variables = kDeclared})->GetVariable("exp").number, 300);
      SQLite::Database db(file, SQLite::OPEN_READONLY);
      EXPECT_EQ(db.execAndGet("SELECT count(*) FROM Variables WHERE name = 'exp'").getInt(), 1);
      EXPECT_EQ(db.execAndGet("SELECT count(*) FROM Variables WHERE name IS NULL").getInt(), 0);
      // The total must equal the three declared variables, so the cleanup has removed the surplus
      // rows without losing a declared one.
      EXPECT_EQ(db.execAndGet("SELECT count(*) FROM Variables").getInt(), static_cast<int>(kDeclared.size()));
      EXPECT_TRUE(log.Contains("Variables"));
    }
  }
}

}  // namespace
}  // namespace store_test
