// The level start: its order, the player's placement, the population from the manifest, the
// stored routes, the auras and the buildings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "combat/characters/CharacterManager.hpp"
#include "combat/loot/CollectableResourceHandler.hpp"
#include "combat/player/PlayerManager.hpp"
#include "engine/canvas/Animation.hpp"
#include "engine/core/Scene.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/TargetEvent.hpp"
#include "level/world/CheckForWallVisibility.hpp"
#include "level/world/ExitZone.hpp"
#include "tests/support/level/LevelStartData.hpp"
#include "tests/support/level/LevelStartWorld.hpp"

namespace {

using levelstart_test::json;
using levelstart_test::LevelStartWorld;
using levelstart_test::Manifest;
using levelstart_test::Obj;

// Puts the shared test rows ahead of the given SQL, so a test can append further INSERT statements
// after Manifest(...) and they run last. As the tests below use it, Manifest takes the scene, then
// items, zones, enemy routes, friendly routes and animals; "0" stands for none.
std::string Data(const std::string& manifest) { return std::string(levelstart_test::kTestRows) + manifest; }

// The default scene, or the default scene without its "ResourcePoints".
json SceneWithResourcePoints(bool withPoints) {
  json scene = levelstart_test::DefaultScene();
  // Erase-remove on the top-level objects only. The lambda looks up the key on a const json, which
  // cannot insert a missing one, so each top-level object of the default scene must carry a name.
  if (!withPoints) {
    auto& objects = scene["objects"];
    objects.erase(std::remove_if(objects.begin(), objects.end(), [](const json& o) { return o["name"] == "ResourcePoints"; }),
                  objects.end());
  }
  return scene;
}

// Goes by component and object name, adding each comparison as 0 or 1. Inactive objects are not
// filtered here, unlike in the patrol circle test below.
int Wolves(LevelStartWorld& w) {
  int wolves = 0;
  for (auto* m : w.world.engine.FindObjectsOfType<CharacterManager>()) wolves += m->gameObject().name() == "wolf";
  return wolves;
}

int CountNamed(LevelStartWorld& w, const std::string& tag, const std::string& name) {
  int n = 0;
  for (auto* go : w.Tagged(tag)) n += go->name() == name;
  return n;
}

// Load and Tick are called separately to look at the state in between: no enemy exists after Load,
// and all of them do after the first tick. Two raises of route 50 with two types each give 2 * 2 =
// 4.
TEST(GameManagerStart, ARouteRaisedWhilePopulatingSpawnsInsideTheStart) {
  LevelStartWorld w;
  w.Boot(Data(Manifest("Location1", "0", "0", "[50, 50]", "0", "0")));
  w.Load(levelstart_test::DefaultScene());
  EXPECT_TRUE(w.Tagged("Enemy").empty());
  // A step of zero seconds lets no time pass, so enemies found afterwards cannot come from a timer
  // that ran out later.
  w.world.engine.Tick(0.0f);  // the start sequence
  // Route 50 (delay 0, two types) raised twice: both spawns ran inside the start; none is lost.
  EXPECT_EQ(w.Tagged("Enemy").size(), 4u);
  // A hard assertion, because the lines below index the recorded events. The side a route event
  // does not concern stays 0.
  ASSERT_EQ(w.routes.size(), 2u);
  EXPECT_EQ(w.routes[0]->enemiesRouteID, 50);
  EXPECT_EQ(w.routes[0]->phase, RouteEvent::Phase::Began);
  EXPECT_EQ(w.routes[0]->friendlyRouteID, 0);
  // Without the HUD's scan on "GUI Layer" the pin refresh is skipped, said once per scene.
  int said = 0;
  // Adds one for each log entry holding the text, so a second report in the same scene would make
  // the sum 2.
  for (const auto& entry : w.log.entries()) said += entry.text.find("pins are not rescanned") != std::string::npos;
  EXPECT_EQ(said, 1);
}

TEST(GameManagerStart, StepsAfterABadRowStillRun) {
  LevelStartWorld w;
  // Zone 777 names no row: the aura step stops there; stored routes, buildings and the listeners
  // still come.
  w.Boot(Data(Manifest("Location1", "0", "[777]", "0", "0", "0")));
  // The manifest lists no enemy route, so the two enemies expected below can come only from this
  // stored route 50. It has to be set before Start, which reads it.
  w.Progress().SetVariable("enemys_routes_id", std::string("[50]"));
  GameManager& gm = w.Start();
  EXPECT_TRUE(w.log.Contains("No row with ID 777"));
  EXPECT_EQ(w.Tagged("Enemy").size(), 2u);
  // Died goes first: once Ready has set the flag, it could no longer show that Died leaves it
  // alone.
  auto died = std::make_shared<HeroEvent>();
  died->status = HeroEvent::Status::Died;
  G::O->EventsServer->Invoke(died);
  EXPECT_FALSE(gm.isGameStarted);  // only Ready starts the game
  auto ready = std::make_shared<HeroEvent>();
  ready->status = HeroEvent::Status::Ready;
  G::O->EventsServer->Invoke(ready);
  EXPECT_TRUE(gm.isGameStarted);
}

// Each stored id raises one event with the other side at 0, so "[50]" and "[50]" give (0, 50),
// then (50, 0). Duplicates are kept: "[52, 52]" raises twice. An empty string, "0" and text that
// is no list raise nothing.
TEST(GameManagerStart, StoredRoutesAreRaisedEnemiesFirst) {
  struct Case {
    const char* enemies;
    const char* friendly;
    std::vector<std::pair<int, int>> raised;  // (friendly, enemies)
  } cases[] = {
      {"[50]", "[50]", {{0, 50}, {50, 0}}},
      {"", "", {}},
      {"0", "not a list", {}},
      {"[52, 52]", "", {{0, 52}, {0, 52}}},
  };
  for (const Case& c : cases) {
    // A fresh world for each case, so recorded routes and stored variables do not leak into the
    // next one.
    LevelStartWorld w;
    w.Boot(Data(Manifest("Location1", "0", "0", "0", "0", "0")));
    w.Progress().SetVariable("enemys_routes_id", std::string(c.enemies));
    w.Progress().SetVariable("friendly_routes_id", std::string(c.friendly));
    w.Start();
    std::vector<std::pair<int, int>> raised;
    // The friendly id comes first, to match the order of the pairs in the case table.
    for (const auto& r : w.routes) raised.emplace_back(r->friendlyRouteID, r->enemiesRouteID);
    EXPECT_EQ(raised, c.raised) << c.enemies << " / " << c.friendly;
  }
}

// ---- Placement -----------------------------------------------------------------------------

json SceneWithPoints(json points) {
  // Removes the default spawn point by name, leaving the given points as the ones under test. They
  // are appended in the order given, and the placement tests rely on that order when several
  // points match.
  json scene = levelstart_test::DefaultScene();
  auto& objects = scene["objects"];
  objects.erase(std::remove_if(objects.begin(), objects.end(), [](const json& o) { return o["name"] == "PlayerSpawnPoint"; }),
                objects.end());
  for (auto& p : points) objects.push_back(p);
  return scene;
}
json SpawnPoint(const std::string& name, int base, float x) {
  // The base is matched through the component's baseID and the point is found by its tag, so the
  // name is free. Only x varies, which lets a test tell from the player's x which point was used.
  json p = Obj(name, json::array({json{{"type", "SpawnPointBaseHandler"}, {"baseID", base}}}));
  p["tag"] = "PlayerSpawnPoint";
  p["position"] = levelstart_test::Box(x, 0, 0);
  return p;
}
json Exit(const std::string& name, const std::string& next, float x) {
  // nextScene is where the exit leads. A player coming from that scene is placed at this exit, so
  // the field also selects the arrival point.
  json p = Obj(name, json::array({json{{"type", "ExitZone"}, {"nextScene", next}}}));
  p["tag"] = "ExitZone";
  p["position"] = levelstart_test::Box(x, 0, 5);
  return p;
}

// Base 1 has two points, at x 20 and 30, and the earlier one in the scene is expected. A stored
// base of 0 is treated as 1 and written back as 1, while base 7, which has no row, stays 7 and
// leaves the player at x 0.
TEST(GameManagerPlacement, AtTheBaseThePlayerStandsOnItsBasesSpawnPoint) {
  struct Case {
    const char* what;
    double currentBase;
    float expectedX;
    bool atSpawn;
    double baseAfter;
  } cases[] = {
      {"current_base 0 becomes base 1", 0, 20.0f, true, 1},
      {"base 1", 1, 20.0f, true, 1},
      {"base 2's point", 2, 10.0f, true, 2},
      {"a base without a start zone row leaves the player where it was made", 7, 0.0f, false, 7},
  };
  for (const Case& c : cases) {
    LevelStartWorld w;
    // Row 2 gives base 2 a start zone in this scene. Row 3 also names base 1 but lies in another
    // scene, so choosing it would request a switch and fail the loader check at the end of the
    // loop.
    w.Boot(Data(Manifest("Base", "0", "0", "0", "0", "0") +
                "INSERT INTO StartZones (id, main_scenario_min, main_scenario_max, StartZone, Scene_name, BaseId) "
                "VALUES (2, 0, 100, 'Two', 'Base', 2), (3, 0, 100, 'Late', 'Elsewhere', 1);"));
    // An empty previous scene means the player did not come through an exit, which selects
    // placement by base. It is cleared after Boot and before Start, since the start reads it.
    G::O->Variables->previousScene.clear();
    w.Progress().SetVariable("current_base", c.currentBase);
    GameManager& gm = w.Start(SceneWithPoints(json::array({SpawnPoint("P2", 2, 10), SpawnPoint("P1", 1, 20),
                                                            SpawnPoint("P1b", 1, 30)})),
                              "Base");
    ASSERT_NE(gm.playerInstance.Get(), nullptr) << c.what;
    EXPECT_FLOAT_EQ(gm.playerInstance.Get()->transform().position().x, c.expectedX) << c.what;
    ASSERT_NE(gm.playerManager.Get(), nullptr);
    EXPECT_TRUE(gm.playerManager.Get()->isPlayer);
    // The body is left out exactly when the player was put on a base's spawn point; a player left
    // where it was made keeps the flag false.
    EXPECT_EQ(gm.playerManager.Get()->doNotGenerateBody, c.atSpawn) << c.what;
    EXPECT_EQ(gm.playerInstanceMain.Get(), w.world.engine.FindWithTag("Player"));
    EXPECT_EQ(w.Progress().GetVariable("current_base").number, c.baseAfter) << c.what;
    EXPECT_FALSE(w.loader->busy()) << c.what;  // the base's own scene: no switch
  }
}

// Requesting the switch does not cut the start short: the loader is busy with "Base", yet route 50
// still brings its two enemies and the manifest its one item. The player stays at x 0 where it was
// made.
TEST(GameManagerPlacement, OutsideTheBaseSceneTheBaseIsRequestedAndTheSceneStillPopulated) {
  LevelStartWorld w;
  w.Boot(Data(Manifest("Location1", "[[16, 1]]", "0", "[50]", "0", "0")));
  G::O->Variables->previousScene.clear();
  GameManager& gm = w.Start();
  w.world.engine.Tick(0.0f);
  EXPECT_TRUE(w.loader->busy());
  EXPECT_EQ(w.loader->nextSceneName, "Base");
  EXPECT_FLOAT_EQ(gm.playerInstance.Get()->transform().position().x, 0.0f);
  EXPECT_FALSE(gm.playerManager.Get()->doNotGenerateBody);
  EXPECT_EQ(w.Tagged("Enemy").size(), 2u);
  EXPECT_EQ(w.Tagged("DeadEnemyWithLoot").size(), 1u);
}

TEST(GameManagerPlacement, TheSwitchToTheBaseWaitsForABusyLoader) {
  LevelStartWorld w;
  w.Boot(Data(Manifest("Location1", "0", "0", "0", "0", "0")));
  G::O->Variables->previousScene.clear();
  // The target scene is written first so that the loader has something to load for the switch that
  // must already be under way.
  w.world.WriteScene("Elsewhere", R"({"objects": []})");
  w.loader->Load("Elsewhere");  // a switch already running
  ASSERT_TRUE(w.loader->busy());
  w.Start();
  // The base request must not overwrite the running switch, so right after the start the loader
  // still names the first scene.
  EXPECT_EQ(w.loader->nextSceneName, "Elsewhere");
  // Up to 200 ticks of 0.1 s, about 20 s of game time, stopping as soon as the held request goes
  // through. If it never does, the loop ends and the next check fails instead of hanging.
  for (int i = 0; i < 200 && w.loader->nextSceneName != "Base"; ++i) w.world.engine.Tick(0.1f);
  EXPECT_EQ(w.loader->nextSceneName, "Base");
}

// Two exits lead back to "Base", at x -4 and 4, and the later one in the scene decides the
// position. Both are marked as entered, the one to "Forest" is not, and the previous scene's name
// is kept.
TEST(GameManagerPlacement, ThroughAnExitThePlayerStandsAtTheLastExitBack) {
  LevelStartWorld w;
  w.Boot(Data(Manifest("Location1", "0", "0", "0", "0", "0")));
  G::O->Variables->previousScene = "Base";
  GameManager& gm = w.Start(SceneWithPoints(json::array({Exit("ToBaseA", "Base", -4), Exit("ToForest", "Forest", 8),
                                                          Exit("ToBaseB", "Base", 4)})));
  EXPECT_FLOAT_EQ(gm.playerInstance.Get()->transform().position().x, 4.0f);
  EXPECT_TRUE(w.world.engine.Find("ToBaseA")->GetComponent<ExitZone>()->enteredScene);
  EXPECT_TRUE(w.world.engine.Find("ToBaseB")->GetComponent<ExitZone>()->enteredScene);
  EXPECT_FALSE(w.world.engine.Find("ToForest")->GetComponent<ExitZone>()->enteredScene);
  EXPECT_EQ(G::O->Variables->previousScene, "Base");
  EXPECT_FALSE(gm.playerManager.Get()->doNotGenerateBody);
  EXPECT_FALSE(w.loader->busy());
}

TEST(GameManagerPlacement, WithoutATemplateNothingIsPlaced) {
  LevelStartWorld w;
  w.Boot(Data(Manifest("Location1", "0", "0", "[50]", "0", "0")));
  json scene = levelstart_test::DefaultScene();
  // Clears the player template by position: this relies on the manager being the first component
  // of the default scene's first object. Reordering that scene would break the test.
  scene["objects"][0]["components"][0]["player"] = nullptr;
  GameManager& gm = w.Start(scene);
  EXPECT_EQ(gm.playerInstance.Get(), nullptr);
  EXPECT_EQ(w.Tagged("Enemy").size(), 2u);  // the rest of the start runs
}

// ---- Population ------------------------------------------------------------------------------

TEST(GameManagerPopulation, CollectablesLieOnTheResourcePointsSearchable) {
  LevelStartWorld w;
  w.Boot(Data(Manifest("Location1", "[[16, 2], [83, 1]]", "0", "0", "0", "0")));
  w.Start();
  // The items are collected and sorted before comparing, so the test does not depend on the order
  // in which tagged objects are returned.
  std::vector<int> items;
  for (auto* go : w.Tagged("DeadEnemyWithLoot")) {
    auto* handler = go->GetComponent<CollectableResourceHandler>();
    ASSERT_NE(handler, nullptr);
    items.push_back(handler->itemID);
    const glm::vec3 p = go->transform().position();
    // Half the box on either side of the centre: 10 - 1 to 10 + 1 in x, and 10 - 2 to 10 + 2 in z.
    EXPECT_GE(p.x, 9.0f);  // ResourcePoint1 at (10, 0, 10), its box 2 by 4
    EXPECT_LE(p.x, 11.0f);
    EXPECT_GE(p.z, 8.0f);
    EXPECT_LE(p.z, 12.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    // Rotating the up vector shows any tilt: a turn about the vertical leaves its y at 1, while
    // leaning the object would lower it. The tolerance covers rounding in the rotation.
    const glm::vec3 up = go->transform().rotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);  // turned about the vertical only
    EXPECT_TRUE(go->activeInHierarchy());
  }
  std::sort(items.begin(), items.end());
  EXPECT_EQ(items, (std::vector<int>{16, 16, 83}));
  // Item 16 is the one named "Medkit" and was asked for twice; the third object belongs to item
  // 83.
  EXPECT_EQ(CountNamed(w, "DeadEnemyWithLoot", "Medkit"), 2);
}

// The optional third element of an entry names the patrol circle, and without it the circle is
// "0". So [60, 2] gives two wolves with "0" and [60, 1, "Circle7"] adds one with that name.
TEST(GameManagerPopulation, AnimalsWalkWithTheirCircleAndOneLootEntry) {
  LevelStartWorld w;
  w.Boot(Data(Manifest("Location1", "0", "0", "0", "0", "[[60, 2], [60, 1, \"Circle7\"]]")));
  w.Start();
  std::vector<std::string> circles;
  for (auto* go : w.world.engine.FindObjectsOfType<CharacterManager>()) {
    // Skips other characters and inactive wolves, so only animals that actually walk in the level
    // are checked and counted.
    if (go->gameObject().name() != "wolf" || !go->gameObject().activeInHierarchy()) continue;
    circles.push_back(go->patrolCircle);
    EXPECT_EQ(go->enemyTypeID, 60);
    // Guards the at(0) calls below. The entry's count is an optional string, so a missing value
    // compares as "" and fails against "1".
    ASSERT_EQ(go->lootDrop->size(), 1u);
    EXPECT_EQ(go->lootDrop->at(0)->item_id, 21);
    EXPECT_EQ(go->lootDrop->at(0)->count.value_or(""), "1");
    EXPECT_EQ(go->lootDrop->at(0)->placement, 0);
    EXPECT_EQ(go->moneyDrop, 0);
    auto* clip = go->gameObject().GetComponent<engine::Animation>();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsPlaying("Arm_cock|Walk_fast"));
    EXPECT_FLOAT_EQ(clip->FindClip("Arm_cock|Walk_fast")->speed, 2.3f);
  }
  std::sort(circles.begin(), circles.end());
  EXPECT_EQ(circles, (std::vector<std::string>{"0", "0", "Circle7"}));
}

