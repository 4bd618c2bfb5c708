// A character's legs: to a waypoint, a patrol point or a character, the turn in place before
// a leg, arrival, the patrol pauses, and what is missing from the scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/canvas/Animation.hpp"
#include "combat/characters/SightRules.hpp"
#include "engine/core/Log.hpp"
#include "tests/support/combat/BehaviourWorld.hpp"

namespace {

using combat_test::BehaviourWorld;

// Side 3 neither looks around nor fights: only the legs count.
constexpr int kWalker = 3;

class BehaviourWalk : public ::testing::Test {
 protected:
  // Declared before the world, so it is built first and destroyed last and is there for the
  // world's whole life.
  engine::LogCapture log;
  BehaviourWorld b;
  // The state is set here so that a test only has to fill in the target fields; the frame step
  // then picks the leg itself. Without an agent nothing carries the character along, so such tests
  // put it where the leg should end, or far from it.
  CharacterManager* Walker(glm::vec3 at, bool withAgent) {
    CharacterManager* c = b.Add("Walker", kWalker, at, 0, withAgent);
    c->actionType = "moveToWaypoint";
    return c;
  }
};

TEST_F(BehaviourWalk, ALegToAWaypointTurnsFirstThenWalksAndStops) {
  b.Place("Waypoint5", {6, 0, 0});
  CharacterManager* c = Walker({0, 0, 0}, true);
  c->currentWaypoint = 5;
  // Aims at the waypoint's centre instead of a random point of its box, which keeps the distance
  // check below exact.
  c->toWaypointCenter = 1;
  ASSERT_LT(b.Until([&] { return c->isRotating; }), 300);
  // The agent is held during the turn, so walking begins only after it.
  EXPECT_TRUE(c->agent->isStopped());
  b.Frames(2);
  // The waypoint lies toward +x, which is on the right of a character facing +z.
  EXPECT_EQ(c->animator->currentStateName(0), "Turn Right");
  float fastest = 0.0f;
  // The speed is sampled inside the condition because arrival sets it back to 0, and a reading
  // after the loop would show nothing of the walk.
  ASSERT_LT(b.Until([&] {
    fastest = std::max(fastest, c->animator->GetFloat("Speed"));
    return c->actionType != "moveToWaypoint";
  }),
            300);
  EXPECT_GT(fastest, 1.0f);  // "Speed" followed the agent
  EXPECT_EQ(c->actionType, "idle");
  // Arrival counts from a distance of 1, so the character stops short of the waypoint and its
  // position is not compared for equality.
  EXPECT_LE(SightRules::HorizontalDistance(c->gameObject().transform().position(), {6, 0, 0}), 1.0f);
  EXPECT_TRUE(c->agent->isStopped());
  EXPECT_EQ(c->animator->GetFloat("Speed"), 0.0f);
  EXPECT_EQ(c->waypoint.Get(), nullptr);
  EXPECT_EQ(c->currentWaypoint, 0);
  EXPECT_FALSE(c->movingToWaypoint);
  const glm::vec3 facing = BehaviourWorld::Facing(c);
  EXPECT_GT(facing.x, 0.99f);  // turned toward the waypoint, then walked there
}

// Without an agent the character still takes legs and arrives (worms have none).
TEST_F(BehaviourWalk, ArrivalIsAtHorizontalDistanceOneInclusive) {
  struct Case {
    float x;
    bool attackPlayer;
    const char* state;
  } cases[] = {{1.0f, false, "idle"}, {1.0f, true, "attackEnemy"}, {1.001f, false, "moveToWaypoint"}};
  // With this height the full distance of the first row would be the root of 1 + 9, about 3.16,
  // and yet it arrives.
  b.Place("Waypoint2", {0, 3, 0});  // heights do not count
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    CharacterManager* c = Walker({k.x, 0, 0}, false);
    c->currentWaypoint = 2;
    c->toWaypointCenter = 1;
    c->attackPlayer = k.attackPlayer;
    // One frame both picks the leg and finds it finished.
    b.Frames(1);
    EXPECT_EQ(c->actionType, k.state);
    // The number is cleared only by an arrival that ends in idle. It stays 2 when the character
    // goes on to attack, and when 1.001 is still too far.
    EXPECT_EQ(c->currentWaypoint, k.attackPlayer || k.x > 1.0f ? 2 : 0);
    b.engine().Destroy(&c->gameObject());
    b.Frames(1);
  }
}

