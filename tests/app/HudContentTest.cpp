// The HUD of each bundled game scene, the templates of the popup, the raid results window, the
// toast and the map pin, and the popup queue on "Globals": every name the HUD, the queue and the
// popup look up is there, their fields are set, the buttons call what they should, only buttons
// catch touches, and the pictures the static data names exist.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameTypes.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/canvas/Animation.hpp"
#include "engine/canvas/Button.hpp"
#include "engine/canvas/Canvas.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/canvas/GridLayoutGroup.hpp"
#include "foundation/global/Global.hpp"
#include "foundation/global/Settings.hpp"
#include "foundation/ui/InfoItem.hpp"
#include "foundation/ui/SimpleObjectMove.hpp"
#include "player/cells/Slot.hpp"
#include "tests/support/app/BootedGame.hpp"
#include "ui/hud/BalanceUpdateListener.hpp"
#include "ui/hud/Odin.hpp"
#include "ui/hud/PlayerStatusGUI.hpp"
#include "ui/popups/PopupButtonRelay.hpp"
#include "ui/popups/PopupController.hpp"
#include "ui/popups/PopupsManager.hpp"
#include "ui/windows/RaidCompletedWnd.hpp"
#include "ui/windows/Window.hpp"

namespace {

using engine::GameObject;
using nlohmann::json;

// One name serves three uses: Instantiate takes it as a resource name, the popup test builds the
// file path "resources/" + name + ".json" from it, and the last test compares it with the queue's
// popupTemplate. Moving the template means changing it here and on "Globals" together.
const char* const kPopupTemplate = "UI/Popups/Popup";

// The path is relative to the content directory and needs its extension. A file that can't be
// opened gives the parser an empty input, so it throws and the calling test fails.
json ReadContent(const std::string& file) {
  std::ifstream in(std::string(VALDRA_CONTENT_DIR) + "/" + file);
  return json::parse(in);
}

// The object at "A/B/C" among a content file's roots (a template is its own root).
const json* ObjectAt(const json& roots, const std::string& path) {
  std::istringstream parts(path);
  std::string part;
  // The path is walked one part at a time: level is the array searched for the next name, found
  // the last match. For "GUI Layer/Bag Button" the first pass searches the roots, then level
  // becomes the children of "GUI Layer" and the second pass searches those.
  const json* level = &roots;
  const json* found = nullptr;
  while (std::getline(parts, part, '/')) {
    // Cleared for each part, so a missing child gives null and not the parent matched just before.
    found = nullptr;
    // The loop doesn't stop at a match: among siblings of one name the last one wins.
    for (const json& o : *level)
      if (o.value("name", "") == part) found = &o;
    if (!found) return nullptr;
    // Static because level keeps a pointer to it beyond this iteration. An object without children
    // thus offers an empty array, and any further path part ends in null.
    static const json kNone = json::array();
    level = found->contains("children") ? &(*found)["children"] : &kNone;
  }
  // An empty path has no parts, so the loop never runs and the result is null.
  return found;
}

// The wired calls of the object's component `type` field `field` as "ref component.operation(arg)".
std::vector<std::string> WiredCalls(const json& roots, const std::string& path, const std::string& type,
                                    const std::string& field) {
  // Stays empty when the path, the component or the field isn't found, so a comparison with an
  // expected call fails with a readable difference and doesn't crash.
  std::vector<std::string> out;
  const json* o = ObjectAt(roots, path);
  if (!o) return out;
  for (const json& c : (*o)["components"]) {
    // Several components of the same type all add their calls, in file order. Each component entry
    // must have a "type", as indexing a const json has no fallback for an absent key.
    if (c["type"] != type || !c.contains(field)) continue;
    for (const json& w : c[field]) {
      std::string s = w["ref"].get<std::string>() + " " + w["component"].get<std::string>() + "." +
                      w["operation"].get<std::string>() + "(";
      // The argument is written as JSON: the number 31 gives "GUI Layer
      // Odin.useInventoryItem(31)", while a string would keep its quotes. A call without an
      // argument ends in "()".
      if (w.contains("argument")) s += w["argument"].dump();
      out.push_back(s + ")");
    }
  }
  return out;
}

// Joins two failures in one null: an empty handle and an object without the component. Callers can
// therefore check a field's target and its kind with a single expectation.
template <class T>
T* Get(const engine::Handle<GameObject>& h) {
  return h.Get() ? h.Get()->GetComponent<T>() : nullptr;
}

// The root counts as below itself, and a null object is below nothing.
bool Below(const GameObject* go, const GameObject* root) {
  for (; go; go = go->parent())
    if (go == root) return true;
  return false;
}

// Every object of the tree, inactive ones too, pre-order.
std::vector<GameObject*> Tree(GameObject* root) {
  // The list is also the queue: the index moves along it while children are appended behind, so a
  // parent comes before its children and shallow objects before deeper ones. Elements are read by
  // index each time because appending may reallocate the vector.
  std::vector<GameObject*> all{root};
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t c = 0; c < all[i]->childCount(); ++c) all.push_back(all[i]->GetChild(c));
  return all;
}

