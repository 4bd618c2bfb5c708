// A character's frame step in a scene: what stops it, its sight among characters and of the
// survivor, the pauses.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "tests/support/combat/BehaviourWorld.hpp"

namespace {

using combat_test::BehaviourWorld;

class BehaviourSight : public ::testing::Test {
 protected:
  engine::LogCapture log;
  BehaviourWorld b;
  // A looker at the origin facing +z that would keep chasing, paused so that a notice shows as
  // the pause cleared.
  CharacterManager* Looker(int side, int weapon) {
    CharacterManager* c = b.Add("Looker", side, {0, 0, 0}, weapon, false);
    c->visibility = 5.0f;
    c->pursuitDistance = 100.0f;
    c->delay = 10.0f;
    return c;
  }
};

// A world of its own for each case.
TEST(BehaviourSightCases, AmongCharacters) {
  struct Case {
    const char* what;
    int side;
    int weapon;
    glm::vec3 at;       // the candidate
    int candidateWeapon;
    bool wallAhead;     // across the looker's facing line, nearer than the candidate
    bool wallBetween;   // across the line to the candidate, off the facing line
    bool noticed;
  } cases[] = {
      {"ranged hostile, unarmed friend at exactly sight", 2, 3, {3, 0, 4}, 0, false, false, true},
      {"ranged hostile, friend just beyond", 2, 3, {3, 0, 4.01f}, 0, false, false, false},
      {"ranged hostile, friend behind", 2, 4, {0, 0, -3}, 1, false, false, true},
      {"melee hostile, knife friend ahead", 2, 1, {0, 0, 2}, 1, false, false, false},
      {"melee hostile, unarmed friend ahead", 2, 0, {0, 0, 2}, 0, false, false, false},
      {"melee hostile, pistol friend aside", 2, 1, {3, 0, 1}, 3, false, false, true},
      {"melee hostile, rifle friend behind", 2, 2, {0, 0, -2}, 4, false, false, false},
      {"melee hostile, a wall ahead hides the friend aside", 2, 1, {3, 0, 1}, 3, true, false, false},
      {"melee hostile, a wall toward the friend does not", 2, 1, {3, 0, 1}, 3, false, true, true},
      {"ranged friend, hostile behind", 1, 3, {0, 0, -4}, 0, false, false, true},
      {"melee friend does not look", 1, 1, {0, 0, 2}, 3, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BehaviourWorld world;
    CharacterManager* looker = world.Add("Looker", c.side, {0, 0, 0}, c.weapon, false);
    looker->visibility = 5.0f;
    looker->pursuitDistance = 100.0f;
    looker->delay = 10.0f;
    world.Add("Candidate", c.side == 1 ? 2 : 1, c.at, c.candidateWeapon, false)->isGameStarted = false;
    if (c.wallAhead) world.Wall({-0.5f, -1, 1}, {0.5f, 2, 1.5f});
    if (c.wallBetween) world.Wall({1.3f, -1, 0.2f}, {1.7f, 2, 0.8f});
    world.Frames(1);
    EXPECT_EQ(looker->delay == 0.0f, c.noticed);
    EXPECT_EQ(looker->actionType == "attackEnemy", c.noticed) << looker->actionType;
    if (c.side == 2) {
      EXPECT_EQ(looker->enemyToAttack.Get(), nullptr);  // a notice names no target
    }
  }
}

// The noticed friend is not the target: the survivor is, unless a hit named one.
TEST(BehaviourSightCases, ANoticingHostileGoesForTheSurvivorUnlessAHitNamedItsTarget) {
  for (const bool hit : {false, true}) {
    SCOPED_TRACE(hit ? "hit by the friend" : "not hit");
    BehaviourWorld world({4, 0, 0});
    world.Wall({1.5f, -1, -1}, {2, 2, 1});  // the survivor is out of its sight
    CharacterManager* hostile = world.Hostile("Gunman", {0, 0, 0}, 3, false);
    hostile->visibility = 5.0f;
    CharacterManager* friendly = world.Friend("Friend", {0, 0, -3}, 0, false);
    friendly->isGameStarted = false;
    if (hit) hostile->enemyToAttack = &friendly->gameObject();
    world.Frames(12);
    EXPECT_EQ(hostile->actionType, "attackEnemy");
    EXPECT_TRUE(hostile->isFirstTimeSeePlayer);  // noticed the friend, not the survivor
    const glm::vec3 facing = BehaviourWorld::Facing(hostile);
    if (hit) {
      EXPECT_NEAR(facing.z, -1.0f, 1e-3f);
    } else {
      EXPECT_NEAR(facing.x, 1.0f, 1e-3f);
    }
  }
}

// A friendly rifleman beside a closed chest (tagged "Enemy" as hostiles are) neither notices
// nor takes it: once it shot at one for ever.
TEST_F(BehaviourSight, AFriendlyRiflemanLeavesAClosedChestAlone) {
  engine::GameObject* bullet = b.engine().CreateObject("Bullet");
  bullet->AddComponent<ExplodingProjectile>();
  bullet->SetActive(false);
  CharacterManager* rifleman = Looker(1, 4);
  rifleman->bulletPrefab = bullet;
  rifleman->activeWeapon = b.engine().CreateObject("Rifle", &rifleman->gameObject());
  CharacterManager* chest = b.Chest("Chest", {0, 0, 2});
  for (int i = 0; i < 30; ++i) {
    b.Frames(1);
    ASSERT_NE(rifleman->enemyToAttack.Get(), &chest->gameObject());
  }
  EXPECT_GT(rifleman->delay, 0.0f);  // not noticed
  rifleman->delay = 0.0f;
  rifleman->actionType = "attackEnemy";  // even when fighting, the chest is no target
  b.Frames(30);
  EXPECT_EQ(rifleman->enemyToAttack.Get(), nullptr);
  EXPECT_EQ(rifleman->actionType, "idle");
  EXPECT_EQ(b.engine().FindObjectsOfType<ExplodingProjectile>(true).size(), 1u);  // the template only
}

TEST_F(BehaviourSight, ATaggedObjectWithoutACharacterIsPassedOver) {
  CharacterManager* looker = Looker(2, 3);
  engine::GameObject* statue = b.engine().CreateObject("Statue");
  statue->SetTag("Character");
  statue->transform().SetPosition({0, 0, 1});
  b.Frames(3);
  EXPECT_GT(looker->delay, 0.0f);
  EXPECT_EQ(looker->actionType, "idle");
}

TEST(BehaviourSightCases, OfTheSurvivor) {
  struct Case {
    const char* what;
    int side;
    const char* state;
    glm::vec3 survivorAt;
    bool wall;
    bool seen;
  } cases[] = {
      {"behind its back, at exactly sight", 2, "idle", {0, 0, -3}, false, true},
      {"while walking a route", 2, "moveToWaypoint", {2, 0, 0}, false, true},
      {"just beyond sight", 2, "idle", {0, 0, -3.01f}, false, false},
      {"behind a wall", 2, "idle", {0, 0, -3}, true, false},
      {"a friend does not look for it", 1, "idle", {0, 0, -1}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BehaviourWorld world(c.survivorAt);
    CharacterManager* hostile = world.Add("Hostile", c.side, {0, 0, 0}, 0, false);
    hostile->visibility = 3.0f;
    hostile->delay = 10.0f;
    hostile->actionType = c.state;
    if (c.wall) world.Wall({-2, -1, -2}, {2, 2, -1.5f});
    world.Frames(5);
    EXPECT_EQ(hostile->delay == 0.0f, c.seen);
    EXPECT_EQ(hostile->actionType == "attackEnemy", c.seen);
    EXPECT_EQ(hostile->isFirstTimeSeePlayer, !c.seen);
    const auto& played = engine::PlayedSounds::Get().entries();
    ASSERT_EQ(played.size(), c.seen ? 1u : 0u);  // the growl once, however long it sees
    if (!c.seen) continue;
    ASSERT_EQ(played[0].clip.rfind("zombie", 0), 0u);
    const int n = std::stoi(played[0].clip.substr(6));
    EXPECT_TRUE(n >= 1 && n <= 5) << n;
  }
}

TEST_F(BehaviourSight, ADeadSurvivorStopsEveryCharacterWithoutChangingItsState) {
  CharacterManager* walker = b.Hostile("Walker", {5, 0, 0}, 1);
  b.Place("Waypoint3", {5, 0, 10});
  walker->actionType = "moveToWaypoint";
  walker->currentWaypoint = 3;
  walker->toWaypointCenter = 1;
  walker->animator->SetBool("isAttacking", true);
  b.Frames(20);
  ASSERT_FALSE(walker->agent->isStopped());
  b.survivor->isActive = false;
  b.Frames(1);
  EXPECT_TRUE(walker->agent->isStopped());
  EXPECT_FALSE(walker->animator->GetBool("isAttacking"));
  EXPECT_EQ(walker->actionType, "moveToWaypoint");
}

TEST_F(BehaviourSight, ATargetWithoutACharacterHoldsTheStepAndAFallenOneIsLetGo) {
  CharacterManager* hostile = Looker(2, 1);
  hostile->actionType = "attackEnemy";
  engine::GameObject* post = b.engine().CreateObject("Post");
  hostile->enemyToAttack = post;
  b.Frames(5);
  EXPECT_FLOAT_EQ(hostile->delay, 10.0f);  // the step ends before the pause counts
  EXPECT_EQ(hostile->actionType, "attackEnemy");

  CharacterManager* fallen = b.Friend("Fallen", {10, 0, 10});
  fallen->isActive = false;
  hostile->enemyToAttack = &fallen->gameObject();
  hostile->animator->SetBool("isAttacking", true);
  b.Frames(1);
  EXPECT_EQ(hostile->enemyToAttack.Get(), nullptr);
  EXPECT_EQ(hostile->actionType, "idle");
  EXPECT_FALSE(hostile->animator->GetBool("isAttacking"));
  EXPECT_NEAR(hostile->delay, 9.9f, 1e-4f);
}

TEST_F(BehaviourSight, ThePausesAndTheShotCooldown) {
  CharacterManager* hostile = Looker(2, 0);
  hostile->visibility = 1.0f;
  hostile->rangedAttackTimer = 0.25f;
  b.Frames(3);  // the cooldown holds everything, the pause too
  EXPECT_FLOAT_EQ(hostile->delay, 10.0f);
  b.Frames(1);
  EXPECT_LT(hostile->rangedAttackTimer, 0.0f);
  EXPECT_NEAR(hostile->delay, 9.9f, 1e-4f);
  // Sight works during the pause and ends it.
  b.survivor->gameObject().transform().SetPosition({0, 0, -1});
  b.Frames(1);
  EXPECT_EQ(hostile->delay, 0.0f);
  EXPECT_EQ(hostile->actionType, "attackEnemy");
}

TEST_F(BehaviourSight, AWaitingCharacterMovesOnlyWithTheSurvivorNear) {
  CharacterManager* waiter = b.Hostile("Waiter", {0, 0, 0});
  waiter->playerSide = 3;  // no sight: only the waiting counts here
  waiter->isWaitingForPlayer = true;
  waiter->waitingForPlayerDistance = 4.0f;
  waiter->animator->SetFloat("Speed", 2.0f);
  b.Frames(1);
  EXPECT_TRUE(waiter->agent->isStopped());
  EXPECT_EQ(waiter->animator->GetFloat("Speed"), 0.0f);
  b.survivor->gameObject().transform().SetPosition({0, 0, -3});
  b.Frames(1);
  EXPECT_FALSE(waiter->agent->isStopped());
}

}  // namespace
