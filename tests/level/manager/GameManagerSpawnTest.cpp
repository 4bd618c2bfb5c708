// Spawn orders: routes become characters at their start waypoint, dressed, with loot, money and
// hit points, at the route's delays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "combat/characters/CharacterManager.hpp"
#include "combat/player/PlayerManager.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/RouteEvent.hpp"
#include "tests/support/level/LevelStartData.hpp"
#include "tests/support/level/LevelStartWorld.hpp"

namespace {

using levelstart_test::json;
using levelstart_test::LevelStartWorld;
using levelstart_test::Manifest;

// The manifest for Location1 lists nothing, so the level start places no characters and each one
// counted comes from a route raised by the test. Extra statements go last, after the sample rows
// they may refer to.
std::string Data(const std::string& extra = "") {
  return std::string(levelstart_test::kTestRows) + Manifest("Location1", "0", "0", "0", "0", "0") + extra;
}

// Invoke delivers the event before it returns, so a route with delay 0 has its characters in the
// scene when this call ends.
void RaiseEnemies(int id, int zone = 0) {
  auto ev = std::make_shared<RouteEvent>();
  ev->enemiesRouteID = id;
  ev->permanentPatrolZoneID = zone;
  G::O->EventsServer->Invoke(ev);
}
void RaiseFriendly(int id) {
  auto ev = std::make_shared<RouteEvent>();
  ev->friendlyRouteID = id;
  G::O->EventsServer->Invoke(ev);
}

// The route characters (active ones with a route order), in the order they were made.
std::vector<CharacterManager*> Spawned(LevelStartWorld& w) {
  std::vector<CharacterManager*> out;
  for (auto* m : w.world.engine.FindObjectsOfType<CharacterManager>())
    if (m->routeID != 0 || m->gameObject().CompareTag("SleepingEnemy")) out.push_back(m);
  return out;
}

// The wait before each character grows by the route's delay: with delay 4 the waits are 4, 8 and
// 12, which puts the characters at 4, 12 and 24 seconds. For route 1 they are 8 and 16, hence 8
// and 24.
TEST(GameManagerSpawn, DelaysAddUpCharacterByCharacter) {
  struct Case {
    int route;
    std::vector<float> times;  // seconds after the event
  } cases[] = {
      {50, {0.0f, 0.0f}},         // delay 0: inside the raising call
      {51, {4.0f, 12.0f, 24.0f}},  // delay 4: 4, 4 + 8, 12 + 12
      {1, {8.0f, 24.0f}},         // the sample's bandits: delay 8
  };
  for (const Case& c : cases) {
    LevelStartWorld w;
    w.Boot(Data());
    w.Start();
    RaiseEnemies(c.route);
    std::vector<float> seen;
    // Characters made inside the raising call exist before any tick, so they are entered with time
    // 0 here and the loop below counts only newcomers.
    std::size_t count = Spawned(w).size();
    for (int i = 0; i < static_cast<int>(c.times.size()); ++i)
      if (i < static_cast<int>(count)) seen.push_back(0.0f);
    float t = 0.0f;
    const float dt = 0.05f;
    // Ends as soon as enough characters have appeared. The limit of 30 seconds lies above the
    // latest expected time, 24, and keeps a route that never spawns from looping for ever.
    while (t < 30.0f && seen.size() < c.times.size()) {
      w.world.engine.Tick(dt);
      t += dt;
      for (std::size_t now = Spawned(w).size(); count < now; ++count) seen.push_back(t);
    }
    ASSERT_EQ(seen.size(), c.times.size()) << "route " << c.route;
    // The tolerance of one and a half ticks, 0.075 seconds, allows for times being seen only at
    // the end of a tick.
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.times[i], dt * 1.5f) << "route " << c.route << " #" << i;
  }
}

// What was made before the routine ended stays in the scene: route 54 keeps the one character that
// came before its missing type.
TEST(GameManagerSpawn, RoutesThatDoNotSpawn) {
  struct Case {
    const char* what;
    int route;
    std::size_t made;
  } cases[] = {
      {"a re-route (generation type 1) spawns nothing", 52, 0},
      {"a missing start waypoint ends the routine", 53, 0},
      {"a missing type ends the routine there", 54, 1},
      {"an unknown route is refused", 999, 0},
  };
  for (const Case& c : cases) {
    LevelStartWorld w;
    w.Boot(Data());
    w.Start();
    RaiseEnemies(c.route);  // must not throw into the raiser
    w.Advance(1.0f);
    EXPECT_EQ(Spawned(w).size(), c.made) << c.what;
  }
}