// Takes the first match in the order of Tree, so the shallowest object of that name wins, and the
// root itself may match. Inactive objects are found too.
GameObject* Descendant(GameObject* root, const std::string& name) {
  for (GameObject* go : Tree(root))
    if (go->name() == name) return go;
  return nullptr;
}

// Whether any state reached through a transition on the bool `parameter` plays a clip that ends
// in the event `function`(`argument`).
bool ParameterLeadsToEvent(const engine::AnimatorController& c, const std::string& parameter,
                           const std::string& function, const std::string& argument) {
  const int p = c.FindParameter(parameter);
  for (const auto& state : c.layers.at(0).states)
    for (const auto& t : state.transitions)
      for (const auto& cond : t.conditions) {
        // Only conditions that wait for the parameter to become true count; a transition taken
        // when it turns false is passed over.
        if (cond.parameter != p || cond.mode != engine::AnimatorConditionMode::If) continue;
        // Looks at the clip of the state the transition leads to, not of the one it leaves. Only
        // layer 0 is searched, and the at() calls throw on an index out of range.
        const auto& clip = c.clips.at(c.layers[0].states.at(t.target).clip);
        // The times are compared exactly, so the event must sit on the clip's very end. One placed
        // slightly earlier doesn't count, even with the right function and argument.
        for (const auto& ev : clip.events)
          if (ev.function == function && ev.argument && *ev.argument == argument && ev.time == clip.length) return true;
      }
  return false;
}

// The clip of the named state's event of that name, null when it has none.
const engine::AnimationEventDef* StateEvent(const engine::AnimatorController& c, const std::string& state,
                                            const std::string& function) {
  // A negative index means that the layer has no state of that name. It must be ruled out before
  // it is used to index the states below.
  const int s = c.layers.at(0).FindState(state);
  if (s < 0) return nullptr;
  // The returned pointer goes into the controller's own clip data, so it must not outlive the
  // controller. With several events of that name the first is returned.
  for (const auto& ev : c.clips.at(c.layers[0].states[s].clip).events)
    if (ev.function == function) return &ev;
  return nullptr;
}

// Each test runs once per scene name, with an engine of its own. The scene is held twice: live, as
// loaded objects, and as raw JSON, because the live button is asked only for the number of its
// wired calls while the file tells which calls they are.
class HudContentTest : public ::testing::TestWithParam<const char*> {
 protected:
  engine::Engine e;
  GameObject* gui = nullptr;
  GameObject* windows = nullptr;
  Odin* odin = nullptr;
  json scene;
  void SetUp() override {
    // Comes before the scene loads, so that the loader knows the game's component types, Odin
    // among them.
    RegisterGameTypes(e.types());
    e.scenes().LoadScene(GetParam());
    // Both objects are looked for among the scene's roots only; nested under another object they
    // would stay null and stop the test below.
    for (GameObject* root : e.scenes().activeScene()->GetRootGameObjects()) {
      if (root->name() == "GUI Layer") gui = root;
      if (root->name() == "Windows") windows = root;
    }
    // A fatal failure in SetUp keeps the test body from running, so the tests may use gui, windows
    // and odin without checking them again.
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(windows, nullptr);
    odin = gui->GetComponent<Odin>();
    ASSERT_NE(odin, nullptr);
    scene = ReadContent(std::string("scenes/") + GetParam() + ".json")["objects"];
  }
};

// The raid results window (under "GUI Layer") may stand over a popup (under "Windows").
TEST_P(HudContentTest, TheHudCanvasDrawsOverTheWindows) {
  ASSERT_NE(gui->GetComponent<engine::Canvas>(), nullptr);
  ASSERT_NE(windows->GetComponent<engine::Canvas>(), nullptr);
  EXPECT_GT(gui->GetComponent<engine::Canvas>()->sortingOrder, windows->GetComponent<engine::Canvas>()->sortingOrder);
}