// Where a list mixes good and bad entries, the good one must still be placed, which tells skipping
// an entry from giving up on the list. Animals need the resource points as well: without them [60,
// 1] yields no wolf.
TEST(GameManagerPopulation, WhatCannotBePlacedIsSkippedWithALogAndTheRestGoesOn) {
  struct Case {
    const char* what;
    const char* items;
    const char* animals;
    bool withPoints;
    int collectables;
    int animals_;
    const char* logged;
  } cases[] = {
      {"an item without its model", "[[21, 1], [16, 1]]", "0", true, 1, 0, "no resource model named 'CannedMeat'"},
      {"an animal type without models", "0", "[[61, 1], [60, 1]]", true, 0, 1, "animal type 61 lists no model"},
      {"no resource points", "[[16, 2]]", "[[60, 1]]", false, 0, 0, "no \"ResourcePoints\""},
      {"an item entry that is no pair", "[[16, 1], 5, [83]]", "0", true, 1, 0, "item entry [83] that is no [item, count]"},
      {"an animal entry that is no pair", "0", "[[60, 1], \"wolf\"]", true, 0, 1, "animal entry \"wolf\""},
  };
  for (const Case& c : cases) {
    LevelStartWorld w;
    // Each case also carries enemy route 50, so its two enemies prove that the start went on past
    // the failed entry.
    w.Boot(Data(Manifest("Location1", c.items, "0", "[50]", "0", c.animals)));
    w.Start(SceneWithResourcePoints(c.withPoints));
    EXPECT_EQ(w.Tagged("DeadEnemyWithLoot").size(), static_cast<std::size_t>(c.collectables)) << c.what;
    EXPECT_EQ(Wolves(w), c.animals_) << c.what;
    EXPECT_TRUE(w.log.Contains(c.logged)) << c.what;
    EXPECT_EQ(w.Tagged("Enemy").size(), 2u) << c.what;  // the route still came
  }
}

