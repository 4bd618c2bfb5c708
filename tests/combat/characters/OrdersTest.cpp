// A character's own orders: re-routing by route rows of generation type 1 (who is listed, how
// often, the staggered pause, the side, waiting and destination), bad rows and lists, and the
// guarded zone's call to patrol.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Log.hpp"
#include "foundation/events/RouteEvent.hpp"
#include "foundation/events/WaypointEvent.hpp"
#include "tests/support/combat/CombatWorld.hpp"

namespace {

using combat_test::CombatWorld;

// Route rows of the re-routing tests, ids 901 and up.
const char* kRoutes = R"SQL(
INSERT INTO FriendlyRoutes (id, friendly_type, start_zone, finish_zone, finish_zone_type, delay, generation_type,
    speed, is_waiting, next_main_scenario, next_extra_scenario, animation, is_center, attack_type) VALUES
  (901, '[31, 32, 31]', 1, 6, 1, 2, 1, 2.5, 1, 4, 5, 'Wave', 1, 2),
  (903, '[31]', 1, 6, 1, 2, 2, 2.5, 1, 0, 0, '0', 0, 0),
  (904, '["31", 31.5, true, {"id": 31}, [31], null]', 1, 6, 1, 2, 1, 2.5, 1, 0, 0, '0', 0, 0),
  (905, '31, 32', 1, 6, 1, 2, 1, 2.5, 1, 0, 0, '0', 0, 0),
  (906, '[32, 31.0]', 1, 9, 3, 0, 1, 2.5, 0, 0, 0, '0', 0, 0);
INSERT INTO EnemiesRoutes (id, enemy_type, start_zone, finish_zone, finish_zone_type, delay, generation_type,
    speed, attack_type, patrol_circle) VALUES
  (902, '[31]', 1, 0, 2, 0, 1, 4, 4, 'Circle1'),
  (907, '[0]', 1, 8, 1, 0, 1, 4, 1, '0');
)SQL";

class Orders : public ::testing::Test {
 protected:
  engine::LogCapture log;
  CombatWorld w;
  CharacterManager* trader = nullptr;  // a friend, id 31
  CharacterManager* guard = nullptr;   // a friend, id 32
  CharacterManager* bandit = nullptr;  // a spawned hostile, id 0

  void SetUp() override {
    w.pw.world.EditDictionary(kRoutes);
    w.Boot();
    w.AddDirector();
    trader = Friend("Trader", 31);
    guard = Friend("Guard", 32);
    bandit = w.AddCharacter("Bandit", "Enemy", {0, 0, 0}, true);
    bandit->actionType = "idle";
  }
  CharacterManager* Friend(const char* name, int id) {
    CharacterManager* c = w.AddCharacter(name, "Character", {0, 0, 0}, true);
    c->characterID = id;
    c->playerSide = 1;
    c->actionType = "idle";
    return c;
  }
  void Route(int friendly, int enemies, RouteEvent::Phase phase = RouteEvent::Phase::Began) {
    auto ev = std::make_shared<RouteEvent>();
    ev->phase = phase;
    ev->friendlyRouteID = friendly;
    ev->enemiesRouteID = enemies;
    w.Bus().Invoke(ev);
  }
};

// What each listed character takes from a friendly row: listed twice, the trader's pause is
// the later position's; the guard's is its own position's.
TEST_F(Orders, AFriendlyRowReRoutesEveryListedCharacter) {
  trader->isPatrolling = false;
  trader->patrolCircle = "Circle9";
  trader->movingToWaypoint = true;
  trader->delay = 0.5f;
  Route(901, 0);
  struct Case {
    CharacterManager* c;
    float delay;
  } cases[] = {{trader, 6.0f}, {guard, 4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c->gameObject().name());
    EXPECT_EQ(c.c->routeID, 901);
    EXPECT_EQ(c.c->routeType, 1);
    EXPECT_EQ(c.c->playerSide, 1);
    EXPECT_EQ(c.c->toWaypointCenter, 1);
    EXPECT_FALSE(c.c->movingToWaypoint);
    EXPECT_FLOAT_EQ(c.c->agent->speed(), 2.5f);
    EXPECT_TRUE(c.c->isPatrolling);  // attack type 2: the finish waypoint is its patrol point
    EXPECT_EQ(c.c->patrolWaypoint, 6);
    EXPECT_EQ(c.c->patrolCircle, "0");  // a friendly row has no circle
    EXPECT_FLOAT_EQ(c.c->delay, c.delay);
    EXPECT_TRUE(c.c->isWaitingForPlayer);
    EXPECT_EQ(c.c->actionType, "moveToWaypoint");
    EXPECT_EQ(c.c->currentWaypoint, 6);
    EXPECT_EQ(c.c->lastWaypointID, 6);
  }
  EXPECT_EQ(bandit->routeID, 0);  // not listed
  EXPECT_EQ(bandit->actionType, "idle");
}