TEST_P(HudContentTest, OdinsFieldsPointAtHudObjectsOfTheRightKind) {
  // Holds pointers to the handles with their field names, so that a failure in the loop says which
  // field is empty. A new object field of Odin needs an entry here and, by its kind, in one of the
  // two lists below.
  const std::pair<const char*, const engine::Handle<GameObject>*> refs[] = {
      {"LocationName", &odin->LocationName}, {"LocationIcon", &odin->LocationIcon}, {"taskBlock", &odin->taskBlock},
      {"taskText", &odin->taskText}, {"taskCheckImage", &odin->taskCheckImage}, {"taskIcon", &odin->taskIcon},
      {"taskAvatar", &odin->taskAvatar}, {"taskButton", &odin->taskButton}, {"taskCounter", &odin->taskCounter},
      {"infoBlock", &odin->infoBlock}, {"weaponDurabilityFill", &odin->weaponDurabilityFill},
      {"enemyBlock", &odin->enemyBlock}, {"enemyTitle", &odin->enemyTitle}, {"enemyBar", &odin->enemyBar},
      {"enemyFace", &odin->enemyFace}, {"foodButton", &odin->foodButton}, {"healButton", &odin->healButton},
      {"ammoBlock", &odin->ammoBlock}, {"clipValue", &odin->clipValue}, {"ammoValue", &odin->ammoValue},
      {"researchButton", &odin->researchButton}, {"fingerObj", &odin->fingerObj}};
  // The loop stops at the first empty field, which lets the checks after it call Get() and use the
  // result directly.
  for (const auto& [name, h] : refs) {
    ASSERT_NE(h->Get(), nullptr) << name;
    EXPECT_TRUE(Below(h->Get(), gui)) << name;
  }
  for (const auto* label : {&odin->LocationName, &odin->taskText, &odin->taskCounter, &odin->enemyTitle,
                            &odin->clipValue, &odin->ammoValue})
    EXPECT_NE(Get<engine::TextMesh>(*label), nullptr) << label->Get()->name();
  for (const auto* picture : {&odin->LocationIcon, &odin->taskBlock, &odin->taskCheckImage, &odin->taskIcon,
                              &odin->taskAvatar, &odin->weaponDurabilityFill, &odin->enemyBar, &odin->enemyFace,
                              &odin->foodButton, &odin->healButton, &odin->researchButton})
    EXPECT_NE(Get<engine::Image>(*picture), nullptr) << picture->Get()->name();
  // The block must start with the picture of an ordinary task, the same one the field names; the
  // food and heal buttons are held to their empty pictures in the same way below.
  EXPECT_EQ(Get<engine::Image>(odin->taskBlock)->sprite, odin->taskOrd);
  EXPECT_FALSE(odin->taskCheckImage.Get()->activeSelf());
  EXPECT_FALSE(odin->enemyBlock.Get()->activeSelf());
  // The bar sits exactly two levels under the enemy block, with one object between them. Adding or
  // removing a level in the scene breaks this.
  EXPECT_EQ(odin->enemyBar.Get()->parent()->parent(), odin->enemyBlock.Get());
  EXPECT_EQ(odin->weaponDurabilityFill.Get(), gui->Find("Attack Button/DurabilityFill"));  // the attack button's fill
  for (const std::string* sprite : {&odin->emptyFood, &odin->emptyHeal, &odin->taskOrd, &odin->taskDone})
    EXPECT_TRUE(e.resources().Exists(*sprite)) << "'" << *sprite << "'";
  EXPECT_EQ(Get<engine::Image>(odin->foodButton)->sprite, odin->emptyFood);
  EXPECT_EQ(Get<engine::Image>(odin->healButton)->sprite, odin->emptyHeal);

  // The objects found by name at the game-started step, and the pins' parent.
  for (const char* name : {"Minimap", "Minimap Frame", "Player Arrow", "Enemy Dots"}) {
    // The search covers the whole engine and not just the HUD, so the second check is needed: an
    // object of the same name elsewhere would be found but is not below gui.
    GameObject* go = e.Find(name);
    ASSERT_NE(go, nullptr) << name;
    EXPECT_TRUE(Below(go, gui)) << name;
  }
  // The research button is the control the tutorial finger points at; both hang from the canvas
  // itself, so the finger glides to the button's own local position.
  EXPECT_EQ(e.Find("UpgradeButton"), odin->researchButton.Get());
  GameObject* finger = odin->fingerObj.Get();
  EXPECT_FALSE(finger->activeSelf());
  EXPECT_EQ(finger->parent(), gui);
  EXPECT_EQ(odin->researchButton.Get()->parent(), gui);
  EXPECT_NE(finger->GetComponent<SimpleObjectMove>(), nullptr);
  auto* animator = finger->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->controller(), nullptr);
  EXPECT_GE(animator->controller()->layers.at(0).FindState("ButtonTapVer2"), 0);
}