// The scene holds 100 copies per resource point (it has one); a count beyond is clamped with one
// warning, and without points the first failed copy ends the entry.
TEST(GameManagerPopulation, CountsBeyondWhatTheSceneHoldsAreClampedWithOneWarning) {
  // 1e308 and 1e12 do not fit an int, so they must be limited before any conversion. A count of
  // exactly 100 is allowed and logs nothing. Without points the message comes twice, once for the
  // items entry and once for the animals entry, rather than once per requested copy.
  struct Case {
    const char* what;
    const char* items;
    const char* animals;
    bool withPoints;
    int collectables, wolves;
    const char* logged;
    std::size_t times;
  } cases[] = {
      {"items at INT_MAX", "[[16, 2147483647]]", "0", true, 100, 0, "asks for 2147483647 of the item entry [16,2147483647]", 1},
      {"items at 1e308", "[[16, 1e308]]", "0", true, 100, 0, "more than the scene holds; 100 placed", 1},
      {"animals at 1e12", "0", "[[60, 1e12]]", true, 0, 100, "more than the scene holds; 100 placed", 1},
      {"a count of 100 is no error", "[[16, 100]]", "0", true, 100, 0, "more than the scene holds", 0},
      {"no points at INT_MAX", "[[16, 2147483647]]", "[[60, 2147483647]]", false, 0, 0, "no \"ResourcePoints\"", 2},
  };
  for (const Case& c : cases) {
    // Attaches the case's name to any failure in this pass of the loop, so the checks below need
    // no message of their own.
    SCOPED_TRACE(c.what);
    LevelStartWorld w;
    w.Boot(Data(Manifest("Location1", c.items, "0", "0", "0", c.animals)));
    w.Start(SceneWithResourcePoints(c.withPoints));
    EXPECT_EQ(w.Tagged("DeadEnemyWithLoot").size(), static_cast<std::size_t>(c.collectables));
    EXPECT_EQ(Wolves(w), c.wolves);
    // Compares the exact number of matching log entries: a warning repeated per copy fails, and so
    // does one given for an allowed count.
    EXPECT_EQ(w.log.Count(c.logged), c.times);
  }
}