TEST_F(BehaviourWalk, ArrivalWithAttackPlayerSetsTheAttackSpeed) {
  b.Place("Waypoint2", {0, 0, 0});
  CharacterManager* c = Walker({0.5f, 0, 0}, true);
  c->currentWaypoint = 2;
  c->toWaypointCenter = 1;
  c->attackPlayer = true;
  c->characterAttackSpeed = 4.5f;
  b.Frames(1);
  EXPECT_EQ(c->actionType, "attackEnemy");
  EXPECT_FLOAT_EQ(c->agent->speed(), 4.5f);
}

// The rows go down the order of choice, and the first four leave the later choices filled in to
// show that they lose: the route's waypoint, then nothing unless patrolling, then the fixed patrol
// waypoint, a point of the circle, and a tagged patrol point. A circle of "0" stands for none.
TEST_F(BehaviourWalk, TheNextLegsObject) {
  engine::GameObject* w4 = b.Place("Waypoint4", {10, 0, 10});
  engine::GameObject* w6 = b.Place("Waypoint6", {-10, 0, 10});
  engine::GameObject* circle = b.Place("Circle1", {0, 0, 0});
  // The circle has this one child and the scene one tagged point, so the result is certain even
  // where the choice is drawn.
  engine::GameObject* inCircle = b.Place("Point", {10, 0, -10}, {}, circle);
  engine::GameObject* tagged = b.Place("Tagged", {-10, 0, -10}, {}, nullptr, "PatrolPoint");
  struct Case {
    const char* what;
    int current;
    bool patrolling;
    int patrolWaypoint;
    const char* circle;
    engine::GameObject* expected;
  } cases[] = {
      {"the route's waypoint", 6, true, 4, "Circle1", w6},
      {"not patrolling: none", 0, false, 4, "Circle1", nullptr},
      {"the fixed patrol waypoint", 0, true, 4, "Circle1", w4},
      {"a point of the circle", 0, true, 0, "Circle1", inCircle},
      {"a patrol point", 0, true, 0, "0", tagged},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // More than 1 away from each target; an arrival in this same frame would clear the waypoint
    // before it is compared.
    CharacterManager* c = Walker({0, 0, 5}, false);
    c->currentWaypoint = k.current;
    c->isPatrolling = k.patrolling;
    c->patrolWaypoint = k.patrolWaypoint;
    c->patrolCircle = k.circle;
    c->toWaypointCenter = 1;
    b.Frames(1);
    EXPECT_EQ(c->waypoint.Get(), k.expected);
    if (k.expected) {
      EXPECT_EQ(c->waypointPosition, k.expected->transform().position());
    }
    b.engine().Destroy(&c->gameObject());
    b.Frames(1);
  }
}

