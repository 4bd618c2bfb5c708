// The shop and full loot windows of the bundled Base scene, booted as the game boots: the shop
// lists the sample stock and its price button buys the auto-selected offer; the loot window
// makes its three cells, and its take-all takes the loot and ends the search once.
#include <gtest/gtest.h>

#include "engine/canvas/Button.hpp"
#include "engine/core/Engine.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "foundation/global/Global.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/windows/PickupSmall.hpp"
#include "player/windows/ShowInventory.hpp"
#include "tests/support/app/BootedGame.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

// e refers into game, so game has to stay declared above it. The router is looked up once in SetUp
// and shared by the tests, which call the windows' methods directly instead of tapping.
class TradeWindowsTest : public ::testing::Test {
 protected:
  app_test::BootedGame game{1'800'000'000, 3 * 3600};
  engine::Engine& e = game.e;
  WindowProcessor* router = nullptr;

  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests can use router
    // without checking it.
    ASSERT_TRUE(game.RunUntilScene("Base"));
    // Two seconds of frames (120 / 60), so that the starting items are in the table before the
    // backpack rows are deleted below.
    Frames(120);
    engine::GameObject* windows = e.Find("Windows");
    ASSERT_NE(windows, nullptr);
    router = windows->GetComponent<WindowProcessor>();
    ASSERT_NE(router, nullptr);
    // The first run fills the backpack with the starting items: make room.
    for (const auto& r : G::O->Metrics->GetTableData<MetricsTypes::Inventory>())
      if (r->placement == 0) G::O->Metrics->DeleteRowData<MetricsTypes::Inventory>(r->id);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Tick(1.0f / 60.0f);
  }
  // Counts direct children, each at most once however many handlers it holds. A child no longer
  // alive is left out even while its parent still lists it.
  static int Icons(engine::GameObject* parent) {
    int n = 0;
    for (std::size_t i = 0; i < parent->childCount(); ++i)
      n += parent->GetChild(i)->IsAlive() && parent->GetChild(i)->GetComponentInChildren<DragHandler>(true) != nullptr;
    return n;
  }
  // Counts rows, not pieces: a stack of two is one row. Rows of every placement count, and SetUp
  // removed those of placement 0 only.
  int Rows(int item) {
    int n = 0;
    for (const auto& r : G::O->Metrics->GetTableData<MetricsTypes::Inventory>()) n += r->item_id == item;
    return n;
  }
};

TEST_F(TradeWindowsTest, TheShopListsTheSampleStockAndItsPriceButtonBuys) {
  G::O->Metrics->SetVariable("wood_rubles", 1000);
  router->showShopWindow(6, 6);
  Frames(40);  // past the auto-selection
  auto* shop = router->shopWindow.Get()->GetComponent<ShowInventory>();
  ASSERT_TRUE(shop->gameObject().activeInHierarchy());
  // 0 means that nothing was selected; the counts below would then be about no item.
  ASSERT_NE(shop->selectedShopItem, 0);
  const int item = shop->selectedShopItem;
  const int before = Rows(item);
  shop->sellBuyItem();
  // A first piece makes a row, a further one joins the row already there: 0 rows become 1, while 1
  // stays 1. In the second case only the falling money shows that the purchase took place.
  EXPECT_EQ(Rows(item), before == 0 ? 1 : before);
  EXPECT_LT(G::O->Metrics->GetVariable("wood_rubles").number, 1000);
  // The new mark for the second purchase: comparing with 1000 again would pass on the first
  // purchase alone.
  const double left = G::O->Metrics->GetVariable("wood_rubles").number;
  shop->sellBuyItem();  // the selection stays: a second piece
  EXPECT_LT(G::O->Metrics->GetVariable("wood_rubles").number, left);
}