// An enemies row turns a friend to side 2 under its own tag, never makes it wait, and a walk to
// a character leaves the finish waypoint of the last walk.
TEST_F(Orders, AnEnemiesRowMakesAFriendHostileButKeepsItsTag) {
  Route(901, 0);
  Route(0, 902);
  EXPECT_EQ(trader->routeID, 902);
  EXPECT_EQ(trader->routeType, 2);
  EXPECT_EQ(trader->playerSide, 2);
  EXPECT_EQ(trader->gameObject().tag(), "Character");
  EXPECT_FALSE(trader->isWaitingForPlayer);
  EXPECT_EQ(trader->actionType, "moveToCharacter");
  EXPECT_EQ(trader->currentWaypoint, 0);
  EXPECT_EQ(trader->lastWaypointID, 6);
  EXPECT_TRUE(trader->isPatrolling);  // attack type 4: over the circle's points
  EXPECT_EQ(trader->patrolCircle, "Circle1");
  EXPECT_EQ(trader->patrolWaypoint, 0);
  EXPECT_FLOAT_EQ(trader->delay, 6.0f);  // no delay in the row: the pause stays
  EXPECT_EQ(guard->routeID, 901);
}

// Rows and events that move nobody; only the list that is no JSON array is logged.
TEST_F(Orders, WhatMovesNobody) {
  struct Case {
    const char* what;
    int friendly, enemies;
    RouteEvent::Phase phase;
    bool logged;
  } cases[] = {
      {"a route's end", 901, 0, RouteEvent::Phase::Ended, false},
      {"no route id", 0, 0, RouteEvent::Phase::Began, false},
      {"a spawning row (generation 2)", 903, 0, RouteEvent::Phase::Began, false},
      {"entries that are not numbers, or a fraction", 904, 0, RouteEvent::Phase::Began, false},
      {"a list that is no JSON array", 905, 0, RouteEvent::Phase::Began, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    Route(c.friendly, c.enemies, c.phase);
    for (CharacterManager* m : {trader, guard, bandit}) {
      EXPECT_EQ(m->routeID, 0) << m->gameObject().name();
      EXPECT_EQ(m->actionType, "idle");
      EXPECT_FALSE(m->isWaitingForPlayer);
    }
    // One line per character that heard it.
    EXPECT_EQ(log.Count("not a JSON array"), c.logged ? 3u : 0u);
  }
}

// A whole number written as 31.0 is 31; a destination of another type leaves state and point;
// a listed 0 re-routes the spawned hostiles, whose id is 0.
TEST_F(Orders, ListedIdsAndDestinationTypes) {
  trader->currentWaypoint = 3;
  trader->lastWaypointID = 3;
  Route(906, 0);
  EXPECT_EQ(trader->routeID, 906);
  EXPECT_EQ(guard->routeID, 906);
  EXPECT_FLOAT_EQ(trader->delay, 0.0f);
  EXPECT_EQ(trader->actionType, "idle");
  EXPECT_EQ(trader->currentWaypoint, 3);
  EXPECT_EQ(trader->lastWaypointID, 3);
  EXPECT_FALSE(trader->isWaitingForPlayer);
  EXPECT_FALSE(trader->isPatrolling);
  Route(0, 907);
  EXPECT_EQ(bandit->routeID, 907);
  EXPECT_EQ(bandit->actionType, "moveToWaypoint");
  EXPECT_EQ(bandit->lastWaypointID, 8);
  EXPECT_EQ(trader->routeID, 906);
}

// Random lists of ids, texts, fractions and others, seeded: a character takes the row exactly
// when its id is listed as a number, and its pause is its last such position times the delay.
TEST_F(Orders, RandomListsApplyAtTheLastListedPosition) {
  const char* others[] = {"\"31\"", "31.5", "true", "null", "[31]", "{\"id\": 31}", "32", "-31", "0"};
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    engine::Random random(seed);
    trader->routeID = 0;
    trader->delay = 0.25f;
    CharacterManager::BaseEventData row;
    row.generation_type = 1;
    row.routeID = 900 + static_cast<int>(seed);
    row.delay = random.Range(0, 4);
    row.finish_zone_type = 1;
    row.finish_zone = 6;
    const int n = random.Range(0, 7);
    int last = 0;
    row.characterType = "[";
    for (int i = 1; i <= n; ++i) {
      const bool listed = random.Range(0, 3) == 0;
      if (listed) last = i;
      row.characterType += std::string(i > 1 ? ", " : "") + (listed ? (random.Range(0, 2) ? "31" : "31.0") : others[random.Range(0, 9)]);
    }
    row.characterType += "]";
    SCOPED_TRACE(row.characterType);
    trader->GetEventFromBase(row);
    EXPECT_EQ(trader->routeID, last ? row.routeID : 0);
    EXPECT_FLOAT_EQ(trader->delay, last && row.delay > 0 ? static_cast<float>(last * row.delay) : 0.25f);
  }
}