// Unlike a missing type, a missing model costs only that one character. Both ways of lacking a
// model come first in the route, so the third type shows that it went on.
TEST(GameManagerSpawn, AModellessTypeIsSkippedAndTheRouteGoesOn) {
  LevelStartWorld w;
  w.Boot(Data());
  w.Start();
  RaiseEnemies(55);  // types 53 (no model listed), 54 (a model the scene lacks), 50
  auto made = Spawned(w);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->enemyTypeID, 50);
  EXPECT_TRUE(w.log.Contains("type 53 of route 55 lists no model"));
  EXPECT_TRUE(w.log.Contains("no character model named 'ghost'"));
}

TEST(GameManagerSpawn, AHostileIsPlacedDressedAndOrdered) {
  LevelStartWorld w;
  w.Boot(Data());
  w.Start();
  // The second argument is the patrol zone, which must arrive unchanged in the character's
  // permanentPatrolZoneID.
  RaiseEnemies(50, 7);
  auto made = Spawned(w);
  ASSERT_EQ(made.size(), 2u);
  CharacterManager& c = *made[0];
  engine::GameObject& go = c.gameObject();
  EXPECT_EQ(go.tag(), "Enemy");
  EXPECT_TRUE(go.activeInHierarchy());
  const glm::vec3 p = go.transform().position();
  EXPECT_FLOAT_EQ(p.x, -6.0f);  // Waypoint5
  EXPECT_FLOAT_EQ(p.z, 0.0f);
  const glm::vec3 forward = go.transform().rotation() * glm::vec3(0, 0, 1);
  // A turn of 90 degrees about the vertical axis takes forward from +z to +x.
  EXPECT_NEAR(forward.x, 1.0f, 1e-4f);  // the waypoint's heading of 90 degrees
  // Type 50: cap, gas mask and pistol; the pistol is a ranged weapon (type 3), so its shooting
  // factor applies: 10 x 1 (cap) x 1 (mask) x 1.2.
  EXPECT_TRUE(go.Find("mixamorig:Hips/HatSlot/Cap")->activeSelf());
  EXPECT_TRUE(go.Find("mixamorig:Hips/MaskSlot/GasMask")->activeSelf());
  EXPECT_TRUE(go.Find("mixamorig:Hips/RightHandSlot/Pistol")->activeSelf());
  EXPECT_FALSE(go.Find("mixamorig:Hips/RightHandSlot/Knife")->activeSelf());
  EXPECT_EQ(c.activeWeapon.Get(), go.Find("mixamorig:Hips/RightHandSlot/Pistol"));
  EXPECT_FLOAT_EQ(c.attackDamage, 12.0f);
  EXPECT_FLOAT_EQ(c.characterAttackSpeed, 4.0f);
  EXPECT_EQ(c.weaponType, 3);
  EXPECT_FLOAT_EQ(c.pistolFireDelay, 0.4f);
  // Level 1 and the default multiplier: 100 + 0.1 x 100 x 1.
  EXPECT_FLOAT_EQ(c.hp, 110.0f);
  EXPECT_FLOAT_EQ(c.dictHP, 110.0f);
  EXPECT_EQ(c.xp, 25);
  // Hostiles get no character id and side 2; a friend gets its type as id and side 1.
  EXPECT_EQ(c.characterID, 0);
  EXPECT_EQ(c.playerSide, 2);
  EXPECT_EQ(c.enemyTypeID, 50);
  EXPECT_EQ(c.permanentPatrolZoneID, 7);
  EXPECT_TRUE(c.attackPlayer);  // attack type 1
  EXPECT_FALSE(c.isPatrolling);
  EXPECT_EQ(c.routeID, 50);
  EXPECT_EQ(c.routeType, 2);
  EXPECT_EQ(c.lastWaypointID, 6);
  EXPECT_EQ(c.actionType, "moveToWaypoint");
  // The amount is drawn at random and no seed is set here, so only its bounds can be tested.
  EXPECT_GE(c.moneyDrop, 5);
  EXPECT_LE(c.moneyDrop, 50);
}

TEST(GameManagerSpawn, HitPointsFollowThePlayersLevel) {
  LevelStartWorld w;
  w.Boot(Data());
  // Experience and story step together decide the level, so both are set before the route is
  // raised.
  w.playerData->exp = 300;  // level 3 of the sample levels at step 2
  w.Progress().SetVariable("main_scenario_id", 2);
  // Checked first, so a change in the sample levels shows up here and not as a wrong hit point
  // value below.
  ASSERT_EQ(w.playerData->getPlayerLevel(), 3);
  w.Start();
  RaiseEnemies(50);
  ASSERT_FALSE(Spawned(w).empty());
  // 100 + 0.1 x 100 x 3 for level 3, where level 1 gives 110.
  EXPECT_FLOAT_EQ(Spawned(w)[0]->hp, 130.0f);
}