TEST_P(HudContentTest, TheTaskBlockStartsOffScreenAtItsHiddenPlace) {
  ASSERT_NE(odin->taskBlock.Get(), nullptr);
  ASSERT_NE(odin->taskButton.Get(), nullptr);
  auto* rt = odin->taskBlock.Get()->GetComponent<engine::RectTransform>();
  ASSERT_NE(rt, nullptr);
  // Brings the transforms up to date with the rectangles' layout before the world position is
  // read.
  rt->SyncChain();
  const float guiScale = gui->transform().localScale().x;
  // The hidden place is -890 in canvas units, and the canvas's scale turns it into a world
  // position: at a scale of 0.5 the block would stand at x = -445.
  EXPECT_FLOAT_EQ(odin->taskBlock.Get()->transform().position().x, -890.0f * guiScale);
  EXPECT_TRUE(odin->taskButton.Get()->activeSelf());
}

TEST_P(HudContentTest, TheToastTemplateCarriesItsInfoItem) {
  ASSERT_TRUE(e.resources().Exists(odin->infoPrefab)) << "'" << odin->infoPrefab << "'";
  // Made under the real infoBlock, the parent the HUD offers, so the template is tried in its
  // place and not alone.
  GameObject* toast = e.resources().Instantiate(odin->infoPrefab, odin->infoBlock.Get());
  ASSERT_NE(toast, nullptr);
  auto* item = toast->GetComponent<InfoItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_NE(Get<engine::Image>(item->infoImage), nullptr);
  EXPECT_NE(Get<engine::TextMesh>(item->infoText), nullptr);
  // The text must belong to this copy; a reference to an object outside the toast would pass the
  // kind check above but fail here.
  EXPECT_TRUE(Below(item->infoText.Get(), toast));
  EXPECT_GT(item->lifeTime, 0.0f);
}

TEST_P(HudContentTest, EachButtonCallsItsOperation) {
  // Pairs the button's name under the HUD with the exact text WiredCalls should build: the path of
  // the target object, its component, the operation and the argument. Renaming any of these in the
  // scene needs the same change here.
  const std::pair<const char*, const char*> cases[] = {
      {"Task Button", "GUI Layer Odin.showTask()"},
      {"Food Button", "GUI Layer Odin.useInventoryItem(31)"},
      {"Heal Button", "GUI Layer Odin.useInventoryItem(32)"},
      {"UpgradeButton", "GUI Layer Odin.showResearchWindow()"},
      {"Production Button", "GUI Layer Odin.showProductionWindow()"},
      {"Daily Button", "GUI Layer Odin.showDailyWindow()"},
      {"GameOver Button", "GUI Layer Odin.showGameOverWindow()"},
      {"Shop Button", "GUI Layer Odin.showShoppingWindow()"},
      {"Bag Button", "GUI Layer/Bag Button ThrowButton.Throw()"},
      {"Attack Button", "GUI Layer/Attack Button AttackButton.Attack()"},
      {"Swap Button", "GUI Layer/Swap Button ButtonUniversalScript.SwapWeapons()"},
  };
  for (const auto& [name, wired] : cases) {
    GameObject* go = gui->Find(name);
    ASSERT_NE(go, nullptr) << name;
    ASSERT_NE(go->GetComponent<engine::Button>(), nullptr) << name;
    // The live button must hold exactly one call, and the file must name the expected one. The
    // first check shows that the wiring survived loading, the second where it leads.
    EXPECT_EQ(go->GetComponent<engine::Button>()->onClick.wiredCallCount(), 1u) << name;
    EXPECT_EQ(WiredCalls(scene, std::string("GUI Layer/") + name, "Button", "onClick"), std::vector<std::string>{wired})
        << name;
  }
}

