// Searching the survivor's own body (layer 8) gives its items straight back: into their old
// slots when those are free, else into the backpack; all in one transaction.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "combat/player/PlayerManager.hpp"
#include "engine/core/Log.hpp"
#include "tests/support/ui/RouterWorld.hpp"
#include "ui/windows/OwnBodyReturn.hpp"

namespace {

using Status = SearchCorpseEvent::Status;
using ui_test::Loot;
using ui_test::Money;

// A corpse row: an item with the placement it had.
std::shared_ptr<MetricsTypes::Inventory> Lost(int itemId, const std::string& count, int placement) {
  return Loot(itemId, count, placement);
}

class OwnBodyReturnTest : public ::testing::Test {
 protected:
  ui_test::RouterWorld r;
  engine::GameObject* body = nullptr;
  void SetUp() override {
    r.Boot();
    body = r.w.world.engine.CreateObject("PlayerCorpse");
    body->SetActive(false);  // only its list matters here
    body->SetLayer(8);
    body->AddComponent<PlayerManager>();
  }
  void Lose(ui_test::Rows rows) {
    *body->GetComponent<PlayerManager>()->lootDropWithPlacementForOrlend = std::move(rows);
  }
  std::shared_ptr<SearchCorpseEvent> Search() { return r.Search(Status::ShowWindow, {}, body); }
  std::shared_ptr<SearchCorpseEvent> LastEnd() {
    for (auto it = r.searches.rbegin(); it != r.searches.rend(); ++it)
      if ((*it)->status == Status::EndSearch) return *it;
    return nullptr;
  }
  int GetItems() {
    int n = 0;
    for (const auto& [status, value] : r.w.sent.hero) n += status == HeroEvent::Status::GetItem;
    return n;
  }
};

TEST_F(OwnBodyReturnTest, ARifleGoesBackIntoItsEmptySlotWithoutACell) {
  r.LeaveFree(0, 2);
  Lose({Lost(19, "0.8", 9)});
  engine::LogCapture log;
  Search();
  EXPECT_TRUE(log.Contains("CORPSE FOUND: 19 IN SLOT: 9"));
  EXPECT_TRUE(log.Contains("neededSlots: 0"));
  const auto rows = r.w.StoredRows();
  EXPECT_EQ(rows.back(), std::make_tuple(19, std::string("0.8"), 9));
  ASSERT_NE(LastEnd(), nullptr);
  EXPECT_TRUE(LastEnd()->lootItems->empty());
  EXPECT_EQ(LastEnd()->gameObject.Get(), body);
  EXPECT_EQ(r.w.sent.dressing, 1);
  EXPECT_FALSE(r.router->pickupSmallWindow.Get()->activeSelf());
  EXPECT_FALSE(r.router->pickupFullWindow.Get()->activeSelf());
}

// Slot 9 is taken by another rifle: the lost one needs a backpack cell, unless the survivor
// holds that rifle already (it merges into that row, which stays where it is).
TEST_F(OwnBodyReturnTest, AnOccupiedSlotNeedsACellUnlessTheItemMerges) {
  struct Case {
    const char* name;
    int free;
    bool holdsSame;
    bool returned;
  };
  for (const Case& c : {Case{"one free cell", 1, false, true}, Case{"no cell", 0, false, false},
                        Case{"no cell, but it merges", 0, true, true}}) {
    for (const auto& row : r.w.Rows()) r.w.Progress().DeleteRowData<MetricsTypes::Inventory>(row->id);
    r.w.AddRow(188, "1", 9);  // slot 9 is taken
    if (c.holdsSame) r.w.AddRow(19, "1", 0);
    r.LeaveFree(c.free, 2);
    r.w.sent.Clear();
    r.searches.clear();
    Lose({Lost(19, "1", 9)});
    const auto ev = Search();
    const float rifles = G::O->PlayerData->checkAvailableItems(19);
    EXPECT_FLOAT_EQ(rifles, c.returned ? (c.holdsSame ? 2.0f : 1.0f) : 0.0f) << c.name;
    ASSERT_NE(LastEnd(), nullptr) << c.name;
    if (c.returned) {
      EXPECT_TRUE(LastEnd()->lootItems->empty()) << c.name;
      EXPECT_TRUE(r.w.sent.toasts.empty()) << c.name;
    } else {
      EXPECT_EQ(LastEnd()->lootItems, ev->lootItems) << c.name;  // the body keeps its list
      EXPECT_EQ(r.w.sent.toasts.size(), 1u) << c.name;
      EXPECT_EQ(r.w.sent.dressing, 0) << c.name;
    }
  }
}

// Rows that cannot come back stay with the body; money goes to the balance.
TEST_F(OwnBodyReturnTest, BadRowsStayWithTheBodyAndMoneyIsCredited) {
  Lose({Lost(21, "2", 0), Lost(-3, "1", 0), Lost(16, "lots", 0), Money(40), Loot(0, "1", 0), Lost(404, "1", 0)});
  const double before = r.w.Variable("wood_rubles");
  Search();
  EXPECT_DOUBLE_EQ(r.w.Variable("wood_rubles"), before + 40);
  EXPECT_FLOAT_EQ(G::O->PlayerData->checkAvailableItems(21), 2.0f);
  ASSERT_NE(LastEnd(), nullptr);
  std::vector<int> kept;
  for (const auto& row : *LastEnd()->lootItems) kept.push_back(row->item_id);
  EXPECT_EQ(kept, (std::vector<int>{404, -3, 16, 0}));  // refused on adding first, then those never tried
  for (const auto& row : r.w.Rows()) EXPECT_GT(row->item_id, 0);
}

// A credit past the int range is refused: the money stays with the body, the items come back.
TEST_F(OwnBodyReturnTest, MoneyThatWouldPassTheIntRangeStaysWithTheBody) {
  Lose({Lost(21, "2", 0), Money(40)});
  r.w.Progress().SetVariable("wood_rubles", 2147483647.0 - 39);
  Search();
  EXPECT_DOUBLE_EQ(r.w.Variable("wood_rubles"), 2147483647.0 - 39);
  EXPECT_FLOAT_EQ(G::O->PlayerData->checkAvailableItems(21), 2.0f);
  ASSERT_NE(LastEnd(), nullptr);
  std::vector<int> kept;
  for (const auto& row : *LastEnd()->lootItems) kept.push_back(row->item_id);
  EXPECT_EQ(kept, (std::vector<int>{0}));
}

// A write that fails part-way leaves the inventory as it was, raises none of the item events,
// and the body keeps its list.
TEST_F(OwnBodyReturnTest, AFailedWriteReturnsNothing) {
  Lose({Lost(21, "2", 0), Lost(19, "1", 9), Money(40)});
  const auto before = r.w.StoredRows();
  const double money = r.w.Variable("wood_rubles");
  {
    SQLite::Database db(r.w.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Inventory BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
  engine::LogCapture log;
  const auto ev = Search();
  EXPECT_TRUE(log.Contains("OWN BODY: nothing returned"));
  EXPECT_EQ(r.w.StoredRows(), before);
  EXPECT_EQ(r.w.Rows().size(), before.size());
  EXPECT_DOUBLE_EQ(r.w.Variable("wood_rubles"), money);
  EXPECT_EQ(GetItems(), 0);
  EXPECT_EQ(r.w.sent.dressing, 0);
  ASSERT_NE(LastEnd(), nullptr);
  EXPECT_EQ(LastEnd()->lootItems, ev->lootItems);
}

TEST(OwnBodyReturnPlan, SlotsAreClaimedOnceAndHeldItemsNeedNoCell) {
  gearData gear;
  gear.slots[1] = std::make_shared<itemRowData>();  // a helmet is worn
  auto held = [](int id) { return id == 22 ? 1.0f : 0.0f; };
  const auto plan = OwnBodyReturn::Plan(
      {Lost(75, "1", 1), Lost(19, "1", 9), Lost(188, "1", 9), Lost(22, "1", 0), Lost(21, "1", 0), Lost(21, "1", 40)},
      gear, held);
  ASSERT_EQ(plan.items.size(), 6u);
  EXPECT_EQ(plan.items[0].slot, 0);  // helmet slot taken
  EXPECT_EQ(plan.items[1].slot, 9);
  EXPECT_EQ(plan.items[2].slot, 0);  // slot 9 claimed by the row before
  EXPECT_EQ(plan.items[5].slot, 0);  // no such placement: the backpack
  EXPECT_EQ(plan.needed, 4);          // helmet, shotgun, 21 twice; the held bandage merges
}

}  // namespace
