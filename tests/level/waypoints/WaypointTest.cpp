// Waypoints in a scene: the player's and the route characters' entries and exits, the zone's
// spawn routine under the game clock, target-bound level events, sleepers, gated zones and the
// sleeping place; and the order of what one entry raises.
#include <gtest/gtest.h>

#include <filesystem>

#include "combat/characters/CharacterManager.hpp"
#include "combat/loot/CollectableResourceHandler.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/PlayedSounds.hpp"
#include "engine/core/Log.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "level/waypoints/WaypointManager.hpp"
#include "tests/support/level/StoryWorld.hpp"

namespace level_test {
namespace {

using Lines = std::vector<std::string>;

// A waypoint volume 4 x 4 x 4 at x, with the waypoint component's scene fields.
std::string Waypoint(const std::string& name, float x, int zoneType = 0, int zoneId = 0) {
  // The volume reaches 2 units to each side of x, so waypoints placed 20 apart never overlap and a
  // mover is inside one at most.
  return R"({"name": ")" + name + R"(", "tag": "Waypoint", "position": [)" + std::to_string(x) +
         R"(, 0, 0], "components": [{"type": "BoxCollider", "size": [4, 4, 4], "isTrigger": true},
           {"type": "WaypointManager", "zonePointType": )" + std::to_string(zoneType) +
         R"(, "zonePointID": )" + std::to_string(zoneId) + "}]}";
}
// A kinematic sphere that enters triggers when moved.
std::string Mover(const std::string& name, const std::string& tag, float x, const std::string& extra = "") {
  // The extra text is pasted right after the Rigidbody entry, so it has to begin with a comma when
  // it adds a component.
  return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(x) +
         R"(, 0, 0], "components": [{"type": "SphereCollider", "radius": 0.5},
           {"type": "Rigidbody", "isKinematic": true, "useGravity": false})" + extra + "]}";
}
std::string Scene(const std::vector<std::string>& objects) {
  std::string out = R"({"objects": [)";
  for (std::size_t i = 0; i < objects.size(); ++i) out += (i ? "," : "") + objects[i];
  return out + "]}";
}

// The statement stops at VALUES; the caller appends the row and its closing semicolon, which lets
// more SQL follow in the same string.
const std::string kManifest =
    "INSERT INTO OnLevelManifest (id, scene_name, main_scenario_min, main_scenario_max, main_scenario_exceptions,"
    " OnLevelItems, OnLevelZones, OnLevelEvents, EnemiesRoutes, FriendlyRoutes, StartZone, OnLevelAnimals) VALUES ";

// Routes and targets are passed as list text such as "[1]", with "0" for none. The repeat flag,
// building and location are the same for all events made here.
std::string EventSql(int id, int type, int waypoint, const std::string& enemies, const std::string& friends, int delay,
                     int maxEnemies, const std::string& targets, int item, const std::string& prefab) {
  return "INSERT INTO OnLevelEvents (id, event_type, waypoint_id, EnemiesRoutes, FriendlyRoutes, delay,"
         " max_enemies_in_zone, repeat, targets_id, item_id, building_id, location_name, prefab_name) VALUES (" +
         std::to_string(id) + ", " + std::to_string(type) + ", " + std::to_string(waypoint) + ", '" + enemies + "', '" +
         friends + "', " + std::to_string(delay) + ", " + std::to_string(maxEnemies) + ", 1, '" + targets + "', " +
         std::to_string(item) + ", 0, 'Woods', '" + prefab + "');";
}

// Each test builds a small scene, moves objects in and out of the waypoint volumes and compares
// the ordered lines in w.log. A waypoint line reads event, waypoint number, then 0 for the player
// or the character's enemyTypeID, followed by the route for route characters.
class WaypointTest : public ::testing::Test {
 protected:
  StoryWorld w;

