// The test scenes "SampleScene", "DraftScene1" and "DraftScene2": each loads with the game's
// types, has the names the debug panels look up ("TestButton" with its button, "GUI Layer",
// "Windows" with the router and the windows it opens, the menu's "MenuItem1" with its button),
// and binds every operation of the two panels to a button of its own panel.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameTypes.hpp"
#include "engine/canvas/Button.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "ui/debug/ButtonTestScript.hpp"
#include "ui/debug/DRAFT.hpp"
#include "ui/debug/EMenu.hpp"
#include "ui/debug/EMenuItem.hpp"
#include "ui/debug/Menu.hpp"
#include "ui/windows/GameOverWndController.hpp"
#include "ui/windows/LevelUpWindowController.hpp"
#include "ui/windows/SpecialWindowController.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

using nlohmann::json;

// Both tests below walk this list, so a scene added here is held to the names and to the button
// bindings alike.
const char* const kScenes[] = {"SampleScene", "DraftScene1", "DraftScene2"};

// Every "component.operation" a button of the tree calls, with the ref it calls on.
void Bindings(const json& o, std::set<std::string>& out) {
  // Reads the raw JSON with a default for every key, so an object without components, or a button
  // without calls, adds nothing instead of throwing.
  for (const json& c : o.value("components", json::array()))
    if (c.value("type", "") == "Button")
      for (const json& w : c.value("onClick", json::array()))
        out.insert(w.value("ref", "") + " " + w.value("component", "") + "." + w.value("operation", ""));
  // Children add to the same set, so the result covers the whole tree, and two buttons with the
  // same binding leave one entry.
  for (const json& child : o.value("children", json::array())) Bindings(child, out);
}

// The operations content can call on the type.
std::set<std::string> Operations(const engine::TypeRegistry& types, const char* type) {
  // Merges the operations with and without an argument into one set of names. An unregistered type
  // gives an empty set, which the caller has to rule out.
  std::set<std::string> ops;
  const engine::TypeInfo* info = types.Find(std::string(type));
  if (!info) return ops;
  for (const auto& [name, op] : info->operations) ops.insert(name);
  for (const auto& [name, op] : info->argOperations) ops.insert(name);
  return ops;
}

TEST(DebugScenesContent, EachTestSceneHasTheNamesThePanelsUse) {
  engine::Engine e;
  RegisterGameTypes(e.types());
  for (const char* name : kScenes) {
    SCOPED_TRACE(name);
    // An assertion inside the lambda returns from the lambda only, so one broken scene is reported
    // and the next is still inspected.
    e.scenes().Inspect(name, [&](engine::Scene& scene) {
      engine::GameObject* button = scene.Find("GUI Layer/TestButton");
      ASSERT_NE(button, nullptr);
      EXPECT_NE(button->GetComponent<engine::Button>(), nullptr);
      ASSERT_NE(scene.Find("GUI Layer/DraftPanel"), nullptr);
      EXPECT_NE(scene.Find("GUI Layer/DraftPanel")->GetComponent<DRAFT>(), nullptr);
      ASSERT_NE(scene.Find("GUI Layer/WindowPanel"), nullptr);
      EXPECT_NE(scene.Find("GUI Layer/WindowPanel")->GetComponent<ButtonTestScript>(), nullptr);
      engine::GameObject* menu = scene.Find("GUI Layer/TestMenu");
      ASSERT_NE(menu, nullptr);
      EXPECT_NE(menu->GetComponent<EMenu>(), nullptr);
      auto* holder = menu->GetComponent<Menu>();
      ASSERT_NE(holder, nullptr);
      // Has to hold before the menu item is followed to its button further down.
      ASSERT_NE(holder->menuItem.Get(), nullptr);
      auto* entry = scene.Find("GUI Layer/TestMenu/MenuItem1")->GetComponent<EMenuItem>();
      ASSERT_NE(entry, nullptr);
      // The entry and the menu's item must share one button. Two unset handles would also compare
      // equal, which is why the next assertion requires the button to exist.
      EXPECT_EQ(entry->button.Get(), holder->menuItem.Get()->btn.Get());
      ASSERT_NE(entry->button.Get(), nullptr);

      engine::GameObject* windows = scene.Find("Windows");
      ASSERT_NE(windows, nullptr);
      auto* router = windows->GetComponent<WindowProcessor>();
      ASSERT_NE(router, nullptr);
      // For these three windows the handle is asserted first, as the following line dereferences
      // it to look for the controller.
      ASSERT_NE(router->gameoverWindow.Get(), nullptr);
      EXPECT_NE(router->gameoverWindow.Get()->GetComponent<GameOverWndController>(), nullptr);
      ASSERT_NE(router->levelUpWindow.Get(), nullptr);
      EXPECT_NE(router->levelUpWindow.Get()->GetComponent<LevelUpWindowController>(), nullptr);
      ASSERT_NE(router->specialWindow.Get(), nullptr);
      EXPECT_NE(router->specialWindow.Get()->GetComponent<SpecialWindowController>(), nullptr);
      // The tasks window only has to be wired; its components are not examined.
      EXPECT_NE(router->charTasksWindow.Get(), nullptr);
    });
  }
}

// Works on the scene's JSON, where each button's target, component and operation can be read by
// name, and compares that with the operations the registry offers.
TEST(DebugScenesContent, EveryPanelOperationHasAButtonInEachTestScene) {
  engine::Engine e;
  RegisterGameTypes(e.types());
  struct Panel {
    const char* path;
    const char* type;
  };
  for (const char* name : kScenes) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string(VALDRA_CONTENT_DIR) + "/scenes/" + name + ".json");
    const json scene = json::parse(in);
    std::set<std::string> bound;
    // All roots feed one set; the panel's path inside each entry keeps the two panels' bindings
    // apart.
    for (const json& root : scene["objects"]) Bindings(root, bound);
    for (const Panel& p : {Panel{"GUI Layer/DraftPanel", "DRAFT"}, Panel{"GUI Layer/WindowPanel", "ButtonTestScript"}}) {
      const std::set<std::string> ops = Operations(e.types(), p.type);
      // An empty set would let the loop below pass with nothing compared, for example after a type
      // is registered under another name.
      EXPECT_FALSE(ops.empty()) << p.type;
      // The key has the form built by Bindings: an operation X of the first panel is "GUI
      // Layer/DraftPanel DRAFT.X". A set counts 0 or 1, so this asks for at least one button, not
      // for exactly one.
      for (const std::string& op : ops)
        EXPECT_EQ(bound.count(std::string(p.path) + " " + p.type + "." + op), 1u) << p.type << "." << op;
    }
  }
}

}  // namespace
