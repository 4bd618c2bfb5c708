// The item windows and HUD buttons of each bundled game scene: every object path the window code
// looks up is there, the router and the windows point at the right objects, the buttons carry
// their wired calls, the templates they make copies of load, and the level-up and game-over
// windows hold what their controllers use.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameTypes.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/canvas/Button.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/cells/Slot.hpp"
#include "player/cells/SlotMover.hpp"
#include "player/views/ConsumeAnimUpdate.hpp"
#include "player/views/InventoryFilter.hpp"
#include "player/windows/PickupSmall.hpp"
#include "player/windows/ShowInventory.hpp"
#include "production/tasks/CharsTaskController.hpp"
#include "ui/hud/Odin.hpp"
#include "ui/hud/ThrowButton.hpp"
#include "ui/windows/GameOverWndController.hpp"
#include "ui/windows/LevelUpWindowController.hpp"
#include "ui/windows/SpecialWindowController.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

using engine::GameObject;

// Paths every inventory-type window's code looks up below the window.
const std::vector<std::string> kEveryWindow = {
    "Inventory/Scroll View/Viewport/Content", "Inventory/Inventory title", "Inventory/Eat", "ItemInfo/ItemDesc",
    "BackgroundImage", "Status/Money Back/Money Value", "Status/Gold Back/Gold Value", "Slot Mover",
    "Status/Stat 1/Text", "Status/Stat 1/Arrow", "Status/Stat 2/Text", "Status/Stat 2/Arrow",
    "Status/Stat 3/Text", "Status/Stat 3/Arrow", "Status/Stat 4/Text", "Status/Stat 4/Arrow"};

// One window's expectations: its object's name directly under Windows, the type its ShowInventory
// must carry, and extra paths. The paths are resolved with Below, so they may start at any depth
// inside the window.
struct WindowCase {
  const char* name;
  const char* windowType;
  std::vector<std::string> paths;  // besides kEveryWindow
};

// The task and full loot windows are of type "inventory" as well, so the type alone doesn't
// identify a window. An empty path list still means that all of kEveryWindow is checked.
const std::vector<WindowCase> kWindows = {
    {"InventoryWindow", "inventory", {"Filter switches"}},
    {"ShopWindow", "shop",
     {"Factory switches", "ShopSwitches", "ProdSelectContent", "SellButton", "SellButton/Icon", "SellButton/Label",
      "SellButton/Price", "MoneyBlockValue", "GoldBlockValue", "ShopSelector/ProdTitle"}},
    {"Production", "production",
     {"Factory switches", "ProductionSelect/ProdTitle", "ProductionSelect/AvailTitle", "RequiredItemsTitle",
      "CreateText", "RequireItemSlot1", "RequireItemSlot2", "RequireItemSlot3", "RequireItemSlot4"}},
    {"TaskCharWin", "inventory", {}},
    {"PickupFull", "inventory", {"FoundItemsTitle", "PickAllText"}},
};

// The first object at a path "A/B" anywhere below root (inactive ones too), pre-order.
GameObject* Below(GameObject& root, const std::string& path) {
  // The whole path is tried from this object first, then from each child in turn, so
  // "SellButton/Icon" matches wherever a SellButton with an Icon stands, but its parts must be
  // direct parent and child. With several matches the first in pre-order wins, so a duplicate name
  // higher up can hide the intended object.
  if (GameObject* hit = root.Find(path)) return hit;
  for (std::size_t i = 0; i < root.childCount(); ++i)
    if (GameObject* hit = Below(*root.GetChild(i), path)) return hit;
  return nullptr;
}

// A null object, an object without a Button and a button without calls all give 0. An expected 1
// therefore covers lookup, component and wiring in one check, and also rejects a call wired twice,
// which would run its operation twice per tap.
std::size_t Wired(GameObject* go) {
  auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
  return b ? b->onClick.wiredCallCount() : 0;
}

// Runs each test on one scene, named by the parameter, with a fresh engine. No frame is ticked
// anywhere in these tests: they look at the objects as the scene load leaves them, so a reference
// filled in only later by running code would count as missing.
class WindowsContentTest : public ::testing::TestWithParam<const char*> {
 protected:
  engine::Engine e;
  GameObject* windows = nullptr;
  void SetUp() override {
    // The types have to be registered before the scene is loaded, as the load makes the game's
    // components from them.
    RegisterGameTypes(e.types());
    e.scenes().LoadScene(GetParam());
    // Only root objects are looked at, so a Windows object nested under another one isn't
    // accepted.
    for (GameObject* root : e.scenes().activeScene()->GetRootGameObjects())
      if (root->name() == "Windows") windows = root;
    ASSERT_NE(windows, nullptr);
  }
  // Looks from the Windows object, not through the whole tree, and gives null for an unknown name,
  // which the renamed window's check relies on.
  GameObject* Window(const std::string& name) { return windows->Find(name); }
};