  void SetUp() override { w.logWaypoints = true; }
  // Dictionary rows go in before the scene starts, so waypoints find them while they set
  // themselves up. The first fixed step settles the scene, and the log is emptied afterwards so
  // that a test sees just what its own moves cause.
  void Start(const std::vector<std::string>& objects, const std::string& sql = "") {
    if (!sql.empty()) w.world.EditDictionary(sql);
    w.Start("Woods", Scene(objects));
    w.world.engine.Tick(w.world.engine.time().fixedDeltaTime);
    w.log.clear();
  }
  engine::GameObject* Find(const std::string& name) { return w.world.engine.Find(name); }
  // Puts the object at x and runs one fixed step: its trigger entries and exits arrive.
  void MoveTo(const std::string& name, float x) {
    Find(name)->transform().SetPosition({x, 0, 0});
    w.world.engine.Tick(w.world.engine.time().fixedDeltaTime);
  }
  void Seconds(float s) {
    const float dt = w.world.engine.time().fixedDeltaTime;
    // The small margin keeps rounding in the running sum from adding one step too many.
    for (float t = 0; t < s - 1e-4f; t += dt) w.world.engine.Tick(dt);
  }
  // The named object must exist in the scene, as its pointer is used directly.
  WaypointManager* At(const std::string& name) { return Find(name)->GetComponent<WaypointManager>(); }
};

TEST_F(WaypointTest, APlainWaypointOnlyReportsThePlayer) {
  Start({Waypoint("Waypoint7", 0), Mover("PlayerMain", "Player", 50)});
  EXPECT_EQ(At("Waypoint7")->waypointID, 7);
  MoveTo("PlayerMain", 0);
  EXPECT_EQ(w.log, (Lines{"WaypointEvent Reached 7 0"}));
  EXPECT_TRUE(At("Waypoint7")->isSpawnEventActive);
  MoveTo("PlayerMain", 50);
  EXPECT_EQ(w.log, (Lines{"WaypointEvent Reached 7 0", "WaypointEvent Leaved 7 0"}));
  EXPECT_FALSE(At("Waypoint7")->isSpawnEventActive);
}

// The bandit's last waypoint is 7 and the friend's is 8. Route type 2 is logged as an enemies
// route and type 1 as a friendly one.
TEST_F(WaypointTest, ARouteCharacterIsReportedOnlyAtItsLastWaypoint) {
  Start({Waypoint("Waypoint3", 0), Waypoint("Waypoint7", 20), Waypoint("Waypoint8", 40),
         Mover("Bandit", "Enemy", 70, R"(, {"type": "CharacterManager"})"),
         Mover("Friend", "Character", 90, R"(, {"type": "CharacterManager"})"), Mover("Crate", "Untagged", 110)},
        FriendlyRouteSql(60, 9));
  auto* bandit = Find("Bandit")->GetComponent<CharacterManager>();
  bandit->lastWaypointID = 7;
  bandit->enemyTypeID = 1;
  bandit->routeID = 1;
  bandit->routeType = 2;
  auto* friendly = Find("Friend")->GetComponent<CharacterManager>();
  friendly->lastWaypointID = 8;
  friendly->enemyTypeID = 3;
  friendly->routeID = 60;
  friendly->routeType = 1;
  // Waypoint 3 is merely on the bandit's way, so entering it is silent.
  MoveTo("Bandit", 0);
  // The crate has no CharacterManager, so it is silent even at a waypoint where the bandit will be
  // reported.
  MoveTo("Crate", 20);
  EXPECT_TRUE(w.log.empty());
  MoveTo("Bandit", 20);
  MoveTo("Friend", 40);
  // The friend walks out again and gets a Leaved line; the bandit stays inside waypoint 7 and has
  // none.
  MoveTo("Friend", 90);
  EXPECT_EQ(w.log, (Lines{"WaypointEvent Reached 7 1 enemies 1", "WaypointEvent Reached 8 3 friendly 60",
                          "WaypointEvent Leaved 8 3 friendly 60"}));
}

