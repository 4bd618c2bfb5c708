// The bundled story data and the scenes agree: every step, popup, zone chain and route names rows
// that exist, every kind of target has a sample, each scene's waypoints carry their numbers and
// zone points, every zone and level event the scenes list has its waypoint and objects, and the
// sleepers' sounds are in "Globals".
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "app/GameTypes.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictCharacters.hpp"
#include "foundation/data/records/DictStory.hpp"
#include "foundation/data/records/DictWorld.hpp"
#include "foundation/global/Global.hpp"
#include "combat/loot/CollectableResourceHandler.hpp"
#include "level/story/IdList.hpp"
#include "level/story/TargetType.hpp"
#include "level/waypoints/WaypointManager.hpp"
#include "level/waypoints/WaypointNumber.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace {

// Loads "Globals" with the game's types registered, which sets up G::O and with it the dictionary
// the cases read. The first case walks the story tables and follows each link to its row through
// Has. The second loads the location scenes one by one and compares their waypoints and objects
// with the same tables. In most link columns a value of 0 or less means no link and is skipped.
class StoryContentTest : public ::testing::Test {
 protected:
  engine::test::TempDir dataDir;
  // The directory and the clock are declared before the engine, so they are destroyed after it and
  // stay valid for as long as the engine lives. The fixed time keeps the run independent of the
  // real date.
  engine::ScopedClock clock{std::make_shared<engine::FakeClock>(1'800'000'000, 0)};
  engine::Engine e;
  void SetUp() override {
    // Set before "Globals" loads, so that the game finds the temporary directory when it starts
    // up. The final 1 replaces a value already in the environment.
    setenv("VALDRA_DATA_DIR", dataDir.path().c_str(), 1);
    RegisterGameTypes(e.types());
    e.scenes().LoadScene("Globals");
    ASSERT_NE(G::O, nullptr);
  }
  // The environment belongs to the whole process, so without this a later test would still be
  // pointed at this test's directory.
  void TearDown() override { unsetenv("VALDRA_DATA_DIR"); }
  DataManager& Dict() { return *G::O->Dictionary; }
  template <class T>
  bool Has(int id) {
    // GetRowData reports a missing row through its second argument. The table comes from T alone,
    // as the same id can occur in several tables.
    bool exists = false;
    Dict().GetRowData<T>(id, exists);
    return exists;
  }
};

TEST_F(StoryContentTest, TheStoryTablesNameRowsThatExist) {
  std::set<int> kinds;
  for (const auto& t : Dict().GetTableData<DictTypes::Targets>()) {
    // Collected during the walk and checked after it, so that each kind listed below has at least
    // one target in the data.
    kinds.insert(t->target_type);
    if (t->next_main_scenario > 0) {
      EXPECT_TRUE(Has<DictTypes::MainScenario>(t->next_main_scenario)) << t->id;
    }
    if (t->next_extra_scenario > 0) {
      EXPECT_TRUE(Has<DictTypes::ExtraScenario>(t->next_extra_scenario)) << t->id;
    }
    if (t->target_type == TargetType::KillEnemies) {
      // enemy_type holds a list of ids in text form, and each of them has to name an enemy type.
      for (int type : IdList::Parse(t->enemy_type)) {
        EXPECT_TRUE(Has<DictTypes::EnemiesTypes>(type)) << t->id;
      }
    }
    if (t->target_type == TargetType::BringItemToZone || t->target_type == TargetType::BringItemToCharacter) {
      // No check for 0 here: a bring-item target needs a finish zone, so an unset one fails.
      EXPECT_TRUE(Has<DictTypes::OnLevelZone>(t->finish_zone)) << t->id;
    }
  }
  for (int kind : {1, 11, 12, 2, 6, 31, 32, 33, 34, 41, 42, 51}) EXPECT_TRUE(kinds.count(kind)) << "no target of kind " << kind;
  // Main and extra scenario rows carry the same four links, so both tables go through this one
  // check. `what` names the row in a failure, such as "main 12" for row 12 of the main scenario.
  auto step = [&](int target, int popup, int friendly, int enemies, const std::string& what) {
    if (target > 0) {
      EXPECT_TRUE(Has<DictTypes::Targets>(target)) << what;
    }
    if (popup > 0) {
      EXPECT_TRUE(Has<DictTypes::Popups>(popup)) << what;
    }
    if (friendly > 0) {
      EXPECT_TRUE(Has<DictTypes::FriendlyRoutes>(friendly)) << what;
    }
    if (enemies > 0) {
      EXPECT_TRUE(Has<DictTypes::EnemiesRoutes>(enemies)) << what;
    }
  };
  ASSERT_TRUE(Has<DictTypes::MainScenario>(1));
  for (const auto& s : Dict().GetTableData<DictTypes::MainScenario>())
    step(s->targets_id, s->popups_id, s->friendly_routes_id, s->enemys_routes_id, "main " + std::to_string(s->id));
  for (const auto& s : Dict().GetTableData<DictTypes::ExtraScenario>())
    step(s->targets_id, s->popups_id, s->friendly_routes_id, s->enemys_routes_id, "extra " + std::to_string(s->id));
  for (const auto& p : Dict().GetTableData<DictTypes::Popups>()) {
    if (p->next_main_scenario > 0) {
      EXPECT_TRUE(Has<DictTypes::MainScenario>(p->next_main_scenario)) << p->id;
    }
    if (p->next_extra_scenario > 0) {
      EXPECT_TRUE(Has<DictTypes::ExtraScenario>(p->next_extra_scenario)) << p->id;
    }
  }
  for (const auto& r : Dict().GetTableData<DictTypes::FriendlyRoutes>()) {
    if (r->next_main_scenario > 0) {
      EXPECT_TRUE(Has<DictTypes::MainScenario>(r->next_main_scenario)) << r->id;
    }
    if (r->next_extra_scenario > 0) {
      EXPECT_TRUE(Has<DictTypes::ExtraScenario>(r->next_extra_scenario)) << r->id;
    }
  }
  bool chainOfTwo = false;
  for (const auto& z : Dict().GetTableData<DictTypes::OnLevelZone>()) {
    const auto chain = IdList::Parse(z->target_id);
    // Once true it stays true, so a single zone with two or more targets anywhere in the table
    // satisfies the check after the loop.
    chainOfTwo |= chain.size() >= 2;
    for (int t : chain) EXPECT_TRUE(Has<DictTypes::Targets>(t)) << "zone " << z->id;
    if (z->popups_id > 0) {
      EXPECT_TRUE(Has<DictTypes::Popups>(z->popups_id)) << "zone " << z->id;
    }
  }
  EXPECT_TRUE(chainOfTwo);
}

TEST_F(StoryContentTest, EachScenesWaypointsZonesAndLevelEventsAreInPlace) {
  for (const char* scene : {"Base", "Location1"}) {
    // Adds the scene's name to each failure in this pass, as both scenes run the same checks.
    SCOPED_TRACE(scene);
    e.scenes().LoadScene(scene);
    // Starts empty for each scene and is filled from its waypoints before the manifest rows are
    // compared with it, so a zone found in one scene can't stand in for one missing from the
    // other.
    std::set<int> zonePoints;
    for (engine::GameObject* go : e.FindGameObjectsWithTag("Waypoint")) {
      auto* w = go->GetComponent<WaypointManager>();
      ASSERT_NE(w, nullptr) << go->name();
      // The number in the object's name must equal its waypointID: "Waypoint7" needs 7. A name
      // without a number gives -1.
      EXPECT_EQ(w->waypointID, WaypointNumber::FromName(go->name()).value_or(-1)) << go->name();
      if (w->zonePointID != 0) {
        zonePoints.insert(w->zonePointID);
        EXPECT_TRUE(Has<DictTypes::OnLevelZone>(w->zonePointID)) << go->name();
      }
    }
    // Every zone an applicable manifest row lists, at any step, has its waypoint; its gate's blocker
    // is in the scene; every level event bound to the scene has its waypoint and objects.
    for (const auto& row : Dict().GetTableData<DictTypes::OnLevelManifest>()) {
      // Rows with no scene name, or with another scene's, are passed over.
      if (row->scene_name.value_or("") != scene) continue;
      for (int zone : IdList::Parse(row->OnLevelZones)) {
        EXPECT_TRUE(zonePoints.count(zone)) << "zone " << zone;
        auto z = Dict().GetRowData<DictTypes::OnLevelZone>(zone);
        if (z->zone_type == 3) {
          EXPECT_NE(e.Find(z->collider_id.value_or("")), nullptr) << "zone " << zone;
        }
      }
    }
    for (const auto& ev : Dict().GetTableData<DictTypes::OnLevelEvents>()) {
      if (ev->location_name.value_or("") != scene) continue;
      EXPECT_NE(e.Find("Waypoint" + std::to_string(ev->waypoint_id)), nullptr) << "event " << ev->id;
      // Other kinds of event need only their waypoint. Kinds 31 and 33 also need an object in the
      // scene that can be collected.
      if (ev->event_type != 31 && ev->event_type != 33) continue;
      engine::GameObject* object = e.Find(ev->prefab_name.value_or(""));
      ASSERT_NE(object, nullptr) << "event " << ev->id;
      EXPECT_NE(object->GetComponent<CollectableResourceHandler>(), nullptr) << "event " << ev->id;
      if (ev->event_type == 31) {
        // Kind 31 has one more condition than kind 33. With waypoint_id 7, "Waypoint7" must carry
        // a zonePointID other than 0.
        auto* w = e.Find("Waypoint" + std::to_string(ev->waypoint_id))->GetComponent<WaypointManager>();
        EXPECT_NE(w->zonePointID, 0) << "a kind-31 event raises its waypoint's zone";
      }
    }
  }
  // Base has a sleeping place of base 1.
  e.scenes().LoadScene("Base");
  bool sleepingPlace = false;
  for (auto* w : e.FindObjectsOfType<WaypointManager>()) sleepingPlace |= w->zonePointType == 5 && w->baseID == 1;
  EXPECT_TRUE(sleepingPlace);
}

TEST_F(StoryContentTest, GlobalsCarriesTheSleepersSounds) {
  SimpleAudioManager* audio = G::O->SimpleAudioManager.Get();
  ASSERT_NE(audio, nullptr);
  // The clips are looked up by name, "zombie1" to "zombie5", and the failure message gives the
  // number that is missing.
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(audio->clipLinks.count("zombie" + std::to_string(i))) << i;
}

}  // namespace