// The canvas draws over the windows: anything of it that caught touches would take them from a
// window's controls beneath.
TEST_P(HudContentTest, OnlyTheHudsButtonsCatchTouches) {
  for (GameObject* go : Tree(gui)) {
    auto* graphic = go->GetComponent<engine::Graphic>();
    // The Button must be on the same object as the graphic. A label or icon placed under a button
    // therefore has to have raycastTarget off, or it fails here.
    if (graphic && graphic->raycastTarget) {
      EXPECT_NE(go->GetComponent<engine::Button>(), nullptr) << go->name();
    }
  }
}

// Nor may a HUD button lie over a window's control, a drop slot, an item grid or the popup's
// button (made under "Windows" when a popup shows).
TEST_P(HudContentTest, NoHudButtonLiesOverAWindowsControl) {
  // The popup is not part of the scene, so one is made under the windows before their tree is
  // collected; its button is then checked along with the other controls.
  GameObject* popup = e.resources().Instantiate(kPopupTemplate, windows);
  ASSERT_NE(popup, nullptr);
  std::vector<GameObject*> controls;
  for (GameObject* go : Tree(windows))
    if (go->GetComponent<engine::Button>() || go->GetComponent<Slot>() || go->GetComponent<engine::GridLayoutGroup>())
      controls.push_back(go);
  // Guards against an empty pass: with few or no controls found, the comparisons below would prove
  // nothing.
  ASSERT_GT(controls.size(), 10u);
  // Strict comparisons let rectangles share an edge. With a from 0 to 10 and b from 10 to 15, the
  // test 10 < 10 is false, so they don't overlap.
  auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  for (GameObject* hud : Tree(gui)) {
    if (!hud->GetComponent<engine::Button>()) continue;
    // World rectangles are needed because the two sides hang from different canvases, where local
    // coordinates can't be compared. Inactive buttons and windows are measured as well, so a
    // control counts even while its window is closed.
    const engine::Rect mine = hud->GetComponent<engine::RectTransform>()->GetWorldRect();
    for (GameObject* control : controls)
      EXPECT_FALSE(overlap(mine, control->GetComponent<engine::RectTransform>()->GetWorldRect()))
          << hud->name() << " over " << control->parent()->name() << "/" << control->name();
  }
}