// One pass counts the bodies in the zone, waits the event's delay of 10 seconds, then starts the
// routes if that earlier count was below the limit of 2. Passes therefore count at about 0, 10 and
// 20 seconds and decide at 10, 20 and 30.
TEST_F(WaypointTest, TheSpawnRoutineCountsBeforeItsWaitAndStartsRoutesWhenBelowTheLimit) {
  Start({Waypoint("Waypoint5", 0), Mover("PlayerMain", "Player", 50), Mover("Body1", "DeadEnemyWithLoot", 1),
         Mover("Body2", "DeadEnemyWithLoot", -1), Mover("Body3", "DeadEnemyWithLoot", 60)},
        kManifest + "(50, 'Woods', 0, 100, '0', '0', '0', '[50]', '0', '0', '', '0');" +
            EventSql(50, 0, 5, "[1]", "[60]", 10, 2, "0", 0, "") + FriendlyRouteSql(60, 9));
  // Three in the zone; one of them high above it counts the same.
  Find("Body3")->transform().SetPosition({0, 40, 1});
  MoveTo("PlayerMain", 0);
  EXPECT_EQ(At("Waypoint5")->spawnEventID, 50);
  // The extra half second puts each later change safely after a count, so no check depends on the
  // exact step at which a wait ends. The first pass counted 3, which is not below 2.
  Seconds(10.5f);
  EXPECT_EQ(w.Count("RouteEvent Began enemies 1 at 5 (no row)"), 0);
  // Two leave during the second wait: the next count sees one, then more arrive before it ends.
  Find("Body2")->transform().SetPosition({30, 0, 0});
  Find("Body3")->transform().SetPosition({30, 0, 0});
  Seconds(10.0f);  // second pass: counted 3 before these left
  EXPECT_EQ(w.Count("RouteEvent Began enemies 1 at 5 (no row)"), 0);
  Seconds(5.0f);
  // At about 25.5 seconds the zone fills up to 3 again, in the middle of the third wait. The
  // routes still start at 30, because the pass goes by the 1 it counted at 20.
  Find("Body2")->transform().SetPosition({0, 0, 1});
  Find("Body3")->transform().SetPosition({1, 0, 0});
  Seconds(5.0f);  // third pass counted 1
  EXPECT_EQ(w.Count("RouteEvent Began enemies 1 at 5 (no row)"), 1);
  EXPECT_EQ(w.Count("RouteEvent Began friendly 60 (no row)"), 1);
  // Leaving stops the routine.
  MoveTo("PlayerMain", 50);
  // With the zone emptied, a routine still running would find 0 bodies and start the routes again
  // within these 30 seconds. The unchanged count of 1 shows that it stopped.
  Find("Body1")->transform().SetPosition({30, 0, 0});
  Find("Body2")->transform().SetPosition({30, 0, 0});
  Find("Body3")->transform().SetPosition({30, 0, 0});
  Seconds(30.0f);
  EXPECT_EQ(w.Count("RouteEvent Began enemies 1 at 5 (no row)"), 1);
  EXPECT_EQ(At("Waypoint5")->spawnEventID, 0);
}