TEST_P(WindowsContentTest, EveryWindowHoldsThePathsItsCodeLooksUp) {
  for (const WindowCase& c : kWindows) {
    GameObject* w = Window(c.name);
    ASSERT_NE(w, nullptr) << c.name;
    // Windows are stored hidden; one saved as active would stand open as soon as the scene starts.
    EXPECT_FALSE(w->activeSelf()) << c.name;
    auto* inv = w->GetComponent<ShowInventory>();
    ASSERT_NE(inv, nullptr) << c.name;
    EXPECT_EQ(inv->windowType, c.windowType) << c.name;
    // A copy, since the window's own paths are added to it and the common list is shared by all
    // cases.
    std::vector<std::string> paths = kEveryWindow;
    paths.insert(paths.end(), c.paths.begin(), c.paths.end());
    for (const std::string& p : paths) EXPECT_NE(Below(*w, p), nullptr) << c.name << ": " << p;
    // Compares with the object found by path: a reference that is set but points into another
    // window would pass a mere null check.
    EXPECT_EQ(inv->slotMover.Get(), Below(*w, "Slot Mover")) << c.name;
    EXPECT_NE(inv->slotMover.Get()->GetComponent<SlotMover>(), nullptr) << c.name;
    EXPECT_NE(inv->weaponSelector.Get(), nullptr) << c.name;
    EXPECT_TRUE(e.resources().Exists(inv->PreviewCamera)) << c.name;
    // Equipment slots 1 to 12, and the consume, split and trash targets.
    std::vector<int> placements, targets;
    // Walks the whole window, itself included, with a stack instead of recursion. Children are
    // pushed before the object's Slot is tested, so the skip below leaves out only that object and
    // not what hangs under it.
    std::vector<GameObject*> stack{w};
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      for (std::size_t i = 0; i < go->childCount(); ++i) stack.push_back(go->GetChild(i));
      auto* slot = go->GetComponent<Slot>();
      if (!slot) continue;
      // The tag decides first: a tagged slot is an equipment place whatever its numbers say. An
      // untagged slot counts as a target only with a negative type; other untagged slots are
      // ignored.
      if (go->tag() == "ItemSlot") {
        placements.push_back(slot->itemPlacing);
        EXPECT_EQ(slot->slotType, slot->itemPlacing) << c.name << ": " << go->name();
        EXPECT_NE(slot->highlighter.Get(), nullptr) << c.name << ": " << go->name();
        EXPECT_EQ(go->childCount(), 0u) << c.name << ": " << go->name();  // its first child is its icon
      } else if (slot->slotType < 0) {
        targets.push_back(slot->slotType);
      }
    }
    // The stack visits siblings in reverse, so the numbers are sorted before they are compared.
    std::sort(placements.begin(), placements.end());
    std::sort(targets.begin(), targets.end());
    // Comparing the full list finds gaps, extras and doubles: a second slot 5 would make 13
    // entries and fail, though every number from 1 to 12 is present.
    EXPECT_EQ(placements, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})) << c.name;
    EXPECT_EQ(targets, (std::vector<int>{-3, -2, -1})) << c.name;
    // The eat, split and delete buttons and the close button are wired.
    for (const char* b : {"Inventory/Eat", "Inventory/Split", "Inventory/Delete", "Close"})
      EXPECT_EQ(Wired(Below(*w, b)), 1u) << c.name << ": " << b;
  }
}

