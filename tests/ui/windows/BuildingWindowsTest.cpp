// The router's building windows: a positive id makes the building's progress row usable and
// opens its window; an id of 0 or less opens nothing and writes nothing.
#include <gtest/gtest.h>

#include "foundation/data/records/Metrics.hpp"
#include "tests/support/player/PlayerWorld.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

// A router with just a shop and a production window set, over a player world with stored progress.
// Tests call the router, then read the effect back from the two windows' active flags and from the
// Buildings table.
class BuildingWindowsTest : public ::testing::Test {
 protected:
  player_test::PlayerWorld w;
  WindowProcessor* router = nullptr;
  engine::GameObject* shop = nullptr;
  engine::GameObject* production = nullptr;
  void SetUp() override {
    w.BootAndStart();
    auto* windows = w.world.engine.CreateObject("Windows");
    router = windows->AddComponent<WindowProcessor>();
    shop = w.world.engine.CreateObject("ShopWindow", windows);
    production = w.world.engine.CreateObject("Production", windows);
    // Both windows start hidden, so one found active later was opened by the router.
    shop->SetActive(false);
    production->SetActive(false);
    router->shopWindow = shop;
    router->productionWindow = production;
  }
  // Turns the lookup's exists flag into a null pointer, so a missing row can be compared with
  // nullptr directly.
  std::shared_ptr<MetricsTypes::Buildings> Row(int id) {
    bool exists = false;
    auto row = w.Progress().GetRowData<MetricsTypes::Buildings>(id, exists);
    return exists ? row : nullptr;
  }
  // Updates the row if the id is already there and adds it otherwise, so a case can set its
  // starting state either way.
  void Store(int id, int built, int unlocked) {
    auto row = std::make_shared<MetricsTypes::Buildings>();
    row->id = id;
    row->is_built = built;
    row->is_production_unlocked = unlocked;
    if (Row(id)) w.Progress().UpdateRowData(row); else w.Progress().AddRowData(row);
  }
};

TEST_F(BuildingWindowsTest, NonPositiveIdsOpenAndWriteNothing) {
  // Compared with the size afterwards rather than with zero, so rows already in the table do not
  // matter.
  const auto before = w.Progress().GetTableData<MetricsTypes::Buildings>().size();
  for (int id : {0, -3}) {
    router->showShopWindow(id, 1);
    router->showProductionWindow(id, 1);
  }
  EXPECT_FALSE(shop->activeSelf());
  EXPECT_FALSE(production->activeSelf());
  EXPECT_EQ(w.Progress().GetTableData<MetricsTypes::Buildings>().size(), before);
  EXPECT_EQ(Row(0), nullptr);
}

// A missing row is added built and unlocked; a locked one is unlocked and keeps its built flag.
TEST_F(BuildingWindowsTest, OpeningUnlocksTheBuildingsRow) {
  // built is read only when stored is true; without a stored row the expected flag is 1.
  struct Case {
    bool shopWindow;
    int id;
    bool stored;
    int built;
  };
  // Each case has its own id because the world is shared by the loop: a row added by one case
  // would no longer be missing for the next.
  for (const Case& c : {Case{true, 41, false, 0}, Case{true, 42, true, 0}, Case{false, 43, false, 0},
                        Case{false, 44, true, 1}}) {
    if (c.stored) Store(c.id, c.built, 0);
    // Hidden again for each case, else the shop opened for 42 would still be active when 43
    // expects only the production window.
    shop->SetActive(false);
    production->SetActive(false);
    if (c.shopWindow) router->showShopWindow(c.id, 1); else router->showProductionWindow(c.id, 1);
    EXPECT_EQ(shop->activeSelf(), c.shopWindow) << c.id;
    EXPECT_EQ(production->activeSelf(), !c.shopWindow) << c.id;
    auto row = Row(c.id);
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_EQ(row->is_production_unlocked, 1) << c.id;
    // 42 is stored with 0 and stays 0, 44 stays 1, while 41 and 43 have no row and get 1.
    EXPECT_EQ(row->is_built, c.stored ? c.built : 1) << c.id;
  }
}

}  // namespace
