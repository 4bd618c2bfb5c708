// The characters' task panel as content makes it: registered by name, and given its character
// by the inventory window before it starts.
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.hpp"
#include "production/ProductionTypes.hpp"
#include "production/tasks/CharsTaskController.hpp"
#include "tests/support/player/WindowsWorld.hpp"

namespace {

TEST(CharsTaskControllerTest, TheInventoryWindowSelectsTheCharacterOfAPanelFromContent) {
  player_test::WindowsWorld w;
  RegisterProductionTypes(w.world.engine.types());
  w.WriteResource("UI/CharTasks", R"({"name": "CharTasks", "components": [{"type": "CharsTaskController"}]})");
  w.BootWindows();
  auto win = w.AddWindow("TaskCharWin", "inventory");
  win.inv->charTasksPrefab = "UI/CharTasks";
  w.Show(win);
  win.inv->showCharTask("trader");
  auto* panel = win.inv->charTasksEl->GetComponent<CharsTaskController>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->selectedCharName, "trader");
  EXPECT_EQ(panel->gameObject().parent(), win.object);
}

}  // namespace
