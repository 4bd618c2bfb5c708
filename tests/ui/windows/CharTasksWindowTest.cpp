// The router's characters' task window: shown, and its panel made for the character given.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "player/windows/ICharTaskPanel.hpp"
#include "tests/support/ui/RouterWorld.hpp"

namespace {

// The task panel as the window sees it, through its port.
class PanelStandIn : public engine::Behaviour, public ICharTaskPanel {
 public:
  std::string given;
  void SelectTarget(const std::string& charName) override { given = charName; }
};

TEST(CharTasksWindow, ShowsTheWindowWithThePanelOfTheCharacter) {
  ui_test::RouterWorld r;
  r.w.world.engine.types().Register<PanelStandIn>("PanelStandIn");
  const auto dir = r.w.world.dir.path() / "content/resources/UI/Windows";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "Panel.json") << R"({"name": "Panel", "components": [{"type": "PanelStandIn"}]})";
  r.Boot();
  engine::GameObject* window = r.router->charTasksWindow.Get();
  r.Controller(r.router->charTasksWindow)->charTasksPrefab = "UI/Windows/Panel";
  r.router->showCharTasksWindow("hunter");
  EXPECT_TRUE(window->activeSelf());
  engine::GameObject* panel = r.Controller(r.router->charTasksWindow)->charTasksEl.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parent(), window);
  EXPECT_EQ(panel->GetComponent<PanelStandIn>()->given, "hunter");
}

}  // namespace