// An entry nested 50,000 deep is reported in one short line (no unbounded recursion).
TEST(GameManagerPopulation, ADeeplyNestedEntryIsReportedInOneShortLine) {
  LevelStartWorld w;
  // Balanced brackets, so the text is valid JSON and gets past parsing to the entry check.
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  // The item list wraps the deep entry beside a good one, which must still be placed. The animal
  // list is the deep text itself, so its outermost bracket is the list and the rest is its single
  // bad element.
  w.Boot(Data(Manifest("Location1", "[" + deep + ", [16, 1]]", "0", "0", "0", deep)));
  w.Start();
  EXPECT_EQ(w.Tagged("DeadEnemyWithLoot").size(), 1u);
  std::vector<std::string> lines;
  for (const auto& e : w.log.entries())
    if (e.text.find("that is no [") != std::string::npos) lines.push_back(e.text);
  ASSERT_EQ(lines.size(), 2u);  // the item entry, and the animal list's one element
  for (const auto& line : lines) {
    // Written out in full the entry would need about 100,000 brackets. The length limit and the
    // "..." in the middle together show that it was cut while being printed.
    EXPECT_LT(line.size(), 300u);
    EXPECT_NE(line.find("[[[[[[[[[...]]]]]]]]"), std::string::npos) << line;
  }
}