TEST_P(WindowsContentTest, TabsPriceButtonTakeAllsAndTheTaskPanel) {
  GameObject* inventory = Window("InventoryWindow");
  GameObject* filters = Below(*inventory, "Filter switches");
  // The loop below would pass on an empty row of tabs; this makes sure that there is a choice to
  // check.
  ASSERT_GT(filters->childCount(), 1u);
  for (std::size_t i = 0; i < filters->childCount(); ++i) {
    EXPECT_NE(filters->GetChild(i)->GetComponent<InventoryFilter>(), nullptr);
    EXPECT_EQ(Wired(filters->GetChild(i)), 1u);
  }
  for (const char* window : {"ShopWindow", "Production"}) {
    GameObject* tabs = Below(*Window(window), "Factory switches");
    // Collected over the loop, as the position of the tab doesn't matter: at least one must have
    // filterColore 6, in the production window as well as in the shop.
    bool shopTab = false;
    for (std::size_t i = 0; i < tabs->childCount(); ++i) {
      auto* tab = tabs->GetChild(i)->GetComponent<InventoryFilter>();
      // Fatal, because the next line reads the component.
      ASSERT_NE(tab, nullptr) << window;
      shopTab |= tab->filterColore == 6;
      EXPECT_EQ(Wired(tabs->GetChild(i)), 1u) << window;
    }
    EXPECT_TRUE(shopTab) << window;
  }
  GameObject* shopTabs = Below(*Window("ShopWindow"), "ShopSwitches");
  ASSERT_GT(shopTabs->childCount(), 1u);
  for (std::size_t i = 0; i < shopTabs->childCount(); ++i) {
    EXPECT_NE(shopTabs->GetChild(i)->GetComponent<InventoryFilter>(), nullptr);
    EXPECT_GT(shopTabs->GetChild(i)->childCount(), 0u);  // its icon
    EXPECT_EQ(Wired(shopTabs->GetChild(i)), 1u);
  }
  EXPECT_EQ(Wired(Below(*Window("ShopWindow"), "SellButton")), 1u);
  EXPECT_EQ(Wired(Below(*Window("PickupFull"), "PickAll")), 1u);
  auto* full = Window("PickupFull")->GetComponent<ShowInventory>();
  // The full loot window puts its cells under this object, so the reference has to be set in the
  // scene.
  ASSERT_NE(full->itemsContent.Get(), nullptr);

  GameObject* small = Window("PickupSmall");
  ASSERT_NE(small, nullptr);
  auto* popup = small->GetComponent<PickupSmall>();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->itemsContent.Get(), nullptr);
  EXPECT_EQ(popup->itemsContent.Get()->parent(), small);  // its direct child
  EXPECT_NE(popup->windowBack.Get(), nullptr);
  // Goes through the popup's own reference, so a pickButton that is unset fails here along with
  // one that isn't wired.
  EXPECT_EQ(Wired(popup->pickButton.Get()), 1u);
  EXPECT_EQ(Wired(small->Find("Close")), 1u);

  auto* tasks = Window("TaskCharWin")->GetComponent<ShowInventory>();
  // Made from the value stored in the window, so this covers both the stored name and the template
  // behind it. The parts below are looked up from the copy's root with Find, not with Below.
  GameObject* panel = e.resources().Instantiate(tasks->charTasksPrefab);
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->GetComponent<CharsTaskController>(), nullptr);
  EXPECT_NE(panel->Find("DropPlace"), nullptr);
  EXPECT_NE(panel->Find("RewardsSection"), nullptr);
}

TEST_P(WindowsContentTest, TheRouterAndTheHudPointAtTheirWindows) {
  auto* router = windows->GetComponent<WindowProcessor>();
  ASSERT_NE(router, nullptr);
  // Each reference is compared with the object of that name in the same scene, so two windows
  // swapped in the router fail although neither reference is null.
  EXPECT_EQ(router->inventoryWindow.Get(), Window("InventoryWindow"));
  EXPECT_EQ(router->shopWindow.Get(), Window("ShopWindow"));
  EXPECT_EQ(router->productionWindow.Get(), Window("Production"));
  EXPECT_EQ(router->charTasksWindow.Get(), Window("TaskCharWin"));
  EXPECT_EQ(router->pickupFullWindow.Get(), Window("PickupFull"));
  EXPECT_EQ(router->pickupSmallWindow.Get(), Window("PickupSmall"));
  EXPECT_EQ(Window("ProductionWindow"), nullptr);  // renamed
  // The effect is made from the router's own setting. Its two sprite names are only checked for
  // being set, not for leading to a picture.
  GameObject* effect = e.resources().Instantiate(router->consumeAnimTemplate);
  ASSERT_NE(effect, nullptr);
  auto* anim = effect->GetComponent<ConsumeAnimUpdate>();
  ASSERT_NE(anim, nullptr);
  EXPECT_NE(anim->damage.Get(), nullptr);
  EXPECT_FALSE(anim->foodSprite.empty());
  EXPECT_FALSE(anim->healthSprite.empty());

  // The HUD stands outside the Windows object, so it is looked up from the engine.
  GameObject* gui = e.Find("GUI Layer");
  ASSERT_NE(gui, nullptr);
  EXPECT_NE(gui->GetComponent<Odin>(), nullptr);
  GameObject* bag = gui->Find("Bag Button");
  ASSERT_NE(bag, nullptr);
  EXPECT_NE(bag->GetComponent<ThrowButton>(), nullptr);
  EXPECT_EQ(Wired(bag), 1u);
  EXPECT_EQ(Wired(gui->Find("Shop Button")), 1u);
}