// A character that plays its own base animation returns to "Idle" at once when re-routed.
TEST_F(Orders, AReRoutedCharacterWithABaseAnimationStandsUp) {
  for (CharacterManager* c : {trader, guard}) c->animator->CrossFade("Sad Idle", 0.0f);
  trader->baseAnimation = "Sad Idle";
  w.Frames(1, 0.1f);
  Route(901, 0);
  w.Frames(1, 0.1f);
  EXPECT_EQ(trader->animator->currentStateName(0), "Idle");
  EXPECT_EQ(guard->animator->currentStateName(0), "Sad Idle");  // base animation "0"
}

// A route id missing from its table: each character logs the data layer's error and keeps its
// order, and the listeners after them still hear the event.
TEST_F(Orders, AMissingRouteRowIsLoggedByEachCharacterAndTheBusGoesOn) {
  int heardAfter = 0;
  engine::Handle<engine::Object> owner(&bandit->gameObject());
  w.Bus().AddListener<RouteEvent>(owner, this, [&](const auto&) { ++heardAfter; });
  EXPECT_NO_THROW(Route(99901, 0));
  EXPECT_NO_THROW(Route(0, 99902));
  EXPECT_EQ(heardAfter, 2);
  EXPECT_EQ(log.Count("route not applied"), 6u);
  EXPECT_EQ(trader->routeID, 0);
}

// The player entering or leaving a guarded zone: its hostiles patrol it, whatever they did.
TEST_F(Orders, AGuardedZoneCallsItsHostilesToPatrol) {
  struct Case {
    const char* what;
    int zone;
    int side;
    WaypointEvent::Status status;
    int waypoint;
    int who;
    bool called;
  } cases[] = {
      {"the player enters", 7, 2, WaypointEvent::Status::Reached, 7, 0, true},
      {"the player leaves", 7, 2, WaypointEvent::Status::Leaved, 7, 0, true},
      {"another waypoint", 7, 2, WaypointEvent::Status::Reached, 8, 0, false},
      {"a character, not the player", 7, 2, WaypointEvent::Status::Reached, 7, 5, false},
      {"a friend guards nothing", 7, 1, WaypointEvent::Status::Reached, 7, 0, false},
      {"no zone", 0, 2, WaypointEvent::Status::Reached, 0, 0, false},
  };
  engine::GameObject* target = w.engine().CreateObject("Target");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bandit->permanentPatrolZoneID = c.zone;
    bandit->playerSide = c.side;
    bandit->isPatrolling = false;
    bandit->patrolWaypoint = 2;
    bandit->currentWaypoint = 3;
    bandit->actionType = "attackEnemy";
    bandit->movingToWaypoint = true;
    bandit->enemyToAttack = target;
    auto ev = std::make_shared<WaypointEvent>();
    ev->status = c.status;
    ev->waypointID = c.waypoint;
    ev->characterID = c.who;
    w.Bus().Invoke(ev);
    EXPECT_EQ(bandit->isPatrolling, c.called);
    EXPECT_EQ(bandit->currentWaypoint, c.called ? 0 : 3);
    EXPECT_EQ(bandit->patrolWaypoint, c.called ? 7 : 2);
    EXPECT_EQ(bandit->actionType, c.called ? "moveToWaypoint" : "attackEnemy");
    EXPECT_TRUE(bandit->movingToWaypoint);
    EXPECT_EQ(bandit->enemyToAttack.Get(), target);
  }
}

}  // namespace