TEST(GameManagerSpawn, AnUnarmedTypeKeepsItsModelsFireDelayAndTheLootCountRules) {
  LevelStartWorld w;
  // Route 60 is added for this test: one unarmed type, attack type 2 and a patrol circle of its
  // own.
  w.Boot(Data("INSERT INTO EnemiesRoutes (id, enemy_type, start_zone, finish_zone, finish_zone_type, delay, "
              "generation_type, speed, attack_type, patrol_circle) VALUES (60, '[51]', 5, 6, 1, 0, 2, 3, 2, 'C9');"));
  w.Start();
  RaiseEnemies(60);
  ASSERT_EQ(Spawned(w).size(), 1u);
  CharacterManager& c = *Spawned(w)[0];
  EXPECT_EQ(c.weaponType, 0);
  EXPECT_FLOAT_EQ(c.pistolFireDelay, 0.3f);  // the model's own
  EXPECT_EQ(c.activeWeapon.Get(), nullptr);
  EXPECT_FALSE(c.gameObject().Find("mixamorig:Hips/RightHandSlot/Knife")->activeSelf());
  EXPECT_FLOAT_EQ(c.attackDamage, 5.0f);
  // loot_drop_count 5 over a pool of two: item, money, item; max_money 3 pays 3.
  ASSERT_EQ(c.lootDrop->size(), 3u);
  EXPECT_NE(c.lootDrop->at(0)->item_id, 0);
  // A money entry has item id 0 and carries the amount in placement.
  EXPECT_EQ(c.lootDrop->at(1)->item_id, 0);
  EXPECT_EQ(c.lootDrop->at(1)->placement, 3);
  EXPECT_NE(c.lootDrop->at(2)->item_id, 0);
  // The two items differ, so nothing is drawn twice; that is why a count of 5 ends at what the
  // pool can give.
  EXPECT_NE(c.lootDrop->at(0)->item_id, c.lootDrop->at(2)->item_id);
  EXPECT_EQ(c.moneyDrop, 3);
  // Attack type 2 patrols around the finish waypoint with the route's circle.
  EXPECT_TRUE(c.isPatrolling);
  EXPECT_EQ(c.patrolWaypoint, 6);
  EXPECT_EQ(c.patrolCircle, "C9");
}

TEST(GameManagerSpawn, AFriendUsesAndRemembersItsHitPoints) {
  LevelStartWorld w;
  w.Boot(Data());
  json scene = levelstart_test::DefaultScene();
  // The default scene has no model for this friend, so one is added beside the others before the
  // start.
  scene["objects"][0]["children"][0]["children"].push_back(levelstart_test::BanditModel("trader"));
  w.Start(scene);
  RaiseFriendly(50);
  ASSERT_EQ(Spawned(w).size(), 1u);
  CharacterManager& first = *Spawned(w)[0];
  EXPECT_EQ(first.gameObject().tag(), "Character");
  EXPECT_EQ(first.characterID, 52);
  EXPECT_EQ(first.playerSide, 1);
  EXPECT_FLOAT_EQ(first.hp, 80.0f);  // no multiplier for friends
  EXPECT_FLOAT_EQ(first.dictHP, 80.0f);
  EXPECT_FLOAT_EQ(first.visibility, 4.0f);  // doubled
  EXPECT_EQ(first.baseAnimation, "Sad Idle");
  EXPECT_TRUE(first.isWaitingForPlayer);
  EXPECT_EQ(first.toWaypointCenter, 1);
  EXPECT_EQ(first.weaponType, 1);  // the knife
  bool stored = false;
  auto row = w.Progress().GetRowData<MetricsTypes::CharactersPermanentHP>(52, stored);
  ASSERT_TRUE(stored);  // the first spawn remembers the type's hit points
  EXPECT_EQ(row->hp, 80);

  // Changes the remembered value between two spawns. The second friend starts with these 25
  // points, while dictHP still comes from the type.
  row->hp = 25;  // hurt earlier
  w.Progress().UpdateRowData(row);
  RaiseFriendly(50);  // a route raised twice spawns twice
  ASSERT_EQ(Spawned(w).size(), 2u);
  EXPECT_FLOAT_EQ(Spawned(w)[1]->hp, 25.0f);
  EXPECT_FLOAT_EQ(Spawned(w)[1]->dictHP, 80.0f);  // a revival restores full health
  // The second spawn reads the existing row and adds none.
  EXPECT_EQ(w.Progress().GetTableData<MetricsTypes::CharactersPermanentHP>().size(), 1u);
}

