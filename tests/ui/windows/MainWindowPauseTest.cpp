// The survivor's state knows the router only through its interface; with the real router on
// "Windows", an open inventory window holds harm and wear back and a closed one does not.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "tests/support/player/PlayerWorld.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

class MainWindowPauseTest : public ::testing::TestWithParam<bool> {
 protected:
  player_test::PlayerWorld w;
  void SetUp() override {
    w.BootAndStart();
    auto* windows = w.world.engine.CreateObject("Windows");
    auto* router = windows->AddComponent<WindowProcessor>();
    auto* inventory = w.world.engine.CreateObject("InventoryWindow", windows);
    inventory->SetActive(GetParam());
    router->inventoryWindow = inventory;
  }
};

TEST_P(MainWindowPauseTest, HarmWaitsOnlyWhileTheInventoryIsOpen) {
  const bool open = GetParam();
  w.player->health = 50;
  engine::LogCapture log;
  w.player->changeHealth(-5);
  EXPECT_FLOAT_EQ(w.player->health, open ? 50 : 45);
  EXPECT_EQ(log.Contains("SKIP HEALTH DOWN"), open);
}

INSTANTIATE_TEST_SUITE_P(InventoryWindow, MainWindowPauseTest, ::testing::Bool());

}  // namespace