// An empty "ResourcePoints" is a different case from a missing one and has its own log message;
// with no child there is no box to place a copy in.
TEST(GameManagerPopulation, ResourcePointsWithoutChildrenPlaceNothing) {
  LevelStartWorld w;
  w.Boot(Data(Manifest("Location1", "[[16, 1]]", "0", "0", "0", "0")));
  json scene = levelstart_test::DefaultScene();
  // Iterates by reference so that the change reaches the scene itself; a copy would leave the
  // children in place.
  for (auto& o : scene["objects"])
    if (o["name"] == "ResourcePoints") o["children"] = json::array();
  w.Start(scene);
  EXPECT_TRUE(w.Tagged("DeadEnemyWithLoot").empty());
  EXPECT_TRUE(w.log.Contains("\"ResourcePoints\" has no children"));
}

TEST(GameManagerPopulation, OnlyApplicableRowsPopulate) {
  LevelStartWorld w;
  // All three rows cover scenario 3 by their range. Row 2 is ruled out by its exception list '[3]'
  // and row 3 by its scene, so only item 16 of the first row remains. Taking either of the others
  // as well would give a second collectable.
  w.Boot(Data(Manifest("Location1", "[[16, 1]]", "0", "0", "0", "0") +
              "INSERT INTO OnLevelManifest (id, scene_name, main_scenario_min, main_scenario_max, "
              "main_scenario_exceptions, OnLevelItems, OnLevelZones, OnLevelEvents, EnemiesRoutes, FriendlyRoutes, "
              "StartZone, OnLevelAnimals) VALUES "
              "(2, 'Location1', 0, 100, '[3]', '[[92, 1]]', '0', '0', '0', '0', '', '0'),"
              "(3, 'Base', 0, 100, '0', '[[83, 1]]', '0', '0', '0', '0', '', '0');"));
  w.Progress().SetVariable("main_scenario_id", 3);
  w.Start();
  ASSERT_EQ(w.Tagged("DeadEnemyWithLoot").size(), 1u);
  EXPECT_EQ(w.Tagged("DeadEnemyWithLoot")[0]->name(), "Medkit");
}