// The special offer window: every child its controller draws, and its two buttons bound to it.
TEST_P(WindowsContentTest, TheSpecialOfferWindowHasItsChildrenAndButtons) {
  GameObject* w = Window("SpecialWindow");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(windows->GetComponent<WindowProcessor>()->specialWindow.Get(), w);
  EXPECT_FALSE(w->activeSelf());
  auto* offer = w->GetComponent<SpecialWindowController>();
  ASSERT_NE(offer, nullptr);
  ASSERT_NE(Below(*w, "BackgroundImage"), nullptr);
  EXPECT_NE(Below(*w, "BackgroundImage")->GetComponent<engine::Image>(), nullptr);
  ASSERT_NE(Below(*w, "Popup"), nullptr);
  EXPECT_NE(Below(*w, "Popup")->GetComponent<engine::CanvasGroup>(), nullptr);
  for (const char* slot : {"Slot1Item", "Slot2Item", "Slot3Item"}) {
    ASSERT_NE(Below(*w, slot), nullptr) << slot;
    EXPECT_NE(Below(*w, slot)->GetComponent<engine::Image>(), nullptr) << slot;
  }
  // Each entry pairs a child's name with a text key. Only the child and its label are checked
  // here; whether the key has a text is not.
  for (const auto& [child, key] : offer->LoacalizationStrings) {
    ASSERT_NE(Below(*w, child), nullptr) << child;
    EXPECT_NE(Below(*w, child)->GetComponent<engine::TextMesh>(), nullptr) << child;
  }
  // Also guards the loop above, which would pass without checking anything if the table were
  // empty.
  EXPECT_EQ(offer->LoacalizationStrings.size(), 9u);  // "AcceptButtonText" and "SpecTitle1".."SpecTitle8"
  GameObject* accept = Below(*w, "AcceptButton");
  GameObject* close = Below(*w, "CloseButton");
  ASSERT_EQ(Wired(accept), 1u);
  ASSERT_EQ(Wired(close), 1u);
  // The window is stored hidden, so it is shown before its buttons are invoked.
  w->SetActive(true);
  // Invoking the button runs the wired call itself, which shows that it is bound to the right
  // operation; the count above only shows that some call is there.
  accept->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(offer->isActive);  // closing
  close->GetComponent<engine::Button>()->onClick.Invoke();
  // No frame runs after the close button's call, so it has to hide the window at once.
  EXPECT_FALSE(w->activeSelf());
}

// The icon templates: the lift and drop states, and the badges the shop list uses.
TEST_P(WindowsContentTest, IconTemplatesCarryTheirAnimatorAndBadges) {
  for (const char* path : {"UI/Items/ItemIcon", "UI/Items/ItemPickupIcon", "UI/Items/MoneyIcon"}) {
    GameObject* icon = e.resources().Instantiate(path);
    ASSERT_NE(icon, nullptr) << path;
    EXPECT_EQ(icon->tag(), "Item Object") << path;
    auto* animator = icon->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << path;
    ASSERT_NE(animator->controller(), nullptr) << path;
    // Both states must be on the first layer. A controller without layers makes at() throw, which
    // fails the test.
    const auto& layer = animator->controller()->layers.at(0);
    EXPECT_GE(layer.FindState("ItemPickup"), 0) << path;
    EXPECT_GE(layer.FindState("ItemBounce"), 0) << path;
    // The handler has to refer to the animator of its own copy; pointing at another one, the lift
    // and drop would play on the wrong icon.
    EXPECT_EQ(icon->GetComponent<DragHandler>()->animator.Get(), animator) << path;
  }
  // The badges are required of this template only; the pickup and money icons aren't checked for
  // them.
  GameObject* icon = e.resources().Instantiate("UI/Items/ItemIcon");
  auto* handler = icon->GetComponent<DragHandler>();
  EXPECT_NE(handler->levelBlock.Get(), nullptr);
  EXPECT_NE(handler->levelValue.Get(), nullptr);
  EXPECT_NE(handler->premiumItemCorner.Get(), nullptr);
}