TEST(GameManagerSpawn, AFailedWriteLeavesNoHalfMadeFriend) {
  LevelStartWorld w;
  w.Boot(Data());
  json scene = levelstart_test::DefaultScene();
  scene["objects"][0]["children"][0]["children"].push_back(levelstart_test::BanditModel("trader"));
  w.Start(scene);
  // The progress file refuses writes to the remembered hit points.
  {
    // Remembering the hit points on a first spawn is an INSERT, so this trigger makes that spawn
    // fail halfway, after the level has started normally.
    SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER no_hp BEFORE INSERT ON CharactersPermanentHP BEGIN SELECT RAISE(FAIL, 'disk full'); END;");
  }
  RaiseFriendly(50);
  // A tick of zero length lets the engine finish a frame without moving any delay forward.
  w.world.engine.Tick(0.0f);
  EXPECT_TRUE(w.Tagged("Character").empty());
  EXPECT_TRUE(w.log.Contains("route 50 stopped at type 52"));
  // Starts as true, so the lookup itself has to report that no row exists.
  bool stored = true;
  w.Progress().GetRowData<MetricsTypes::CharactersPermanentHP>(52, stored);
  EXPECT_FALSE(stored);
}

TEST(GameManagerSpawn, ASleeperLiesInactive) {
  LevelStartWorld w;
  w.Boot(Data());
  w.Start();
  RaiseEnemies(56);
  ASSERT_EQ(w.Tagged("SleepingEnemy").size(), 1u);
  auto* c = w.Tagged("SleepingEnemy")[0]->GetComponent<CharacterManager>();
  EXPECT_FALSE(c->isActive);
  EXPECT_EQ(c->currentWaypoint, 6);
}

// A character made before the start signal must not get it by hand, as the bus still brings it to
// everyone. One made afterwards has missed it and gets it at once, provided there is a player and
// it is alive.
TEST(GameManagerSpawn, ALateCharacterGetsTheStartOnlyWhileThePlayerLives) {
  struct Case {
    const char* what;
    bool started;
    bool playerAlive;
    bool withPlayer;
    bool expected;
  } cases[] = {
      {"before the signal: the bus brings it", false, true, true, false},
      {"after the signal, player alive", true, true, true, true},
      {"after the signal, player dead", true, false, true, false},
      {"after the signal, no player", true, true, false, false},
  };
  for (const Case& c : cases) {
    LevelStartWorld w;
    w.Boot(Data());
    json scene = levelstart_test::DefaultScene();
    if (!c.withPlayer) scene["objects"][0]["components"][0]["player"] = nullptr;
    GameManager& gm = w.Start(scene);
    gm.isGameStarted = c.started;
    // In the case without a player the handle is empty, so the flag is set only if there is one.
    if (PlayerManager* p = gm.playerManager.Get()) p->isActive = c.playerAlive;
    RaiseEnemies(50);
    ASSERT_EQ(Spawned(w).size(), 2u) << c.what;
    EXPECT_EQ(Spawned(w)[0]->isGameStarted, c.expected) << c.what;
  }
}

TEST(GameManagerSpawn, TheSameSeedGivesTheSameCharacters) {
  auto run = [](std::uint64_t seed) {
    LevelStartWorld w;
    w.Boot(Data());
    // Seeded before the start and the spawn, so both draw from the same sequence in each run.
    w.world.engine.random().Seed(seed);
    w.Start();
    RaiseEnemies(50);
    std::vector<std::string> out;
    for (auto* c : Spawned(w)) {
      // Money, loot in its order and the weapon's name are joined into one text per character, so
      // one comparison covers all the random choices.
      std::string s = std::to_string(c->moneyDrop) + ":";
      for (const auto& r : *c->lootDrop) s += std::to_string(r->item_id) + "/" + std::to_string(r->placement) + " ";
      s += c->activeWeapon.Get() ? c->activeWeapon.Get()->name() : "-";
      out.push_back(s);
    }
    return out;
  };
  EXPECT_EQ(run(42), run(42));
  // Without this, two runs that spawned nothing would also compare equal.
  EXPECT_EQ(run(42).size(), 2u);
}

}  // namespace
