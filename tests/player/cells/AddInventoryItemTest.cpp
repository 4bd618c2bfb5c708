// Giving the player an item: stack onto the last row of the item wherever it is, or open a
// backpack row; one committed write, then the item and quick-item events.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "engine/core/Log.hpp"
#include "player/inventory/Placement.hpp"
#include "tests/support/player/CellsWorld.hpp"

namespace player_test {
namespace {

using Row = std::tuple<int, std::string, int>;  // item, count, placement

// One call and what it must leave behind. Rows are compared in table order, and `holder` picks a
// row by position because ids are handed out when rows are added, so a case cannot name one in
// advance.
struct AddCase {
  const char* name;
  std::vector<Row> held;
  int item;
  const char* count;
  bool ignoreExist;
  std::vector<Row> stored;  // after the call, in table order
  std::size_t holder;       // index in `stored` of the row whose id is returned
};

// Each case gets a fresh world. For the item held twice, adding "3" must give 2 + 3 = 5 on the
// last row, leave the first at 1 and return the last row's id. The rifle case shows that a worn
// row also counts as holding the item, so no backpack row opens beside it.
TEST(AddInventoryItem, MergesIntoTheLastRowOfTheItemOrInserts) {
  const std::vector<AddCase> cases = {
      {"not held: a backpack row with the text as given", {{9, "1", 0}}, 21, "2", false,
       {{9, "1", 0}, {21, "2", 0}}, 1},
      {"held twice: only the later row grows", {{21, "1", 0}, {9, "1", 0}, {21, "2", 0}}, 21, "3", false,
       {{21, "1", 0}, {9, "1", 0}, {21, "5", 0}}, 2},
      {"only equipped: the equipped row grows", {{19, "1", Placement::Rifle}}, 19, "1", false,
       {{19, "2", Placement::Rifle}}, 0},
      {"a worn stack keeps the fraction of the sum", {{22, "0.5", 0}}, 22, "1", false, {{22, "1.5", 0}}, 0},
      {"ignoreExist always inserts", {{21, "1", 0}}, 21, "1", true, {{21, "1", 0}, {21, "1", 0}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CellsWorld w;
    w.BootFactory();
    for (const auto& [item, count, placement] : c.held) w.AddRow(item, count, placement);

    const int id = w.factory->AddInventoryItem(c.item, c.count, c.ignoreExist);

    EXPECT_EQ(w.StoredRows(), c.stored);
    const auto rows = w.Rows();
    // An ASSERT, because `holder` indexes into these rows next.
    ASSERT_EQ(rows.size(), c.stored.size());
    EXPECT_EQ(id, rows[c.holder]->id);
    // Exactly one event is allowed, merged or inserted alike, and its number is the item id, not
    // the amount or the row id.
    EXPECT_EQ(w.sent.hero, (std::vector<std::pair<HeroEvent::Status, int>>{{HeroEvent::Status::GetItem, c.item}}));
    EXPECT_EQ(w.sent.statuses, std::vector<std::string>{"ConsumeItem"});
  }
}

// A plain std::stof would read "1,5" as 1 and accept the nan and inf spellings, so the text has to
// be refused as a whole. The refusal here is an exception, while the refused amounts below return
// 0. It runs with and without a held row to cover both merging and inserting.
TEST(AddInventoryItem, RefusesACountThatIsNoNumberAndChangesNothing) {
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "held" : "not held");
    CellsWorld w;
    w.BootFactory();
    if (held) w.AddRow(21, "1");
    const auto before = w.StoredRows();
    for (const char* bad : {"1,5", "nan", "inf", "-inf"})
      EXPECT_THROW(w.factory->AddInventoryItem(21, bad, false), std::invalid_argument) << bad;
    EXPECT_EQ(w.StoredRows(), before);
    EXPECT_TRUE(w.sent.hero.empty());
    EXPECT_TRUE(w.sent.statuses.empty());
  }
}

// A count of 0 or less, an item the static data lacks, or a sum past the float range is
// refused before anything is written: logged, row id 0, no events.
TEST(AddInventoryItem, RefusalTable) {
  struct Case {
    const char* what;
    int item;
    const char* count;
    bool ignoreExist;
  };
  // The overflow case adds 3e38 to a held 3e38: each fits a float, whose largest value is about
  // 3.4e38, but the sum of 6e38 does not. Id 0 is refused here, while GenerateInventoryItem takes
  // it as a request for a random item.
  const std::vector<Case> cases{
      {"count 0", 21, "0", false},        {"count -0", 21, "-0", false},
      {"negative count", 21, "-1", false}, {"negative count, new row", 21, "-2.5", true},
      {"money id", 0, "1", false},         {"no static row", 999, "1", false},
      {"negative id", -3, "1", true},      {"the sum overflows the count", 30, "3e38", false},
  };
  for (const Case& c : cases) {
    CellsWorld w;
    w.BootFactory();
    w.AddRow(21, "1");
    w.AddRow(30, "3e38");
    const auto before = w.StoredRows();
    engine::LogCapture log;
    EXPECT_EQ(w.factory->AddInventoryItem(c.item, c.count, c.ignoreExist), 0) << c.what;
    EXPECT_EQ(w.StoredRows(), before) << c.what;
    // The rows in memory are checked beside the stored ones, since a merge that raised the count
    // before refusing would leave the table right and the row object wrong.
    EXPECT_EQ(Counts(w.Rows()), (std::vector<std::string>{"1", "3e38"})) << c.what;
    EXPECT_TRUE(w.sent.hero.empty()) << c.what;
    EXPECT_TRUE(w.sent.statuses.empty()) << c.what;
    EXPECT_TRUE(log.Contains("nothing added")) << c.what;
  }
}

// The count is a float here, so nan and inf arrive as values and are refused with id 0, where the
// text version throws. The last case asks for a random item, so only its count of 0 can be the
// reason.
TEST(GenerateInventoryItem, RefusalTable) {
  struct Case {
    const char* what;
    int item;
    float count;
  };
  const std::vector<Case> cases{
      {"count 0", 21, 0.0f},
      {"negative count", 21, -1.0f},
      {"nan", 21, std::numeric_limits<float>::quiet_NaN()},
      {"inf", 21, std::numeric_limits<float>::infinity()},
      {"no static row", 999, 1.0f},
      {"negative id", -3, 1.0f},
      {"a random item with count 0", 0, 0.0f},
  };
  for (const Case& c : cases) {
    CellsWorld w;
    w.BootFactory();
    engine::LogCapture log;
    EXPECT_EQ(w.factory->GenerateInventoryItem(c.item, c.count), 0) << c.what;
    EXPECT_TRUE(w.StoredRows().empty()) << c.what;
    EXPECT_TRUE(log.Contains("nothing added")) << c.what;
  }
}

// Every id a random find can draw (1 to 79) has its static row, so a draw is never refused.
TEST(GenerateInventoryItem, EveryRandomItemIsKnown) {
  CellsWorld w;
  w.BootFactory();
  for (int i = 0; i < 300; ++i) {
    const int id = w.factory->GenerateInventoryItem(0, 1.0f);
    ASSERT_NE(id, 0) << "draw " << i;
    const int item = w.Progress().GetRowData<MetricsTypes::Inventory>(id)->item_id;
    bool known = false;
    G::O->Dictionary->GetRowData<DictTypes::Equipment>(item, known);
    EXPECT_TRUE(known) << item;
  }
  // Three hundred draws can still miss some ids, so this loop looks up all 79 directly and leaves
  // nothing to chance.
  for (int item = 1; item <= 79; ++item) {
    bool known = false;
    G::O->Dictionary->GetRowData<DictTypes::Equipment>(item, known);
    EXPECT_TRUE(known) << item;
  }
}

TEST(GenerateInventoryItem, InsertsABackpackRowWithoutEvents) {
  CellsWorld w;
  w.BootFactory();
  w.AddRow(9, "1");
  const int id = w.factory->GenerateInventoryItem(9, 2.5f);
  const int random = w.factory->GenerateInventoryItem(0, 1.0f);

  const auto stored = w.StoredRows();
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[1], (Row{9, "2.5", 0}));  // never merged into the held row
  EXPECT_EQ(id, w.Rows()[1]->id);
  EXPECT_EQ(random, w.Rows()[2]->id);
  const int randomItem = std::get<0>(stored[2]);
  EXPECT_GE(randomItem, 1);
  EXPECT_LE(randomItem, 79);
  EXPECT_TRUE(w.sent.hero.empty());
  EXPECT_TRUE(w.sent.statuses.empty());
}

}  // namespace
}  // namespace player_test