// The level-up and game-over windows: every child their controllers look up, the states their
// animators play, the buttons bound to their operations, the digit pictures.
TEST_P(WindowsContentTest, TheLevelUpAndGameOverWindowsHoldWhatTheirControllersUse) {
  auto* router = windows->GetComponent<WindowProcessor>();
  ASSERT_NE(router, nullptr);
  // False for a missing object, animator or controller as well as for a missing state, so the
  // result of Below can be passed in unchecked. Only layer 0 is searched.
  auto hasStates = [](GameObject* go, std::vector<const char*> states) {
    auto* animator = go ? go->GetComponent<engine::Animator>() : nullptr;
    if (!animator || !animator->controller()) return false;
    for (const char* s : states)
      if (animator->controller()->layers.at(0).FindState(s) < 0) return false;
    return true;
  };
  // Takes null too, giving false, so a missing child and a child without a text both fail the
  // expectation.
  auto label = [](GameObject* go) { return go && go->GetComponent<engine::TextMesh>(); };

  GameObject* levelUp = Window("LevelUpWindow");
  ASSERT_NE(levelUp, nullptr);
  EXPECT_EQ(router->levelUpWindow.Get(), levelUp);
  EXPECT_FALSE(levelUp->activeSelf());
  EXPECT_NE(levelUp->GetComponent<LevelUpWindowController>(), nullptr);
  EXPECT_NE(Below(*levelUp, "BackgroundImage"), nullptr);
  ASSERT_NE(Below(*levelUp, "Popup"), nullptr);
  EXPECT_NE(Below(*levelUp, "Popup")->GetComponent<engine::CanvasGroup>(), nullptr);
  // The stat's name is the prefix of all its parts: "Attack" stands for AttackArrow, AttackGlow,
  // AttackButtonText and AttackButton. Renaming one part in the scene breaks the pattern.
  for (const char* stat : {"Attack", "Speed", "Health", "Accuracy"}) {
    const std::string s = stat;
    EXPECT_NE(Below(*levelUp, s + "Arrow"), nullptr) << stat;
    EXPECT_TRUE(hasStates(Below(*levelUp, s + "Glow"), {"FadeIn", "FadeOut"})) << stat;
    EXPECT_TRUE(label(Below(*levelUp, s + "ButtonText"))) << stat;
    EXPECT_EQ(Wired(Below(*levelUp, s + "Button")), 1u) << stat;
  }
  EXPECT_TRUE(hasStates(Below(*levelUp, "OkButton"), {"ButtonTap"}));
  EXPECT_EQ(Wired(Below(*levelUp, "OkButton")), 1u);
  EXPECT_TRUE(label(Below(*levelUp, "LevelupTitle")));
  EXPECT_TRUE(label(Below(*levelUp, "OkButtonText")));

  // The name is spelled with a small g, unlike the other windows, and has to match the scene
  // exactly.
  GameObject* gameOver = Window("gameoverWindow");
  ASSERT_NE(gameOver, nullptr);
  EXPECT_EQ(router->gameoverWindow.Get(), gameOver);
  EXPECT_NE(gameOver->GetComponent<GameOverWndController>(), nullptr);
  for (const char* name : {"BackgroundImage", "OfferBlock"}) EXPECT_NE(Below(*gameOver, name), nullptr) << name;
  for (const char* b : {"Button1", "Button2"}) {
    EXPECT_TRUE(hasStates(Below(*gameOver, b), {"ButtonTap"})) << b;
    EXPECT_EQ(Wired(Below(*gameOver, b)), 1u) << b;
  }
  // Two digit pictures per unit, Weeks1 and Weeks2 through Minutes1 and Minutes2, eight in all.
  // The existence check comes first, so a missing digit fails without being dereferenced.
  for (const char* unit : {"Weeks", "Days", "Hours", "Minutes"})
    for (const char* n : {"1", "2"}) {
      GameObject* digit = Below(*gameOver, std::string(unit) + n);
      EXPECT_TRUE(digit && digit->GetComponent<engine::Image>()) << unit << n;
    }
  for (const char* t : {"GameoverTitle", "SaveAmmoText", "RestartText", "WeeksText", "DaysText", "HoursText", "MinutesText"})
    EXPECT_TRUE(label(Below(*gameOver, t))) << t;
  // The pictures' resource names are the bare digits, "0" to "9"; std::string(1, d) makes the
  // one-character name.
  for (char d = '0'; d <= '9'; ++d) EXPECT_TRUE(e.resources().Exists(std::string(1, d))) << d;
}

// Every test above runs once per scene, so the two scenes must agree: a window, path or button
// changed in Base has to be changed in Location1 too.
INSTANTIATE_TEST_SUITE_P(GameScenes, WindowsContentTest, ::testing::Values("Base", "Location1"));

}  // namespace