// Events 70 to 72 are bound to target 100 and are looked at when the player enters, so each change
// of target or inventory is followed by a new entry. Kind 31 needs item 92 to make its object
// lootable, while kind 33 does so without it.
TEST_F(WaypointTest, LevelEventsOpenTheirObjectOrRaiseTheZoneWhileTheirTargetIsOpen) {
  Start({Waypoint("Waypoint6", 0, 2, 40), Waypoint("Waypoint9", 20), Mover("PlayerMain", "Player", 50),
         R"({"name": "Radio", "components": [{"type": "CollectableResourceHandler"}]})",
         R"({"name": "Box", "components": [{"type": "CollectableResourceHandler"}]})"},
        TargetSql({.id = 100, .type = 33, .finishZone = 40, .itemId = 92, .itemNumber = 1}) + ZoneSql(40, 0, 0, "0", "") +
            EventSql(70, 31, 6, "0", "0", 0, 0, "[100]", 92, "Radio") +
            EventSql(71, 33, 9, "0", "0", 0, 0, "[100]", 0, "Box") + EventSql(72, 31, 9, "0", "0", 0, 0, "[100]", 92, "Box"));
  MoveTo("PlayerMain", 0);  // no open target yet: nothing bound happens
  EXPECT_EQ(w.log, (Lines{"WaypointEvent Reached 6 0"}));
  w.GiveTarget(100);
  MoveTo("PlayerMain", 50);
  w.log.clear();
  MoveTo("PlayerMain", 0);  // kind 31 without the item: the waypoint's zone event
  // The zone event comes before the Reached line of the same entry, and the radio stays untouched.
  EXPECT_EQ(w.log, (Lines{"ZoneEvent 40 2", "WaypointEvent Reached 6 0"}));
  EXPECT_EQ(Find("Radio")->tag(), "Untagged");
  MoveTo("PlayerMain", 50);
  w.GiveItem(92, "1");
  w.log.clear();
  MoveTo("PlayerMain", 0);
  EXPECT_EQ(Find("Radio")->tag(), "DeadEnemyWithLoot");
  // The opened object is given the id of the event that opened it.
  EXPECT_EQ(Find("Radio")->GetComponent<CollectableResourceHandler>()->eventID, 70);
  EXPECT_EQ(w.log, (Lines{"WaypointEvent Reached 6 0"}));
  // Waypoint 9 has no zone point: its kind-31 event without the item raises nothing (logged);
  // its kind-33 event (first in the table) opens the box anyway.
  w.Progress().DeleteRowData<MetricsTypes::Inventory>(w.Progress().GetTableData<MetricsTypes::Inventory>()[0]->id);
  engine::LogCapture capture;
  w.log.clear();
  // One move leaves waypoint 6 and enters waypoint 9 in the same step, with the exit logged first.
  MoveTo("PlayerMain", 20);
  EXPECT_EQ(w.log, (Lines{"WaypointEvent Leaved 6 0", "WaypointEvent Reached 9 0"}));
  EXPECT_TRUE(capture.Contains("has no zone point"));
  EXPECT_EQ(Find("Box")->tag(), "DeadEnemyWithLoot");
  // Events 71 and 72 both name this box; the id 71 proves that the kind 33 event opened it.
  EXPECT_EQ(Find("Box")->GetComponent<CollectableResourceHandler>()->eventID, 71);
}

TEST_F(WaypointTest, SleepersOfTheWaypointStandUpWithAZombieSound) {
  // The animator controller is copied into the test's own content folder, where the sleepers'
  // "Animators/Character" is looked up.
  std::filesystem::create_directories(w.world.dir.path() / "content/resources/Animators");
  std::filesystem::copy_file(std::string(VALDRA_CONTENT_DIR) + "/resources/Animators/Character.json",
                             w.world.dir.path() / "content/resources/Animators/Character.json");
  auto sleeper = [](const std::string& name, float x) {
    // The sleepers lie at z = 30, well outside the volume, so they are matched by their
    // currentWaypoint and not by where they are.
    return R"({"name": ")" + name + R"(", "tag": "SleepingEnemy", "position": [)" + std::to_string(x) +
           R"(, 0, 30], "components": [{"type": "Animator", "controller": "Animators/Character"},
             {"type": "CharacterManager", "hp": 100}]})";
  };
  Start({Waypoint("Waypoint4", 0), Mover("PlayerMain", "Player", 50), sleeper("Z1", 0), sleeper("Z2", 2),
         sleeper("Z3", 4), sleeper("Z4", 6)});
  auto* audio = w.world.globals->AddComponent<SimpleAudioManager>();
  for (int i = 1; i <= 5; ++i) audio->clipLinks["zombie" + std::to_string(i)] = engine::AudioClip::Make("zombie" + std::to_string(i), 1);
  audio->audioSource = w.world.globals->AddComponent<engine::AudioSource>();
  // The waypoint reaches the sound manager through this global, so it has to be set before the
  // player enters.
  G::O->SimpleAudioManager = audio;
  struct Sleeper {
    const char* name;
    int waypoint;
    bool active;
    float hp;
    // Waking takes three things together: the entered waypoint's number, not being active yet, and
    // hp above zero. Z2, Z3 and Z4 each miss exactly one of them.
    bool wakes;
  } sleepers[] = {{"Z1", 4, false, 100, true}, {"Z2", 5, false, 100, false}, {"Z3", 4, true, 100, false},
                  {"Z4", 4, false, 0, false}};
  for (const auto& s : sleepers) {
    auto* c = Find(s.name)->GetComponent<CharacterManager>();
    c->currentWaypoint = s.waypoint;
    c->isActive = s.active;
    c->hp = s.hp;
  }
  // Sounds are recorded globally, so older entries are dropped before the single expected one is
  // counted.
  engine::PlayedSounds::Get().Clear();
  MoveTo("PlayerMain", 0);
  for (const auto& s : sleepers)
    EXPECT_EQ(Find(s.name)->GetComponent<engine::Animator>()->GetBool("StandingUp"), s.wakes) << s.name;
  const auto& played = engine::PlayedSounds::Get().entries();
  ASSERT_EQ(played.size(), 1u);
  // A result of 0 from rfind started at position 0 means the clip name begins with "zombie";
  // substr(6) then skips those six letters to read the number. Any of the five clips is accepted.
  EXPECT_EQ(played[0].clip.rfind("zombie", 0), 0u);
  const int n = std::stoi(played[0].clip.substr(6));
  EXPECT_GE(n, 1);
  EXPECT_LE(n, 5);
}