TEST_P(HudContentTest, TheProfileDrawsTheVitalsWithinTheirFormulasRanges) {
  GameObject* profile = gui->Find("Profile");
  ASSERT_NE(profile, nullptr);
  auto* status = profile->GetComponent<PlayerStatusGUI>();
  ASSERT_NE(status, nullptr);
  for (const auto* label : {&status->expText, &status->levelText, &status->foodValue, &status->healthValue})
    ASSERT_NE(Get<engine::TextMesh>(*label), nullptr);
  ASSERT_NE(status->radIcon.Get(), nullptr);
  ASSERT_NE(status->oxyBarMask.Get(), nullptr);
  EXPECT_EQ(status->oxyBar.Get()->parent(), status->oxyBarMask.Get());

  // Each bar slides in its parent's rectangle: empty just left of it, full covering it.
  struct Bar {
    const char* name;
    const engine::Handle<GameObject>* bar;
    // Local x at an empty and at a full value, and the fixed local y. These numbers must match the
    // range the status code moves the bar through, so scene and code have to change together.
    float empty, full, y;
  };
  const Bar bars[] = {{"health", &status->healthBar, -436.0f, 6.0f, 30.6f},
                      {"food", &status->foodBar, -436.0f, 6.0f, -29.7f},
                      {"oxygen", &status->oxyBar, -298.0f, -2.0f, 0.0f}};
  for (const Bar& b : bars) {
    GameObject* bar = b.bar->Get();
    ASSERT_NE(bar, nullptr) << b.name;
    ASSERT_NE(bar->GetComponent<engine::Image>(), nullptr) << b.name;
    auto* rt = bar->GetComponent<engine::RectTransform>();
    rt->SyncChain();
    const engine::Rect own = rt->rect();
    const engine::Rect window = bar->parent()->GetComponent<engine::RectTransform>()->rect();
    // The bar is as wide as its travel: health goes from -436 to 6, so it must be 442 wide.
    // Narrower, it would still show at empty or leave a gap when full.
    EXPECT_FLOAT_EQ(own.width, b.full - b.empty) << b.name;
    EXPECT_FLOAT_EQ(bar->transform().localPosition().x, b.full) << b.name;  // drawn full until the first redraw
    EXPECT_NEAR(bar->transform().localPosition().y, b.y, 1e-4) << b.name;
    // At full, both edges of the bar meet the edges of the parent's window; at empty, its right
    // edge meets the window's left one. For health with a centred pivot, own runs from -221 to
    // 221: full covers -215 to 227, and empty ends at -436 + 221 = -215.
    EXPECT_NEAR(window.min().x, b.full + own.min().x, 1e-3) << b.name;
    EXPECT_NEAR(window.max().x, b.full + own.max().x, 1e-3) << b.name;
    EXPECT_NEAR(window.min().x, b.empty + own.max().x, 1e-3) << b.name;
  }
  GameObject* cells = status->enCellParent.Get();
  ASSERT_NE(cells, nullptr);
  // The energy display is a row of 13 segments, each needing its own picture. A changed number of
  // cells in the scene fails here.
  ASSERT_EQ(cells->childCount(), 13u);
  for (std::size_t i = 0; i < cells->childCount(); ++i)
    EXPECT_NE(cells->GetChild(i)->GetComponent<engine::Image>(), nullptr) << i;
  EXPECT_TRUE(e.resources().Exists("energy-seg-full"));
  EXPECT_TRUE(e.resources().Exists("energy-seg-def"));

  // The argument includes inactive objects, so a second listener hidden somewhere in the HUD would
  // also break the expected count of one.
  auto balances = gui->GetComponentsInChildren<BalanceUpdateListener>(true);
  ASSERT_EQ(balances.size(), 1u);
  BalanceUpdateListener* balance = balances[0];
  ASSERT_NE(balance->moneyBlock.Get(), nullptr);
  ASSERT_NE(balance->goldBlock.Get(), nullptr);
  ASSERT_NE(Get<engine::TextMesh>(balance->moneyValue), nullptr);
  ASSERT_NE(Get<engine::TextMesh>(balance->goldValue), nullptr);
  EXPECT_TRUE(Below(balance->moneyValue.Get(), balance->moneyBlock.Get()));
  EXPECT_TRUE(Below(balance->goldValue.Get(), balance->goldBlock.Get()));
}

// The same names must form the set of scene_name values in the Locations table, which a test below
// compares in full. A new game scene has to be added in both places.
INSTANTIATE_TEST_SUITE_P(GameScenes, HudContentTest, ::testing::Values("Base", "Location1", "Street"));

// Gives the distinct values of the query's first column; nulls and empty strings are left out, so
// rows without a picture are not reported as missing ones. The database is opened once, on the
// first call, and shared by later queries; read-only, so no test can change it.
std::set<std::string> Names(const std::string& query) {
  static SQLite::Database db(std::string(VALDRA_DB_DIR) + "/dictionary.db", SQLite::OPEN_READONLY);
  std::set<std::string> out;
  SQLite::Statement q(db, query);
  while (q.executeStep())
    if (!q.getColumn(0).isNull() && !q.getColumn(0).getString().empty()) out.insert(q.getColumn(0).getString());
  return out;
}

// Pictures the HUD and the popup make from table rows: a missing one would keep the template's.
TEST(HudContent, ThePicturesTheStaticDataNamesExist) {
  engine::Engine e;
  // Joins a resource folder to the column that names pictures in it. Targets is split by type:
  // rows of types 31 to 34 take their icon from "Equipment/", the others from "targets/", so the
  // two lists of types must stay complementary.
  struct Case {
    const char* folder;
    const char* query;
  } cases[] = {
      {"targets/", "SELECT icon FROM EnemiesTypes"},
      {"targets/", "SELECT pic FROM Characters"},
      {"targets/", "SELECT target_icon FROM Targets WHERE target_type NOT IN (31, 32, 33, 34)"},
      {"targets/", "SELECT icon FROM Buildings"},
      {"characters/", "SELECT icon FROM Popups"},
      {"characters/", "SELECT icon FROM OnLevelZone"},
      {"location/", "SELECT location_icon FROM Locations"},
      {"Equipment/", "SELECT target_icon FROM Targets WHERE target_type IN (31, 32, 33, 34)"},
      {"Equipment/", "SELECT pic FROM Equipment"},
  };
  for (const Case& c : cases) {
    const std::set<std::string> names = Names(c.query);
    // An emptied table or column would otherwise pass without a single picture being looked up.
    EXPECT_FALSE(names.empty()) << c.query;
    for (const std::string& name : names) EXPECT_TRUE(e.resources().Exists(c.folder + name)) << c.folder << name;
  }
  EXPECT_TRUE(e.resources().Exists("targets/pin4"));  // objects tagged "Pinned"
  // Every level scene has its location row, so each HUD names its place.
  EXPECT_EQ(Names("SELECT scene_name FROM Locations"), (std::set<std::string>{"Base", "Location1", "Street"}));
}

