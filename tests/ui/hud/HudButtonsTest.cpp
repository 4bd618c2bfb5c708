// The HUD's inventory toggle and shop button reach the windows through the router.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "tests/support/ui/RouterWorld.hpp"
#include "ui/hud/Odin.hpp"
#include "ui/hud/ThrowButton.hpp"

namespace {

// Presses the HUD's inventory and shop buttons and checks which router windows end up open.
// ThrowButton picks up the inventory window in its start, so a Tick must come between adding it
// and pressing it; Odin is pressed without one. Both are also pressed in a bare engine with no
// windows, where they must not throw.
TEST(ThrowButton, TogglesTheRoutersInventoryWindow) {
  ui_test::RouterWorld r;
  r.Boot();
  auto* gui = r.w.world.engine.CreateObject("GUI Layer");
  engine::LogCapture log;
  auto* button = gui->AddComponent<ThrowButton>();
  r.w.world.engine.Tick(0);
  EXPECT_TRUE(log.Contains("STARTING THROW"));
  engine::GameObject* inventory = r.router->inventoryWindow.Get();
  // The button must hold the router's own window object, since the checks below read that object's
  // active state.
  ASSERT_EQ(button->invWindow.Get(), inventory);
  button->Throw();
  EXPECT_TRUE(inventory->activeSelf());
  button->Throw();
  EXPECT_FALSE(inventory->activeSelf());
}

TEST(ThrowButton, WithoutWindowsItDoesNothing) {
  engine::Engine e;
  auto* button = e.CreateObject("GUI Layer")->AddComponent<ThrowButton>();
  e.Tick(0);
  EXPECT_NO_THROW(button->Throw());
}

// Shop 1 of building type 1: the shop hands type 1 over to the production window.
TEST(Odin, TheShopButtonOpensShopOneOfBuildingTypeOne) {
  ui_test::RouterWorld r;
  r.Boot();
  auto* odin = r.w.world.engine.CreateObject("GUI Layer")->AddComponent<Odin>();
  odin->showShoppingWindow();
  EXPECT_FALSE(r.router->shopWindow.Get()->activeSelf());
  EXPECT_TRUE(r.router->productionWindow.Get()->activeSelf());
  EXPECT_EQ(r.Controller(r.router->productionWindow)->productionId, 1);
  bool exists = false;
  // The press also has to leave building 1 with a progress row whose production is unlocked.
  auto row = r.w.Progress().GetRowData<MetricsTypes::Buildings>(1, exists);
  ASSERT_TRUE(exists);
  EXPECT_EQ(row->is_production_unlocked, 1);
}

TEST(Odin, WithoutWindowsTheShopButtonDoesNothing) {
  engine::Engine e;
  auto* odin = e.CreateObject("GUI Layer")->AddComponent<Odin>();
  EXPECT_NO_THROW(odin->showShoppingWindow());
}

}  // namespace