TEST_F(BehaviourWalk, ALegPointIsSpreadOverTheWaypointsBox) {
  b.engine().random().Seed(42);
  // A box of 4 by 2 around (10, 10) reaches from 8 to 12 in x and from 9 to 11 in z.
  b.Place("Waypoint2", {10, 0, 10}, {4, 1, 2});
  CharacterManager* c = Walker({-10, 0, -10}, false);
  c->currentWaypoint = 2;
  float minX = 99, maxX = -99, minZ = 99, maxZ = -99;
  for (int i = 0; i < 200; ++i) {
    // With both flags down the next step takes the character as having no leg and draws a new
    // point. Left up, they would keep the old one.
    c->movingToWaypoint = false;
    c->isRotating = false;
    c->Manager();
    const glm::vec3 p = c->waypointPosition;
    // The box is 1 high, but the height is not spread.
    ASSERT_EQ(p.y, 0.0f);
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
  }
  EXPECT_GE(minX, 8.0f);
  EXPECT_LE(maxX, 12.0f);
  EXPECT_GE(minZ, 9.0f);
  EXPECT_LE(maxZ, 11.0f);
  // The outer 0.2 is a twentieth of the width, so 200 even draws would all miss it about once in
  // 28000 runs; the seed fixes the outcome.
  EXPECT_LT(minX, 8.2f);  // spread over the whole box
  EXPECT_GT(maxX, 11.8f);
  c->toWaypointCenter = 1;
  c->movingToWaypoint = false;
  c->isRotating = false;
  c->Manager();
  EXPECT_EQ(c->waypointPosition, glm::vec3(10, 0, 10));
}

// A guarded zone outranks both other rules: its pause is drawn from 5 to 9 seconds for animal and
// person alike, and its number becomes the next waypoint. Otherwise an animal waits 20 seconds and
// a person the patrolDelay of 7.
TEST_F(BehaviourWalk, PatrolPauses) {
  struct Case {
    const char* what;
    bool animal;
    int zone;
    float minDelay;
    float maxDelay;
    int nextWaypoint;
  } cases[] = {
      {"a person", false, 0, 7, 7, 0},
      {"an animal", true, 0, 20, 20, 0},
      {"an animal guarding a zone", true, 8, 5, 9, 8},
      {"a person guarding a zone", false, 8, 5, 9, 8},
  };
  b.Place("Spot", {0, 0, 0}, {}, nullptr, "PatrolPoint");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Half a unit from the spot, so the first frame already arrives and sets the pause.
    CharacterManager* c = Walker({0.5f, 0, 0}, false);
    auto* clips = c->gameObject().AddComponent<engine::Animation>();
    clips->clips = {{"Arm_cock|Walk_fast", 1, true}, {"Arm_cock|eat", 1, true}};
    c->isAnimal = k.animal;
    c->isPatrolling = true;
    c->patrolDelay = 7;
    c->permanentPatrolZoneID = k.zone;
    b.Frames(1);
    // The state is kept while the leg is cleared, which lets the patrol choose its next leg after
    // the pause.
    EXPECT_EQ(c->actionType, "moveToWaypoint");
    EXPECT_FALSE(c->movingToWaypoint);
    EXPECT_EQ(c->waypoint.Get(), nullptr);
    EXPECT_EQ(c->currentWaypoint, k.nextWaypoint);
    EXPECT_GE(c->delay, k.minDelay);
    EXPECT_LE(c->delay, k.maxDelay);
    EXPECT_EQ(c->delay, std::floor(c->delay));  // whole seconds
    if (k.animal) {
      EXPECT_EQ(clips->played(), (std::vector<std::string>{"Arm_cock|Walk_fast", "Arm_cock|eat"}));
    }
    b.engine().Destroy(&c->gameObject());
    b.Frames(1);
  }
}