TEST(HudContent, ThePinTemplateIsAPicture) {
  engine::Engine e;
  RegisterGameTypes(e.types());
  GameObject* pin = e.resources().Instantiate("PinObject");
  ASSERT_NE(pin, nullptr);
  EXPECT_NE(pin->GetComponent<engine::Image>(), nullptr);
  EXPECT_NE(pin->GetComponent<engine::RectTransform>(), nullptr);
}

TEST(HudContent, ThePopupTemplateKeepsItsContract) {
  engine::Engine e;
  RegisterGameTypes(e.types());
  GameObject* popup = e.resources().Instantiate(kPopupTemplate);
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->GetComponent<PopupController>(), nullptr);
  auto* animator = popup->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  const engine::AnimatorController& c = *animator->controller();
  for (const char* bool_ : {"IsReady", "IsUsed"}) {
    // The index is checked before it is used on the parameter list, since a negative one means the
    // controller doesn't know the name.
    const int p = c.FindParameter(bool_);
    ASSERT_GE(p, 0) << bool_;
    EXPECT_EQ(c.parameters[p].type, engine::AnimatorParameterType::Bool) << bool_;
  }
  EXPECT_TRUE(ParameterLeadsToEvent(c, "IsUsed", "OnAnimationClose", "ended"));

  // Opening and closing as the popup drives them.
  popup->SetActive(true);  // a popup switches itself off when made; its opening switches it on
  // The state's name is remembered, not written out, so the states can be renamed freely as long
  // as setting the parameter leaves the first one.
  const std::string before = animator->currentStateName(0);
  animator->SetBool("IsReady", true);
  // Thirty steps of 1/60 make half a second, the time the transition gets. A longer delay in the
  // controller would leave the old state current and fail the next check.
  for (int i = 0; i < 30; ++i) e.Tick(1.0f / 60.0f);
  const std::string shown = animator->currentStateName(0);
  EXPECT_NE(shown, before);
  animator->SetBool("IsUsed", true);
  for (int i = 0; i < 30; ++i) e.Tick(1.0f / 60.0f);
  // After closing, the current state must be one whose clip carries the closing event; the check
  // above reads this from the controller's data, this one from a running animator.
  EXPECT_NE(StateEvent(c, animator->currentStateName(0), "OnAnimationClose"), nullptr) << animator->currentStateName(0);

  // The parent is given by name, and the two flags say whether a picture or a label is required.
  // "Task" has neither: it is only checked to exist under "Popup" and hold its icon and text.
  struct Child {
    const char* name;
    const char* parent;
    bool image, label;
  } children[] = {{"AvatarIcon", "Popup", true, false}, {"MainText", "Popup", false, true},
                  {"Task", "Popup", false, false},      {"TaskIcon", "Task", true, false},
                  {"TaskText", "Task", false, true},    {"Button", "Popup", true, false}};
  for (const Child& ch : children) {
    GameObject* go = Descendant(popup, ch.name);
    ASSERT_NE(go, nullptr) << ch.name;
    EXPECT_EQ(go->parent()->name(), ch.parent) << ch.name;
    if (ch.image) {
      EXPECT_NE(go->GetComponent<engine::Image>(), nullptr) << ch.name;
    }
    if (ch.label) {
      EXPECT_NE(go->GetComponent<engine::TextMesh>(), nullptr) << ch.name;
    }
  }
  auto* flight = Descendant(popup, "TaskIcon")->GetComponent<engine::Animation>();
  ASSERT_NE(flight, nullptr);
  // The component's default clip must be among its own clips; a name that leads nowhere gives null
  // here.
  EXPECT_NE(flight->FindClip(flight->clip), nullptr);

  // The button: its tap presses it; the end of "ButtonPress" reaches the popup through the
  // button's PopupButtonRelay (an animation event calls only its own object's components).
  GameObject* b = Descendant(popup, "Button");
  ASSERT_NE(b->GetComponent<engine::Button>(), nullptr);
  ASSERT_NE(b->GetComponent<PopupButtonRelay>(), nullptr);
  auto* press = b->GetComponent<engine::Animator>();
  ASSERT_NE(press, nullptr);
  const engine::AnimationEventDef* end = StateEvent(*press->controller(), "ButtonPress", "OnButtonAnimation");
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(*end->argument, "ended");
  // The state is looked up again to reach its clip's length: the event must lie at the end of the
  // clip, so that the press is played out before the popup hears of it.
  const int s = press->controller()->layers[0].FindState("ButtonPress");
  EXPECT_FLOAT_EQ(end->time, press->controller()->clips[press->controller()->layers[0].states[s].clip].length);
  // A template file holds a single object, while ObjectAt expects an array of roots. Wrapping it
  // in one makes "Popup" the first part of the path.
  const json tree = json::array({ReadContent(std::string("resources/") + kPopupTemplate + ".json")});
  EXPECT_EQ(WiredCalls(tree, "Popup/Button", "Button", "onClick"),
            std::vector<std::string>{"Popup PopupController.OnButtonPress()"});
}

