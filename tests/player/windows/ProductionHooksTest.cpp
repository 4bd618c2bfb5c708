// What the inventory-type windows do for production: the production window draws its building
// (type 6 hands over to the shop), and only it follows the production queue's status events.
#include <gtest/gtest.h>

#include "foundation/events/UpdateStatusEvent.hpp"
#include "player/state/GlobalServices.hpp"
#include "tests/support/player/WindowsWorld.hpp"

using namespace player_test;

namespace {

// Sets up inventory, shop and production windows in one world to show which of them reacts to a
// status event and how a building type is drawn. Raise sends an event through GlobalServices, so
// it can reach each window that is listening, hidden or not. Other tests call the redraw methods
// directly and compare the window's type and location with which object is active.
class ProductionHooksTest : public ::testing::Test {
 protected:
  WindowsWorld w;
  WindowsWorld::Window inventory, shop, production;

  void SetUp() override {
    w.BootWindows();
    inventory = w.AddWindow("InventoryWindow", "inventory");
    shop = w.AddWindow("ShopWindow", "shop");
    shop->productionId = 6;
    production = w.AddWindow("Production", "production");
  }
  void Raise(const std::string& type, int number) {
    auto ev = std::make_shared<UpdateStatusEvent>();
    ev->type = type;
    ev->number = number;
    GlobalServices::Raise(ev);
  }
};

TEST_F(ProductionHooksTest, OnlyTheProductionWindowFollowsTheQueue) {
  // Every window shown once keeps listening while hidden.
  for (auto* win : {&inventory, &shop, &production}) {
    // Showing comes first because it is what starts a window listening; without it the shop and
    // inventory would ignore the event trivially.
    w.Show(*win);
    w.Hide(*win);
  }
  w.Show(production);
  production->productionId = 3;
  production->locationId = 4;
  // The number of the event becomes the recipe selected in the production window, while the other
  // two keep 0.
  Raise("ProductionBlock", 7);
  EXPECT_TRUE(production.object->activeSelf());
  EXPECT_FALSE(shop.object->activeSelf()) << "the shop does not pop up over production";
  EXPECT_EQ(production->selectedItemTemper, 7);
  EXPECT_EQ(production->productionId, 3) << "it stays on its building";
  EXPECT_EQ(shop->selectedItemTemper, 0);
  EXPECT_EQ(inventory->selectedItemTemper, 0);
  EXPECT_EQ(inventory->productionId, 1);
  EXPECT_EQ(shop->productionId, 6);

  // A number of 0 keeps the recipe to preselect.
  Raise("ProductionBlock", 0);
  EXPECT_EQ(production->selectedItemTemper, 7);
}

TEST_F(ProductionHooksTest, AnInventoryStatusRedrawsWithTheLastFilter) {
  w.AddRow(3, "1");
  w.Show(inventory);
  inventory->redrawInventoryItems(4);
  w.Frame();
  EXPECT_EQ(WindowsWorld::CellItems(inventory.Grid()).size(), 7u) << "the nails are filtered out";
  w.AddRow(3, "2");
  Raise("Inventory", 0);
  w.Frame();
  EXPECT_EQ(inventory->CurrentFilterType, 4);
  // Each filtered-out row takes its cell with it: one row of nails left 7 cells, two leave 6. The
  // drop shows that the event redrew the grid and kept filter 4.
  EXPECT_EQ(WindowsWorld::CellItems(inventory.Grid()).size(), 6u);
}

TEST_F(ProductionHooksTest, RedrawFactoryItemsKeepsTheBuildingAndTheType) {
  struct Case {
    int factoryId, bdId;
    int productionId, locationId;
  };
  // The order matters, because the location carries over. A positive bdId replaces it, while 0 or
  // a negative one keeps the last: 3 survives the second and third case until 8 replaces it.
  const Case cases[] = {{2, 3, 2, 3}, {4, 0, 4, 3}, {1, -2, 1, 3}, {5, 8, 5, 8}};
  w.Show(production);
  for (const auto& c : cases) {
    production->redrawFactoryItems(c.factoryId, c.bdId);
    EXPECT_EQ(production->productionId, c.productionId) << c.factoryId << ", " << c.bdId;
    EXPECT_EQ(production->locationId, c.locationId) << c.factoryId << ", " << c.bdId;
  }
  EXPECT_TRUE(production.object->activeSelf());
  EXPECT_FALSE(shop.object->activeSelf());
}

TEST_F(ProductionHooksTest, TypeSixHandsOverToTheShop) {
  w.AddRow(3, "1");
  w.Show(production);
  production->productionId = 2;
  // The location 9 is stored on the production window even though the shop takes over, but type 6
  // is not.
  production->redrawFactoryItems(6, 9);
  w.Frame();
  EXPECT_FALSE(production.object->activeSelf());
  EXPECT_TRUE(shop.object->activeSelf());
  EXPECT_EQ(production->locationId, 9);
  EXPECT_EQ(production->productionId, 2) << "the production view keeps its type";
  EXPECT_EQ(WindowsWorld::CellItems(shop.Grid()).front(), 3) << "the shop's grid is drawn";
}

TEST_F(ProductionHooksTest, WithoutAShopWindowTheHandOverIsLoggedAndProductionStays) {
  engine::LogCapture capture;
  // Destroyed at once, so the hand-over cannot find the window by name. Production must then stay
  // open, or the player would be left with no window.
  w.world.engine.DestroyImmediate(shop.object);
  w.Show(production);
  production->redrawFactoryItems(6, 2);
  EXPECT_TRUE(capture.Contains("no \"ShopWindow\""));
  EXPECT_TRUE(production.object->activeSelf());
}

}  // namespace