// Zone 44 is tied to target 100, whose finish zone 99 is no waypoint here, so walking about cannot
// complete it and the test does so by hand. Zone 45 has no target list and is listed twice in the
// manifest.
TEST_F(WaypointTest, AGatedZoneOpensItsBlockerAndStopsItsEventOnceItsFirstTargetIsDone) {
  Start({Waypoint("Waypoint11", 0, 3, 44), Waypoint("Waypoint12", 20, 31, 45), Mover("PlayerMain", "Player", 50),
         R"({"name": "GateBlocker"})"},
        TargetSql({.id = 100, .type = 1, .finishZone = 99}) + ZoneSql(44, 0, 0, "[100]", "", "GateBlocker", 92) +
            ZoneSql(45, 0, 0, "0", "") + kManifest + "(50, 'Woods', 0, 100, '0', '0', '[44, 45, 45]', '0', '0', '0', '', '0');");
  MoveTo("PlayerMain", 0);  // the zone hands out its first target
  // Being handed the target does not open the gate; the target has to be done.
  EXPECT_EQ(w.log, (Lines{"TargetEvent New 100", "ZoneEvent 44 3", "WaypointEvent Reached 11 0"}));
  EXPECT_NE(Find("GateBlocker"), nullptr);
  // A gate without a target list raises its event on every entry, once per listing.
  w.log.clear();
  MoveTo("PlayerMain", 20);
  EXPECT_EQ(w.log, (Lines{"WaypointEvent Leaved 11 0", "ZoneEvent 45 31", "ZoneEvent 45 31", "WaypointEvent Reached 12 0"}));
  // The stored row is copied, changed and written back through UpdateRowData, so the progress data
  // takes the change as a regular update.
  auto row = std::make_shared<MetricsTypes::Targets>(*w.TargetRow(100));
  row->completed = 1;
  w.Progress().UpdateRowData(row);
  w.log.clear();
  MoveTo("PlayerMain", 0);
  // No ZoneEvent 44 appears now, since the first target of the zone is done.
  EXPECT_EQ(w.log, (Lines{"WaypointEvent Leaved 12 0", "WaypointEvent Reached 11 0"}));
  // A tick of zero length gives the blocker's removal another pass without advancing the game
  // clock.
  w.world.engine.Tick(0.0f);
  EXPECT_EQ(Find("GateBlocker"), nullptr);
}

// The target's finish zone 3 is the number of the very waypoint that hands it out. One entry
// therefore shows the popup, gives the target, raises the zone event and completes the target, all
// before Reached. Examining place targets earlier would miss the one just given.
TEST_F(WaypointTest, TheZoneRunsBeforeThePlayersReachedAndThePlaceTargetIsExaminedLast) {
  Start({Waypoint("Waypoint3", 0, 2, 40), Mover("PlayerMain", "Player", 50)},
        TargetSql({.id = 100, .type = 1, .finishZone = 3, .location = "Woods"}) + PopupSql(90, "smith") +
            ZoneSql(40, 90, 0, "[100]", "smith") + kManifest + "(50, 'Woods', 0, 100, '0', '0', '[40]', '0', '0', '0', '', '0');");
  MoveTo("PlayerMain", 0);
  EXPECT_EQ(w.log, (Lines{"PopupEvent Request 90", "TargetEvent New 100", "ZoneEvent 40 2", "TargetEvent Completed 100",
                          "WaypointEvent Reached 3 0"}));
}