TEST_F(BehaviourWalk, AMissingLegTargetMakesNoLegAndOneLogLine) {
  b.Place("EmptyCircle", {0, 0, 0});
  struct Case {
    const char* what;
    int current;
    int patrolWaypoint;
    const char* circle;
  } cases[] = {
      {"no such waypoint", 9, 0, "0"},
      {"no such patrol waypoint", 0, 9, "0"},
      {"no such circle", 0, 0, "Circle9"},
      {"an empty circle", 0, 0, "EmptyCircle"},
      {"no patrol point", 0, 0, "0"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The log is shared by the rows, so each one is measured against the count before it.
    const std::size_t before = log.Count("to walk to");
    CharacterManager* c = Walker({5, 0, 5}, true);
    c->currentWaypoint = k.current;
    c->isPatrolling = true;
    c->patrolWaypoint = k.patrolWaypoint;
    c->patrolCircle = k.circle;
    // The state still asks for a leg in these 30 frames, so a message for each attempt would show
    // up as more than one line.
    b.Frames(30);
    EXPECT_FALSE(c->movingToWaypoint);
    EXPECT_EQ(c->waypoint.Get(), nullptr);
    EXPECT_EQ(c->actionType, "moveToWaypoint");
    EXPECT_TRUE(c->agent->isStopped());
    EXPECT_EQ(log.Count("to walk to"), before + 1);
    b.engine().Destroy(&c->gameObject());
    b.Frames(1);
  }
}

TEST(BehaviourWalkCases, ToACharacter) {
  struct Case {
    const char* what;
    int followed;  // characterID; 0 the survivor
    int routeType;
    bool patrolling;
    bool attackPlayer;
    const char* baseAnimation;
    const char* state;
    const char* animatorState;
  } cases[] = {
      {"a friend, then its base animation", 12, 1, false, false, "Sad Idle", "idle", "Sad Idle"},
      {"the survivor on an enemies route", 0, 2, false, false, "0", "idle", "Idle"},
      {"patrolling: a pause, then the patrol", 12, 2, true, false, "Sad Idle", "moveToWaypoint", "Idle"},
      {"attackPlayer", 12, 1, false, true, "Sad Idle", "attackEnemy", "Idle"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The survivor and the friend stand at mirrored places, each about 7.2 from the walker, so
    // both have to be walked to.
    BehaviourWorld b({4, 0, 4});
    CharacterManager* friendly = b.Friend("Friend", {-4, 0, 4}, 0, false);
    friendly->characterID = 12;
    // Not started, the friend does not act on its own and stays a fixed goal.
    friendly->isGameStarted = false;
    CharacterManager* c = b.Add("Walker", kWalker, {0, 0, -2}, 0, true);
    c->actionType = "moveToCharacter";
    c->currentWaypoint = k.followed;
    // Differs from the friend's 12, so the event check below fails if the followed character were
    // reported instead of the walker.
    c->enemyTypeID = 77;
    c->routeID = 5;
    c->routeType = k.routeType;
    c->isPatrolling = k.patrolling;
    c->attackPlayer = k.attackPlayer;
    c->characterAttackSpeed = 4.5f;
    c->patrolDelay = 6;
    c->baseAnimation = k.baseAnimation;
    ASSERT_LT(b.Until([&] { return !b.reached.empty(); }), 200);
    ASSERT_EQ(b.reached.size(), 1u);
    const WaypointEvent& ev = *b.reached[0];
    EXPECT_EQ(ev.status, WaypointEvent::Status::Reached);
    EXPECT_EQ(ev.waypointID, 0);
    EXPECT_EQ(ev.characterID, 77);
    // The route number goes into one of the two fields by route type and the other stays 0: type 1
    // fills the friendly one, type 2 the enemies' one.
    EXPECT_EQ(ev.friendlyRouteID, k.routeType == 1 ? 5 : 0);
    EXPECT_EQ(ev.enemiesRouteID, k.routeType == 1 ? 0 : 5);
    EXPECT_EQ(c->actionType, k.state);
    EXPECT_EQ(c->currentWaypoint, 0);
    EXPECT_EQ(c->waypoint.Get(), nullptr);
    EXPECT_FALSE(c->movingToWaypoint);
    EXPECT_TRUE(c->agent->isStopped());
    // Read in the frame of the arrival, before any of the pause has been counted off.
    EXPECT_FLOAT_EQ(c->delay, k.patrolling ? 6.0f : 0.0f);
    if (k.attackPlayer) {
      EXPECT_FLOAT_EQ(c->agent->speed(), 4.5f);
    }
    // Gives the animator time to change. The base animation is played only when the walk ends in
    // idle; with a patrol or an attack to follow, "Sad Idle" is passed over.
    b.Frames(5);
    EXPECT_EQ(c->animator->currentStateName(0), k.animatorState);
  }
}

}  // namespace