// ---- Auras -------------------------------------------------------------------------------------

json AuraScene() {
  // Zone 3 shows its aura at (-12, 12) and zone 4 at (0, 20). Target 1 also points to (-12, 12),
  // which lets the tests make a zone aura and a target aura meet on one waypoint. "GateBlocker" is
  // what an opened gate has to remove.
  json scene = levelstart_test::DefaultScene();
  scene["objects"].push_back(levelstart_test::Waypoint(3, {-12, 1, 12}, 3));
  scene["objects"].push_back(levelstart_test::Waypoint(8, {0, 1, 20}, 4));
  scene["objects"].push_back(Obj("GateBlocker"));
  return scene;
}
std::vector<std::string> Auras(GameManager& gm) {
  // Describes each live aura as name@x,z, for example "ZoneAura@0,20", in the order the manager
  // holds them. Height is left out, coordinates are cut to whole numbers and handles to destroyed
  // objects are skipped.
  std::vector<std::string> out;
  for (auto& a : gm.waypointAuras)
    if (auto* go = a.Get()) {
      const glm::vec3 p = go->transform().position();
      out.push_back(go->name() + "@" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.z)));
    }
  return out;
}
void AddTarget(LevelStartWorld& w, int dictId, int completed) {
  // Each call adds a row of its own, even for a dict id already present; the case with two open
  // targets on one waypoint depends on that.
  auto row = std::make_shared<MetricsTypes::Targets>();
  row->target_dict_id = dictId;
  row->completed = completed;
  w.Progress().AddRowData(row);
}

// Zone 4's gate follows target 1: while it is open the zone aura and the blocker stay, and once it
// is completed both go. Zone auras come before target auras in the list, and a target whose
// waypoint already has an aura adds none, so duplicates collapse into one.
TEST(GameManagerAuras, ZonesTargetsAndBlockers) {
  struct Case {
    const char* what;
    const char* zones;
    std::vector<std::pair<int, int>> targets;  // (dict id, completed)
    std::vector<std::string> auras;
    bool blockerStays;
  } cases[] = {
      {"a character zone gets its zone aura", "[3]", {}, {"ZoneAura@-12,12"}, true},
      {"a closed gate shows its zone aura", "[4]", {{1, 0}}, {"ZoneAura@0,20", "Aura@-12,12"}, true},
      {"an opened gate loses blocker and aura", "[4]", {{1, 1}}, {}, false},
      {"a zone aura on the target's waypoint suppresses the target's", "[3]", {{1, 0}}, {"ZoneAura@-12,12"}, true},
      {"two open targets on one waypoint give one aura", "0", {{1, 0}, {1, 0}}, {"Aura@-12,12"}, true},
      {"a done target gives none", "0", {{1, 1}}, {}, true},
      {"a target of another scene gives none", "0", {{16, 0}}, {}, true},
  };
  for (const Case& c : cases) {
    LevelStartWorld w;
    w.Boot(Data(Manifest("Location1", "0", c.zones, "0", "0", "0")));
    // The targets have to be stored before Start, because the auras compared below are built
    // during it.
    for (auto [id, done] : c.targets) AddTarget(w, id, done);
    GameManager& gm = w.Start(AuraScene());
    EXPECT_EQ(Auras(gm), c.auras) << c.what;
    w.world.engine.Tick(0.0f);  // destruction is deferred to the frame's end
    EXPECT_EQ(w.world.engine.Find("GateBlocker") != nullptr, c.blockerStays) << c.what;
  }
}

