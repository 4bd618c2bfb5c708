// The router's loot routing through the bus: the toast at the search's start, the window chosen
// when it shows, the log lines of each status.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "tests/support/ui/RouterWorld.hpp"

namespace {

using Status = SearchCorpseEvent::Status;
using ui_test::Loot;
using ui_test::Money;

// Sends search events through a booted router and watches three outputs: recorded toasts, captured
// log lines and which pickup window is active. StartSearch may toast but opens nothing, ShowWindow
// opens one of the two windows and hands it the event, and EndSearch opens neither. Each test has
// its own fixture, so both windows start closed.
class LootRoutingTest : public ::testing::Test {
 protected:
  ui_test::RouterWorld r;
  void SetUp() override { r.Boot(); }
  engine::GameObject* Small() { return r.router->pickupSmallWindow.Get(); }
  engine::GameObject* Full() { return r.router->pickupFullWindow.Get(); }
};

// With no backpack worn there are 8 cells; `free` of them stay empty.
TEST_F(LootRoutingTest, StartSearchToastsOnlyWhenTheLootWillNotFit) {
  struct Case {
    const char* name;
    int free;
    ui_test::Rows loot;
    bool toast;
  };
  const std::vector<Case> cases{
      {"money and a held item, no cell", 0, {Money(100), Loot(2, "1")}, false},
      {"three new items, two cells", 2, {Loot(21, "1"), Loot(16, "1"), Loot(22, "1")}, true},
      {"three new items, three cells", 3, {Loot(21, "1"), Loot(16, "1"), Loot(22, "1")}, false},
  };
  for (const Case& c : cases) {
    // Rows left by the previous case would take cells and count as held items, so each case starts
    // from an empty inventory.
    for (const auto& row : r.w.Rows()) r.w.Progress().DeleteRowData<MetricsTypes::Inventory>(row->id);
    // The cells are filled with item 2, which makes it a held item: that is why Loot(2) needs no
    // cell in the first case.
    r.LeaveFree(c.free, 2);
    r.w.sent.Clear();
    engine::LogCapture log;
    r.Search(Status::StartSearch, c.loot);
    // Stops the test on a wrong count, because toasts[0] is read below.
    ASSERT_EQ(r.w.sent.toasts.size(), c.toast ? 1u : 0u) << c.name;
    EXPECT_TRUE(log.Contains("LOOT START:" + std::to_string(c.loot.size()))) << c.name;
    EXPECT_FALSE(Small()->activeSelf()) << c.name;
    EXPECT_FALSE(Full()->activeSelf()) << c.name;
    if (c.toast) {
      EXPECT_EQ(r.w.sent.toasts[0]->image, "Equipment/BackPack 7_1");
      EXPECT_FLOAT_EQ(r.w.sent.toasts[0]->duration, 3);
    }
  }
}

TEST_F(LootRoutingTest, TheToastShowsTheWornBackpack) {
  // Worn before LeaveFree, which has to fill the larger backpack; otherwise the added cells would
  // stay free and item 21 would fit without a toast.
  r.w.AddRow(76, "1", 5);  // small backpack: 12 cells
  r.LeaveFree(0, 2);
  r.Search(Status::StartSearch, {Loot(21, "1")});
  ASSERT_EQ(r.w.sent.toasts.size(), 1u);
  EXPECT_EQ(r.w.sent.toasts[0]->image, "Equipment/BackPack 4_1");
}

TEST_F(LootRoutingTest, ShowWindowPicksTheSmallPopupWhenEverythingFits) {
  r.LeaveFree(0, 2);
  engine::LogCapture log;
  r.Search(Status::ShowWindow, {Money(250), Loot(2, "1")});
  // 0 free cells + 1 for the money + 1 for the held item 2 = 2, against 2 loot rows.
  EXPECT_TRUE(log.Contains("FREE SLOTS :2 <> 2"));
  EXPECT_TRUE(Small()->activeSelf());
  EXPECT_NE(Small()->GetComponent<PickupSmall>()->evDataStore, nullptr);
  EXPECT_FALSE(Full()->activeSelf());
  EXPECT_EQ(r.Controller(r.router->pickupFullWindow)->evDataStore, nullptr);
}

TEST_F(LootRoutingTest, ShowWindowPicksTheFullWindowWhenSomethingWillNotFit) {
  r.LeaveFree(2, 2);
  engine::LogCapture log;
  r.Search(Status::ShowWindow, {Loot(21, "1"), Loot(16, "1"), Loot(22, "1")});
  // None of the three items is held, so the room is just the 2 free cells.
  EXPECT_TRUE(log.Contains("FREE SLOTS :2 <> 3"));
  EXPECT_TRUE(Full()->activeSelf());
  EXPECT_NE(r.Controller(r.router->pickupFullWindow)->evDataStore, nullptr);
  EXPECT_FALSE(Small()->activeSelf());
  EXPECT_EQ(Small()->GetComponent<PickupSmall>()->evDataStore, nullptr);
}

TEST_F(LootRoutingTest, EndSearchOnlyLogsWhatIsLeft) {
  engine::LogCapture log;
  r.Search(Status::EndSearch, {Loot(21, "1"), Money(7)});
  EXPECT_TRUE(log.Contains("LOOT LEFT:2"));
  EXPECT_TRUE(log.Contains("FOUND ITEM: 21"));
  // A money row carries item id 0 and counts as one of the 2 left.
  EXPECT_TRUE(log.Contains("FOUND ITEM: 0"));
  EXPECT_FALSE(Small()->activeSelf());
  EXPECT_FALSE(Full()->activeSelf());
}

// A search event without its list is treated as an empty one: the popup still opens, so the
// search can end.
TEST_F(LootRoutingTest, AShowWindowWithoutAListOpensAnEmptyPopup) {
  auto ev = std::make_shared<SearchCorpseEvent>();
  ev->status = Status::ShowWindow;
  G::O->EventsServer->Invoke(ev);
  // The empty list is expected in the event that was sent, not in a copy.
  ASSERT_NE(ev->lootItems, nullptr);
  EXPECT_TRUE(ev->lootItems->empty());
  EXPECT_TRUE(Small()->activeSelf());
}

}  // namespace
