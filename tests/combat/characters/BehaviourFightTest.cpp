// A character's fight: the hostile's reach, chase and giving up, the turns in place, the
// friendly rifleman's choice of target, the shot, and an animal's panic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "tests/support/combat/BehaviourWorld.hpp"

namespace {

using combat_test::BehaviourWorld;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const glm::quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

class BehaviourFight : public ::testing::Test {
 protected:
  engine::LogCapture log;
  BehaviourWorld b;

  // A bullet template (inactive, as the scenes keep them) and a weapon in the hand at `at`.
  engine::GameObject* Arm(CharacterManager* c, glm::vec3 at) {
    engine::GameObject* bullet = b.engine().CreateObject("Bullet");
    bullet->AddComponent<ExplodingProjectile>();
    bullet->SetActive(false);
    c->bulletPrefab = bullet;
    engine::GameObject* weapon = b.engine().CreateObject("Pistol", &c->gameObject());
    weapon->transform().SetPosition(at);
    c->activeWeapon = weapon;
    return bullet;
  }
  // The live projectiles (the template is inactive).
  std::vector<ExplodingProjectile*> Shots() { return b.engine().FindObjectsOfType<ExplodingProjectile>(false); }
};

TEST(BehaviourFightCases, AHostilesReachChaseAndGivingUp) {
  struct Case {
    const char* what;
    int weapon;
    float distance;  // of the survivor, along +x
    bool swinging;   // the melee hooks' isAttacking
    int zone;
    bool stopped;
    bool attackingFlag;  // the animator's "isAttacking" after the step
    const char* state;
    bool patrolling;
  } cases[] = {
      {"melee within reach", 1, 1.4f, false, 0, true, true, "attackEnemy", false},
      {"melee between reach and offset", 1, 1.6f, false, 0, true, true, "attackEnemy", false},
      {"melee chasing", 1, 3.0f, false, 0, false, false, "attackEnemy", false},
      {"melee swinging does not chase", 1, 3.0f, true, 0, true, true, "attackEnemy", false},
      {"melee giving up", 1, 6.0f, false, 0, false, false, "moveToWaypoint", false},
      {"melee giving up to its zone", 1, 6.0f, false, 8, false, false, "moveToWaypoint", true},
      {"ranged leaving reach gives up at once", 3, 5.3f, true, 0, false, false, "moveToWaypoint", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BehaviourWorld b({k.distance, 0, 0});
    CharacterManager* c = b.Hostile("Hostile", {0, 0, 0}, k.weapon);
    c->visibility = 0.0f;  // the reach alone decides here
    c->actionType = "attackEnemy";
    c->currentWaypoint = 4;
    c->permanentPatrolZoneID = k.zone;
    c->isAttacking = k.swinging;
    c->animator->SetBool("isAttacking", true);
    b.Frames(1);
    EXPECT_EQ(c->agent->isStopped(), k.stopped);
    EXPECT_EQ(c->animator->GetBool("isAttacking"), k.attackingFlag);
    EXPECT_EQ(c->actionType, k.state);
    EXPECT_EQ(c->isPatrolling, k.patrolling);
    if (k.patrolling) {
      EXPECT_EQ(c->patrolWaypoint, 8);
      EXPECT_EQ(c->currentWaypoint, 0);
    } else {
      EXPECT_EQ(c->currentWaypoint, 4);  // kept, whatever it was
    }
    if (k.weapon == 3) {
      EXPECT_FALSE(c->isAttacking);
    }
    if (k.distance < 1.5f) {  // turned toward the survivor at its turning speed (20 degrees a frame)
      const glm::vec3 facing = BehaviourWorld::Facing(c);
      EXPECT_NEAR(std::atan2(facing.x, facing.z), glm::radians(20.0f), 1e-3f);
    }
  }
}

TEST_F(BehaviourFight, ARangedHostileTurnsThenShoots) {
  b.survivor->gameObject().transform().SetPosition({4, 0, 0});
  CharacterManager* c = b.Hostile("Gunman", {0, 0, 0}, 3, false);
  c->visibility = 0.0f;
  c->actionType = "attackEnemy";
  c->attackDamage = 12.0f;
  c->pistolFireDelay = 0.5f;
  Arm(c, {0, 1, 0});
  b.Frames(1);
  EXPECT_TRUE(c->isRotating);
  ASSERT_LT(b.Until([&] { return !Shots().empty(); }), 50);
  EXPECT_NEAR(BehaviourWorld::Facing(c).x, 1.0f, 1e-3f);
  EXPECT_EQ(c->animator->currentStateName(0), "Pistol");
  ExplodingProjectile* shot = Shots()[0];
  EXPECT_FLOAT_EQ(shot->damage, 12.0f);
  EXPECT_EQ(shot->whoShot.Get(), &c->gameObject());
  EXPECT_GT(c->rangedAttackTimer, 0.0f);
  // Toward the survivor raised by 0.65, 1.5 units a frame whatever the frame time.
  const glm::vec3 start = shot->gameObject().transform().position();
  const glm::vec3 heading = glm::normalize(glm::vec3(4, 0.65f, 0) - start);
  b.Frames(1, 0.05f);
  EXPECT_NEAR(glm::distance(shot->gameObject().transform().position(), start + heading * 1.5f), 0.0f, 1e-4f);
  // The cooldown holds the next turn.
  EXPECT_FALSE(c->isRotating);
}

TEST_F(BehaviourFight, TheShot) {
  CharacterManager* c = b.Friend("Shooter", {0, 0, 0}, 3, false);
  c->isGameStarted = false;
  c->pistolFireDelay = 0.5f;
  c->attackDamage = 7.0f;
  engine::GameObject* flash = b.engine().CreateObject("Flash");
  flash->SetActive(false);
  c->muzzlePrefab = flash;
  // Without a projectile: no shot, no cooldown.
  EXPECT_FALSE(c->FireBullet({0, 0, 10}, true));
  EXPECT_EQ(c->rangedAttackTimer, 0.0f);

  Arm(c, {0, 1, 0});
  engine::GameObject* weapon = c->activeWeapon.Get();
  engine::GameObject* barrel = b.engine().CreateObject("Barrel", weapon);
  engine::GameObject* tip = b.engine().CreateObject("Tip", barrel);
  tip->SetTag("MuzzlePoint");
  tip->transform().SetPosition({0, 1, 0.4f});
  const engine::RoutineId shot = c->FireBullet({0, 0.35f, 10}, true);
  EXPECT_FLOAT_EQ(c->rangedAttackTimer, 0.5f);
  b.Frames(1);
  EXPECT_TRUE(Shots().empty());  // 0.2 s first
  ASSERT_LT(b.Until([&] { return !Shots().empty(); }, 3), 3);
  ASSERT_EQ(Shots().size(), 1u);
  engine::GameObject* bullet = &Shots()[0]->gameObject();
  EXPECT_NEAR(bullet->transform().position().z, 0.0f, 1e-4f);
  EXPECT_NEAR((bullet->transform().rotation() * engine::kForward).z, 1.0f, 1e-4f);
  std::vector<engine::GameObject*> flashes;
  for (engine::GameObject* root : b.engine().AllRoots())
    if (root->name() == "Flash" && root->activeSelf()) flashes.push_back(root);
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_NEAR(glm::distance(flashes[0]->transform().position(), glm::vec3(0, 1, 0.6f)), 0.0f, 1e-4f);
  // It flies 3 s, then the routine waits the fire delay.
  ASSERT_LT(b.Until([&] { return Shots().empty(); }, 100), 100);
  b.Frames(2);
  EXPECT_TRUE(c->IsRoutineRunning(shot));
  b.Frames(8);
  EXPECT_FALSE(c->IsRoutineRunning(shot));

  // Without a weapon: the cooldown, no shot.
  c->activeWeapon = nullptr;
  c->rangedAttackTimer = 0.0f;
  c->FireBullet({0, 0, 10}, true);
  EXPECT_FLOAT_EQ(c->rangedAttackTimer, 0.5f);
  b.Frames(5);
  EXPECT_TRUE(Shots().empty());
}

// An aim point on the muzzle gives no direction: the projectile and the flash stay where they
// are made, with a finite facing, and nothing NaN reaches the world.
TEST_F(BehaviourFight, AShotAimedAtItsOwnMuzzleStaysPut) {
  CharacterManager* c = b.Friend("Shooter", {0, 0, 0}, 3, false);
  c->isGameStarted = false;
  Arm(c, {0, 1, 0});
  engine::GameObject* flash = b.engine().CreateObject("Flash");
  flash->SetActive(false);
  c->muzzlePrefab = flash;
  c->FireBullet({0, 0.35f, 0}, true);
  b.Frames(3);
  ASSERT_EQ(Shots().size(), 1u);
  engine::GameObject* bullet = &Shots()[0]->gameObject();
  b.Frames(3);
  EXPECT_EQ(bullet->transform().position(), glm::vec3(0, 1, 0));
  EXPECT_TRUE(Finite(bullet->transform().rotation()));
  for (engine::GameObject* root : b.engine().AllRoots()) {
    EXPECT_TRUE(Finite(root->transform().position())) << root->name();
    if (root->name() == "Flash" && root->activeSelf()) {
      EXPECT_EQ(root->transform().position(), glm::vec3(0, 1, 0));
    }
  }
}

TEST_F(BehaviourFight, TurnsEndOnAStepUnderADegree) {
  struct Case {
    const char* what;
    glm::vec3 point;
    int frames;  // until the turn is over
    const char* animation;  // seen while turning; a one-step turn is over before it plays
  } cases[] = {
      {"half a degree to the right", {std::sin(glm::radians(0.5f)) * 10, 0, std::cos(glm::radians(0.5f)) * 10}, 1, ""},
      {"a right angle to the left", {-10, 0, 0}, 11, "Turn Left"},
      {"a right angle to the right", {10, 0, 0}, 11, "Turn Right"},
      {"on the spot", {0, 0, 0}, 1, ""},
      {"straight above", {0, 5, 0}, 1, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CharacterManager* c = b.Add("Turner", 3, {0, 0, 0}, 0, true);
    c->isGameStarted = false;
    c->rotateSpeed = 90.0f;  // 9 degrees a step at 0.1 s
    const glm::vec3 facing = BehaviourWorld::Facing(c);
    c->RotateToThePoint(k.point);
    EXPECT_TRUE(c->isRotating);
    std::string seen;
    const int frames = b.Until(
        [&] {
          if (c->animator->currentStateName(0) != "Idle") seen = c->animator->currentStateName(0);
          return !c->isRotating;
        },
        50);
    EXPECT_EQ(frames, k.frames);
    EXPECT_EQ(seen, k.animation);
    EXPECT_FALSE(c->agent->isStopped());  // resumed at the end
    const glm::vec3 now = BehaviourWorld::Facing(c);
    ASSERT_TRUE(Finite(now));
    if (k.point.x == 0.0f) EXPECT_NEAR(glm::distance(now, facing), 0.0f, 1e-5f);  // nowhere to turn: kept
    else EXPECT_NEAR(glm::dot(now, glm::normalize(k.point)), 1.0f, 1e-4f);
    b.Frames(2);
    EXPECT_EQ(c->animator->currentStateName(0), "Idle");
    b.engine().Destroy(&c->gameObject());
    b.Frames(1);
  }
}

TEST_F(BehaviourFight, ATurnTowardAnEnemyOnTheSpotEndsAndShootsWithoutNaN) {
  CharacterManager* c = b.Hostile("Gunman", {0, 0, 0}, 4, false);
  c->isGameStarted = false;
  engine::GameObject* target = b.engine().CreateObject("Target");
  target->transform().SetPosition({0, 0, 0});
  const glm::quat before = c->gameObject().transform().rotation();
  c->RotateToTheSpecificEnemy(target);
  b.Frames(2);
  EXPECT_FALSE(c->isRotating);
  EXPECT_EQ(c->gameObject().transform().rotation(), before);
  EXPECT_EQ(c->animator->currentStateName(0), "Rifle");
  EXPECT_FALSE(c->RotateToTheSpecificEnemy(nullptr));
  EXPECT_FALSE(c->isRotating);
}

TEST(BehaviourFightCases, TheFriendlyRiflemansTarget) {
  struct Case {
    const char* what;
    std::vector<glm::vec3> hostiles;  // made in this order
    int inactive;                     // index of an inactive one, or -1
    bool wall;                        // between the rifleman and the first
    bool friendBetween;               // a friend in the line to the first
    int expected;                     // index, -1 none
  } cases[] = {
      {"the nearest", {{0, 0, 3}, {2, 0, 0}}, -1, false, false, 1},
      {"a tie: the first found", {{0, 0, 3}, {3, 0, 0}}, -1, false, false, 0},
      {"at exactly the reach: none", {{0, 0, 5}}, -1, false, false, -1},
      {"an inactive one is passed", {{0, 0, 2}, {0, 0, 4}}, 0, false, false, 1},
      {"a wall hides the nearer", {{0, 0, 2}, {-4, 0, 0}}, -1, true, false, 1},
      {"a friend in the line of fire hides it", {{0, 0, 3}}, -1, false, true, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BehaviourWorld b;
    std::vector<CharacterManager*> hostiles;
    for (const glm::vec3& at : k.hostiles) {
      hostiles.push_back(b.Hostile("Hostile", at, 0, false));
      hostiles.back()->isGameStarted = false;
    }
    if (k.inactive >= 0) hostiles[static_cast<std::size_t>(k.inactive)]->isActive = false;
    b.Chest("Chest", {0, 0, 1});  // always nearest, never a target
    if (k.wall) b.Wall({-1, -1, 0.8f}, {1, 2, 1.2f});
    if (k.friendBetween) b.Friend("Between", {0, 0, 1.5f}, 0, false)->isGameStarted = false;
    CharacterManager* rifleman = b.Friend("Rifleman", {0, 0, 0}, 4, false);
    rifleman->actionType = "attackEnemy";
    rifleman->visibility = 0.0f;
    b.Frames(1);
    engine::GameObject* expected = k.expected < 0 ? nullptr : &hostiles[static_cast<std::size_t>(k.expected)]->gameObject();
    EXPECT_EQ(rifleman->enemyToAttack.Get(), expected);
    EXPECT_EQ(rifleman->actionType, expected ? "attackEnemy" : "idle");
    EXPECT_EQ(rifleman->isRotating, expected != nullptr);
  }
}

TEST_F(BehaviourFight, AnAnimalPanicsNearTheSurvivorAndKeepsItsFacingWhenStill) {
  b.survivor->gameObject().transform().SetPosition({0, 0, -2.5f});
  CharacterManager* animal = b.Add("Cock", 3, {0, 0, 0}, 0, true);
  animal->isAnimal = true;
  animal->panicDistance = 3.0f;
  animal->basicAgentSpeed = 2.0f;
  const glm::quat before = animal->gameObject().transform().rotation();
  b.Frames(2);
  EXPECT_TRUE(animal->inPanicMode);
  EXPECT_FLOAT_EQ(animal->agent->speed(), 4.0f);
  EXPECT_EQ(animal->gameObject().transform().rotation(), before);  // a still agent turns nothing
}

}  // namespace

namespace {

bool FiniteTree(engine::GameObject& go) {
  const engine::Transform& t = go.transform();
  if (!Finite(t.position()) || !Finite(t.rotation())) return false;
  for (std::size_t i = 0; i < go.childCount(); ++i)
    if (!FiniteTree(*go.GetChild(i))) return false;
  return true;
}

// Seeded crowds of both sides with every weapon, some stacked on one spot or on the survivor,
// fight for 20 s while the survivor wanders: no transform ever holds a NaN, no cooldown or pause
// is left negative by more than a frame, and every target is a live character.
TEST(BehaviourFightCases, SeededRandomFightsKeepEveryTransformFinite) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));  // replay: run this seed alone
    BehaviourWorld b({0, 0, 0});
    engine::Random random(seed);
    b.engine().random().Seed(seed);
    engine::GameObject* bullet = b.engine().CreateObject("Bullet");
    bullet->AddComponent<ExplodingProjectile>();
    bullet->SetActive(false);
    b.Place("Waypoint1", {8, 0, 8}, {3, 1, 3});
    engine::GameObject* circle = b.Place("Circle1", {0, 0, 0});
    b.Place("P1", {-8, 0, 0}, {}, circle);
    b.Place("P2", {0, 0, 0}, {}, circle);  // on the survivor's start
    std::vector<CharacterManager*> crowd;
    int shots = 0;  // frames with a projectile in flight
    int turns = 0;
    for (int i = 0; i < 12; ++i) {
      const bool stacked = i % 4 == 0;
      const glm::vec3 at = stacked ? glm::vec3(2, 0, 2)
                                   : glm::vec3(random.Range(-10.0f, 10.0f), 0.0f, random.Range(-10.0f, 10.0f));
      CharacterManager* c = b.Add("C" + std::to_string(i), i % 2 ? 1 : 2, at, random.Range(0, 5), i % 3 != 0);
      c->visibility = random.Range(0.0f, 8.0f);
      c->bulletPrefab = bullet;
      c->activeWeapon = b.engine().CreateObject("Gun", &c->gameObject());
      c->isPatrolling = i % 5 == 0;
      c->patrolCircle = "Circle1";
      c->isAnimal = i == 7;
      c->patrolDelay = 1;
      const char* states[] = {"idle", "moveToWaypoint", "moveToCharacter", "attackEnemy"};
      c->actionType = states[random.Range(0, 4)];
      c->currentWaypoint = c->actionType == "moveToWaypoint" ? 1 : 0;
      crowd.push_back(c);
    }
    for (int frame = 0; frame < 200; ++frame) {
      if (frame % 20 == 0)
        b.survivor->gameObject().transform().SetPosition({random.Range(-6.0f, 6.0f), 0.0f, random.Range(-6.0f, 6.0f)});
      if (frame == 100) crowd[1]->isActive = false;  // a fallen target is let go
      b.Frames(1);
      for (engine::GameObject* root : b.engine().AllRoots()) ASSERT_TRUE(FiniteTree(*root)) << root->name() << " frame " << frame;
      for (CharacterManager* c : crowd) {
        ASSERT_GE(c->rangedAttackTimer, -0.1f) << c->gameObject().name();
        ASSERT_GE(c->delay, -0.1f) << c->gameObject().name();
        if (engine::GameObject* target = c->enemyToAttack.Get(); target && frame > 100) {
          ASSERT_NE(target, &crowd[1]->gameObject()) << c->gameObject().name();
        }
      }
      shots += !b.engine().FindObjectsOfType<ExplodingProjectile>(false).empty();
      turns += static_cast<int>(std::count_if(crowd.begin(), crowd.end(), [](CharacterManager* c) { return c->isRotating; }));
    }
    EXPECT_GT(shots, 0);  // the fights did fight
    EXPECT_GT(turns, 0);
  }
}

}  // namespace