TEST(GameManagerAuras, EveryTargetEventRebuildsThem) {
  LevelStartWorld w;
  w.Boot(Data(Manifest("Location1", "0", "0", "0", "0", "0")));
  AddTarget(w, 1, 0);
  GameManager& gm = w.Start(AuraScene());
  ASSERT_EQ(Auras(gm), (std::vector<std::string>{"Aura@-12,12"}));
  // A copy of the handle, taken before the rebuild replaces the list. It does not keep the object
  // alive, so it can show afterwards that the old aura was destroyed and not merely dropped from
  // the list.
  engine::Handle<engine::GameObject> old = gm.waypointAuras[0];
  auto rows = w.Progress().GetTableData<MetricsTypes::Targets>();
  rows[0]->completed = 1;
  // Storing the completed row comes before the event, because the rebuild reads the targets from
  // the progress data. The event itself carries no details here.
  w.Progress().UpdateRowData(rows[0]);
  G::O->EventsServer->Invoke(std::make_shared<TargetEvent>());
  EXPECT_TRUE(Auras(gm).empty());
  EXPECT_EQ(old.Get(), nullptr);
}

// Event row 9 is of type 2 and ties friendly route 50 to target 2. When the auras are updated with
// that target open, the friend on that route becomes an enemy: its tag changes and its side
// becomes 2.
TEST(GameManagerAuras, AKindTwoEventTurnsItsFriendsHostileWhileItsTargetIsOpen) {
  LevelStartWorld w;
  w.Boot(Data(Manifest("Location1", "0", "0", "0", "[50]", "0") +
              "INSERT INTO OnLevelEvents (id, event_type, waypoint_id, EnemiesRoutes, FriendlyRoutes, delay, "
              "max_enemies_in_zone, repeat, targets_id, item_id, building_id, location_name, prefab_name) VALUES "
              "(9, 2, 5, '0', '[50]', 0, 0, 0, '[2]', 0, 0, 'Location1', '');"));
  json scene = AuraScene();
  // Adds a "trader" model to the nested child list of the scene's first object, so that the
  // friendly route can spawn its character. The path depends on the default scene's layout.
  scene["objects"][0]["children"][0]["children"].push_back(levelstart_test::BanditModel("trader"));
  GameManager& gm = w.Start(scene);
  ASSERT_EQ(w.Tagged("Character").size(), 1u);
  // The pointer is kept because the character's tag is about to change, after which a search for
  // "Character" would no longer find it.
  engine::GameObject* friendChar = w.Tagged("Character")[0];
  if (auto* m = friendChar->GetComponent<CharacterManager>()) m->routeID = 50;  // as its order sets it
  // Added only after the start, so the character first appears as a friend; the direct update
  // below is then what turns it.
  AddTarget(w, 2, 0);
  gm.UpdateWaypointAuras();
  EXPECT_EQ(friendChar->tag(), "Enemy");
  EXPECT_EQ(friendChar->GetComponent<CharacterManager>()->playerSide, 2);
}

// ---- Buildings ---------------------------------------------------------------------------------

TEST(GameManagerBuildings, EachShowsBuiltOrRuinedAsStored) {
  LevelStartWorld w;
  w.Boot(Data(Manifest("Base", "0", "0", "0", "0", "0") +
              "INSERT INTO Buildings (id, scene_name, prefab_is_build, prefab_is_crashed, name, name_text_id, icon, "
              "ItemsToBuild, recipes, waypoint_id, min_main_scenario) VALUES "
              "(9, 'Location1', 'Tower_built', 'Tower_ruined', 'Tower', 9, 'tower', '0', '0', 0, 0);"));
  // Updates the row if the progress data already has that id and adds it otherwise, so the test
  // works whichever rows Boot has created.
  auto progressRow = [&](int id, int built) {
    bool exists = false;
    auto row = w.Progress().GetRowData<MetricsTypes::Buildings>(id, exists);
    if (!exists) {
      row = std::make_shared<MetricsTypes::Buildings>();
      row->id = id;
      row->is_built = built;
      w.Progress().AddRowData(row);
    } else {
      row->is_built = built;
      w.Progress().UpdateRowData(row);
    }
  };
  // Ids 1 and 2 are this scene's House, built, and Workshop, ruined. Id 6 is the shop, which has
  // no objects here and must do no harm. Id 9 is the Tower of 'Location1', stored as ruined.
  progressRow(1, 1);
  progressRow(2, 0);
  progressRow(6, 1);
  progressRow(9, 0);
  json scene = levelstart_test::DefaultScene();
  json buildings = Obj("Buildings", json::array(),
                       json::array({Obj("House_built"), Obj("House_ruined"), Obj("Workshop_built"), Obj("Workshop_ruined"),
                                    Obj("Tower_built"), Obj("Tower_ruined")}));
  buildings["tag"] = "Buildings";
  // The two variants that should be shown start hidden and their counterparts start visible, so
  // all four must be switched for the checks to pass. Leaving the scene as it was would fail each
  // of them.
  buildings["children"][0]["active"] = false;  // hidden objects are found too
  buildings["children"][3]["active"] = false;
  scene["objects"].push_back(buildings);
  w.Start(scene, "Base");
  // Walks the children directly, which reaches inactive ones too. A name that is not found is
  // reported as a failure; otherwise the false returned for it would satisfy an EXPECT_FALSE.
  auto active = [&](const char* name) {
    engine::GameObject* b = w.world.engine.FindWithTag("Buildings");
    for (std::size_t i = 0; i < b->childCount(); ++i)
      if (b->GetChild(i)->name() == name) return b->GetChild(i)->activeSelf();
    ADD_FAILURE() << name;
    return false;
  };
  EXPECT_TRUE(active("House_built"));
  EXPECT_FALSE(active("House_ruined"));
  EXPECT_FALSE(active("Workshop_built"));
  EXPECT_TRUE(active("Workshop_ruined"));
  // A building of another scene is not touched; the shop's names are not in the scene.
  EXPECT_TRUE(active("Tower_built"));
  // Both variants are still visible. Had the stored ruined state been applied, "Tower_built" would
  // be hidden.
  EXPECT_TRUE(active("Tower_ruined"));
  EXPECT_TRUE(w.log.Contains("building 1 House built"));
  EXPECT_TRUE(w.log.Contains("building 2 Workshop ruined"));
}

}  // namespace