TEST_F(WaypointTest, ASleepingPlaceShowsItsAuraWhileEnergyIsNotFull) {
  // The GameManager component is disabled and serves here as the holder of the aura reference,
  // which points to its inactive child.
  Start({Waypoint("Waypoint2", 0, 5, 0), Mover("PlayerMain", "Player", 50),
         R"({"name": "GameManager", "tag": "GameManager", "components":
              [{"type": "GameManager", "enabled": false, "zonePointAuraPrefab": {"ref": "GameManager/SleepAura"}}],
            "children": [{"name": "SleepAura", "active": false}]})"});
  engine::GameObject* aura = At("Waypoint2")->aura.Get();
  ASSERT_NE(aura, nullptr);
  EXPECT_FALSE(aura->activeSelf());  // 13 of 13
  MoveTo("PlayerMain", 0);
  // With full energy the entry asks for no sleep.
  EXPECT_EQ(w.log, (Lines{"WaypointEvent Reached 2 0"}));
  w.player->energy = 5;
  auto changed = std::make_shared<UpdateStatusEvent>();
  changed->type = "energyChanged";
  // Writing the energy field tells nobody; the aura follows when the status event arrives, with
  // the player still inside.
  w.Send(changed);
  EXPECT_TRUE(aura->activeSelf());
  MoveTo("PlayerMain", 50);
  w.log.clear();
  MoveTo("PlayerMain", 0);
  // Energy is now 5 of 13, so entering asks for sleep before the waypoint is reported.
  EXPECT_EQ(w.log, (Lines{"UpdateStatusEvent iWantToSleep", "WaypointEvent Reached 2 0"}));
}

TEST_F(WaypointTest, ASleepingPlaceWithoutGameManagerAndANamelessWaypointLogAndGoOn) {
  // The capture has to begin before Start, because both messages are logged while the scene sets
  // up.
  engine::LogCapture capture;
  Start({Waypoint("Waypoint2", 0, 5, 0), Waypoint("Gate", 20), Mover("PlayerMain", "Player", 50)});
  EXPECT_TRUE(capture.Contains("finds no object tagged \"GameManager\""));
  EXPECT_TRUE(capture.Contains("no waypoint number in the name 'Gate'"));
  EXPECT_EQ(At("Waypoint2")->aura.Get(), nullptr);
  EXPECT_EQ(At("Gate")->waypointID, 0);
  MoveTo("PlayerMain", 20);
  // The unnamed waypoint keeps the number 0 and still reports the player; the first 0 is the
  // waypoint, the second the player.
  EXPECT_EQ(w.log, (Lines{"WaypointEvent Reached 0 0"}));
}

}  // namespace
}  // namespace level_test

namespace level_test {
namespace {

// Both events match waypoint 5. Event 50 comes first and supplies the delay of 10, the limit of 2
// and route 1, while event 53 merely overwrites spawnEventID.
TEST_F(WaypointTest, TheFirstMatchingSpawnEventDrivesTheRoutineALaterOneOnlyTakesTheId) {
  Start({Waypoint("Waypoint5", 0), Mover("PlayerMain", "Player", 50)},
        kManifest + "(50, 'Woods', 0, 100, '0', '0', '0', '[50, 53]', '0', '0', '', '0');" +
            EventSql(50, 0, 5, "[1]", "0", 10, 2, "0", 0, "") + EventSql(53, 0, 5, "[9]", "0", 1, 5, "0", 0, ""));
  MoveTo("PlayerMain", 0);
  EXPECT_EQ(At("Waypoint5")->spawnEventID, 53);
  // This is enough for one pass of event 50. Event 53 has a delay of 1 second, so its route 9
  // would have begun long before if it were driving a routine.
  Seconds(10.5f);
  EXPECT_EQ(w.Count("RouteEvent Began enemies 1 at 5 (no row)"), 1);
  EXPECT_EQ(w.Count("RouteEvent Began enemies 9 at 5 (no row)"), 0);
}

}  // namespace
}  // namespace level_test