// The raid results window opens at every RaidEnded and, until it gets its own closing, stays:
// nothing in it may catch a touch, or the game under it would stop.
// Only its prizes section catches touches: the game goes on around the window.
TEST(HudContent, TheRaidResultsWindowKeepsTheWindowContractAndOnlyItsPrizesCatchTouches) {
  engine::Engine e;
  RegisterGameTypes(e.types());
  GameObject* wnd = e.resources().Instantiate("RaidWindow/RaidCompletedWnd");
  ASSERT_NE(wnd, nullptr);
  EXPECT_NE(wnd->GetComponent<RaidCompletedWnd>(), nullptr);
  EXPECT_NE(wnd->GetComponent<engine::CanvasGroup>(), nullptr);
  GameObject* content = wnd->Find("Content");
  ASSERT_NE(content, nullptr);
  EXPECT_NE(content->GetComponent<engine::CanvasGroup>(), nullptr);
  EXPECT_NE(content->GetComponent<engine::RectTransform>(), nullptr);
  GameObject* backdrop = wnd->Find("Background");
  ASSERT_NE(backdrop, nullptr);
  ASSERT_NE(backdrop->GetComponent<engine::Image>(), nullptr);
  for (GameObject* go : Tree(wnd)) {
    auto* graphic = go->GetComponent<engine::Graphic>();
    if (graphic) {
      // Works in both directions: a graphic called "PrizesSection" must catch touches, and one of
      // any other name must not. Renaming that object needs the same change here.
      EXPECT_EQ(graphic->raycastTarget, go->name() == "PrizesSection") << go->name();
    }
  }
  GameObject* rate = e.resources().Instantiate("RateWindow/RateGameWnd");
  ASSERT_NE(rate, nullptr);
  EXPECT_NE(rate->GetComponent<Window>(), nullptr);
}

// The queue subscribes when it is made: on "Globals" it comes after the global object and the
// event hosts, and the global object names it.
TEST(HudContent, GlobalsCarriesThePopupQueueAfterTheEventHosts) {
  // Boots the game instead of loading a scene by hand, because the checks need the global object
  // that G::O refers to.
  app_test::BootedGame game;
  Global* global = G::O.Get();
  ASSERT_NE(global, nullptr);
  PopupsManager* queue = global->PopupsManager.Get();
  ASSERT_NE(queue, nullptr);
  GameObject* root = &global->gameObject();
  GameObject* events = root->Find("Events");
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(queue->gameObject().parent(), root);
  // A direct child of the same root as "Events" and later among the siblings: this position
  // carries the order described above, so moving the queue up in the scene breaks it.
  EXPECT_GT(queue->gameObject().GetSiblingIndex(), events->GetSiblingIndex());
  EXPECT_EQ(queue->popupTemplate, kPopupTemplate);
  EXPECT_TRUE(game.e.resources().Exists(queue->popupTemplate));
  ASSERT_NE(global->Settings.Get(), nullptr);
  const auto& offers = global->Settings.Get()->rateGameAfterPopups;
  // Only the presence of 28 is required; the list may hold other entries in any order.
  EXPECT_NE(std::find(offers.begin(), offers.end(), 28), offers.end());
}

}  // namespace