namespace {

TEST(GameManagerStart, ThePlacedPlayersDelayedStartBringsTheSignal) {
  LevelStartWorld w;
  w.Boot(Data(Manifest("Location1", "0", "0", "0", "0", "0")));
  GameManager& gm = w.Start();
  // No event is sent by the test: the signal has to come from the placed player, after 0.8 s and
  // no later than 1.2 s.
  w.Advance(0.8f);
  EXPECT_FALSE(gm.isGameStarted);
  w.Advance(0.4f);
  EXPECT_TRUE(gm.isGameStarted);
  // Counts the Ready events among the recorded hero events; exactly one means the delayed start
  // did not run twice.
  int ready = 0;
  for (const auto& h : w.hero) ready += h->status == HeroEvent::Status::Ready;
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(w.log.Contains("GameManager: Ready"));
}

}  // namespace

namespace {

TEST(GameManagerMembers, ContentBoundMembersWithoutCallers) {
  LevelStartWorld w;
  w.Boot(Data(Manifest("Location1", "0", "0", "0", "0", "0")));
  // One open target gives the start a single aura, which the rebuild further down can then
  // replace.
  AddTarget(w, 1, 0);
  GameManager& gm = w.Start(AuraScene());
  // Drops what the start recorded, so that the route counted below can come only from LateStart.
  w.routes.clear();

  gm.LateStart(1.5f);  // friendly route 1, later
  // Brackets the 1.5 s delay: nothing after 1.4 s, the route after 1.6 s.
  w.Advance(1.4f);
  EXPECT_TRUE(w.routes.empty());
  w.Advance(0.2f);
  ASSERT_EQ(w.routes.size(), 1u);
  EXPECT_EQ(w.routes[0]->friendlyRouteID, 1);
  EXPECT_EQ(w.routes[0]->enemiesRouteID, 0);

  gm.GenerateRandomAura();  // a rebuild every 9 s: the aura object is replaced
  engine::Handle<engine::GameObject> first = gm.waypointAuras.at(0);
  // Brackets the 9 s interval: at 8.8 s the handle is unchanged, at 9.2 s it refers to a new
  // object. The size check then shows that the old aura was replaced and not joined by another.
  w.Advance(8.8f);
  EXPECT_EQ(gm.waypointAuras.at(0), first);
  w.Advance(0.4f);
  EXPECT_NE(gm.waypointAuras.at(0), first);
  EXPECT_EQ(Auras(gm).size(), 1u);

  gm.KillPlayer();
  EXPECT_FLOAT_EQ(gm.playerInstanceMain.Get()->GetComponent<PlayerManager>()->hp, 0.0f);
}

// The check component sits in the scene before the player is made, so its player reference has to
// be filled in by the start.
TEST(GameManagerPlacement, TheWallCheckIsHandedThePlacedPlayer) {
  LevelStartWorld w;
  w.Boot(Data(Manifest("Location1", "0", "0", "0", "0", "0")));
  json scene = levelstart_test::DefaultScene();
  scene["objects"].push_back(Obj("WallVisibility", json::array({json{{"type", "CheckForWallVisibility"}}})));
  GameManager& gm = w.Start(scene);
  auto* check = w.world.engine.FindObjectOfType<CheckForWallVisibility>();
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->player.Get(), gm.playerInstanceMain.Get());
  // Needed beside the comparison above, which two null handles would also satisfy.
  EXPECT_NE(check->player.Get(), nullptr);
}

}  // namespace