TEST_F(TradeWindowsTest, TheFullLootWindowMakesItsCellsAndItsTakeAllEndsTheSearchOnce) {
  int ends = 0;
  // The address of ends serves as the listener's key. Only EndSearch is counted, so other statuses
  // on the bus leave the number alone.
  G::O->EventsServer->AddListener<SearchCorpseEvent>(engine::Handle<engine::Object>(G::O), &ends,
                                                     [&](const std::shared_ptr<SearchCorpseEvent>& ev) {
                                                       ends += ev->status == SearchCorpseEvent::Status::EndSearch;
                                                     });
  auto* full = router->pickupFullWindow.Get()->GetComponent<ShowInventory>();
  auto ev = std::make_shared<SearchCorpseEvent>();
  ev->status = SearchCorpseEvent::Status::ShowWindow;
  // Builds a loot row in memory; nothing is written to the inventory table until the loot is
  // taken. The count is text, as in the record.
  auto row = [](int item, const char* count, int placement) {
    auto r = std::make_shared<MetricsTypes::Inventory>();
    r->item_id = item;
    r->count = count;
    r->placement = placement;
    return r;
  };
  // The row with item 0 is money: it gets a cell like the two items, hence three icons, but on
  // taking it adds 25 to wood_rubles. Its count and its placement are both 25, so this test
  // doesn't tell which of them is credited.
  ev->lootItems = std::make_shared<std::vector<std::shared_ptr<MetricsTypes::Inventory>>>(
      std::vector<std::shared_ptr<MetricsTypes::Inventory>>{row(3, "2", 0), row(0, "25", 25), row(4, "1", 0)});
  const double money = G::O->Metrics->GetVariable("wood_rubles").number;
  full->pickupItems(ev);
  Frames(2);
  ASSERT_TRUE(full->gameObject().activeInHierarchy());
  EXPECT_EQ(Icons(full->itemsContent.Get()), 3);
  full->pickAll();
  // Gives the window about two thirds of a second to finish closing before its state is read.
  Frames(40);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(full->gameObject().activeSelf());
  // Two pieces of item 3 arrive as a single row.
  EXPECT_EQ(Rows(3), 1);
  EXPECT_EQ(Rows(4), 1);
  EXPECT_EQ(G::O->Metrics->GetVariable("wood_rubles").number, money + 25);
  // Closing a window that take-all has already closed must not report the end of the search again.
  full->closePickup();
  EXPECT_EQ(ends, 1);
}

TEST_F(TradeWindowsTest, TheSmallLootPopupShowsItsRowsAndItsTakeAllEndsTheSearchOnce) {
  int ends = 0;
  G::O->EventsServer->AddListener<SearchCorpseEvent>(engine::Handle<engine::Object>(G::O), &ends,
                                                     [&](const std::shared_ptr<SearchCorpseEvent>& ev) {
                                                       ends += ev->status == SearchCorpseEvent::Status::EndSearch;
                                                     });
  ASSERT_NE(router->pickupSmallWindow.Get(), nullptr);
  // This popup has a class of its own, not ShowInventory, so the rule of one EndSearch per search
  // is checked for it separately.
  auto* popup = router->pickupSmallWindow.Get()->GetComponent<PickupSmall>();
  ASSERT_NE(popup, nullptr);
  auto ev = std::make_shared<SearchCorpseEvent>();
  ev->status = SearchCorpseEvent::Status::ShowWindow;
  auto item = std::make_shared<MetricsTypes::Inventory>();
  item->item_id = 3;
  item->count = "2";
  ev->lootItems = std::make_shared<std::vector<std::shared_ptr<MetricsTypes::Inventory>>>(
      std::vector<std::shared_ptr<MetricsTypes::Inventory>>{item});
  popup->pickupItems(ev);
  Frames(2);
  ASSERT_TRUE(popup->gameObject().activeInHierarchy());
  // One icon per loot row: the count of 2 doesn't make a second one.
  EXPECT_EQ(Icons(popup->itemsContent.Get()), 1);
  popup->pickAll();
  Frames(40);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(Rows(3), 1);
  // The second close again has to leave the count at 1.
  popup->closePickup();
  EXPECT_EQ(ends, 1);
}

}  // namespace
