// The angler worm: its sight (never turning), its attacks, its spit flying scaled by the frame
// time, and its death without raid figures or money.
#include <gtest/gtest.h>

#include "combat/animation/WormStateMachineBehaviour.hpp"
#include "engine/core/Log.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/RouteEvent.hpp"
#include "tests/support/combat/WormWorld.hpp"

namespace {

using combat_test::WormWorld;

// The tolerance is an absolute distance, not one per axis, and a gap of exactly eps still passes.
// Callers use it for positions reached by summed float steps, where exact equality would be too
// strict.
bool Near(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) { return glm::length(a - b) <= eps; }

// A world of its own for each case; the worm at the origin facing +z, sight 5, FOV 0.
TEST(StaticCharacterManagerCases, Sight) {
  // The edges differ in kind: the distance limit is inclusive, so 5 is seen and 5.01 is not, while
  // the angle limit is strict. A survivor at (2, 0, 0) gives a dot of 0 against +z, equal to the
  // FOV, and stays unseen; moving to z 0.05 lifts the dot to about 0.025 and is enough.
  struct Case {
    const char* what;
    glm::vec3 survivor;
    float yaw;   // the worm's spawned facing, degrees about up
    bool wall;   // a wall across the line to the survivor
    bool sees;
  } cases[] = {
      {"ahead, close", {0, 0, 2}, 0, false, true},
      {"ahead at exactly sight", {0, 0, 5}, 0, false, true},
      {"just beyond sight", {0, 0, 5.01f}, 0, false, false},
      {"back turned, close", {0, 0, -1}, 0, false, false},
      {"side on: the dot equals the FOV", {2, 0, 0}, 0, false, false},
      {"just inside the FOV", {2, 0, 0.05f}, 0, false, true},
      {"a wall between", {0, 0, 3}, 0, true, false},
      {"spawned facing away: it never turns", {0, 0, 2}, 180, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WormWorld world(c.survivor);
    // The box spans z 1.3 to 1.7, between the worm at 0 and the survivor at 3, so distance and
    // angle both pass in this case and only the blocked line can keep the worm idle.
    if (c.wall) world.b.Wall({-1, -1, 1.3f}, {1, 2, 1.7f});
    StaticCharacterManager* worm = world.Worm({0, 0, 0}, c.yaw);
    const glm::quat facing = worm->gameObject().transform().rotation();
    world.Frames(3);
    EXPECT_EQ(worm->actionType, c.sees ? "attackEnemy" : "idle");
    EXPECT_EQ(worm->isAttacking, c.sees);
    const std::string state = WormWorld::State(worm);
    if (c.sees) EXPECT_TRUE(state == "attack 1" || state == "attack 2") << state;
    else EXPECT_EQ(state, "idle battle");
    // Compared exactly with the rotation taken before the frames, not through a tolerance, so even
    // a slight turn towards the survivor fails.
    EXPECT_TRUE(worm->gameObject().transform().rotation() == facing);
  }
}

// One frame is enough in both directions: whatever actionType held before is overwritten from what
// the worm sees now, so an order left by other code does not last and losing sight ends the attack
// order.
TEST(StaticCharacterManager, ActionTypeIsRecomputedEveryFrame) {
  WormWorld world({0, 0, -3});  // behind it
  StaticCharacterManager* worm = world.Worm();
  worm->actionType = "moveToCharacter";  // as a hit would leave it
  world.Frames(1);
  EXPECT_EQ(worm->actionType, "idle");
  world.b.survivor->gameObject().transform().Teleport({0, 0, 3});
  world.Frames(1);
  EXPECT_EQ(worm->actionType, "attackEnemy");
  world.b.survivor->gameObject().transform().Teleport({0, 0, -3});
  world.Frames(1);
  EXPECT_EQ(worm->actionType, "idle");
}

TEST(StaticCharacterManager, AttackStateIsChosenAtRandomAndWaitsForTheLastOne) {
  // Indexed by the digit that ends the state name: "attack 1" gives '1' - '0' = 1. Slot 0 stays
  // unused, and the ASSERT on the name keeps the index within the array.
  int seen[3] = {0, 0, 0};
  for (std::uint64_t seed = 1; seed <= 16; ++seed) {
    WormWorld world({0, 0, 3});
    // Seeded before the worm exists and before a frame runs, so its choice of attack depends on
    // this seed alone and the run repeats exactly. Over the 16 seeds both attacks have to turn up.
    world.engine().random().Seed(seed);
    StaticCharacterManager* worm = world.Worm();
    world.Frames(4);
    const std::string state = WormWorld::State(worm);
    ASSERT_TRUE(state == "attack 1" || state == "attack 2") << state;
    ++seen[state.back() - '0'];
  }
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);

  // While isAttacking holds, no new attack starts.
  WormWorld world({0, 0, 3});
  StaticCharacterManager* worm = world.Worm();
  worm->isAttacking = true;
  world.Frames(3);
  EXPECT_EQ(WormWorld::State(worm), "idle battle");
  // Sight and the start of an attack are separate steps: the flag holds back the animation, yet
  // the order still follows the survivor in view.
  EXPECT_EQ(worm->actionType, "attackEnemy");
}

// The hook is called by hand and no frame runs, so nothing but its enter and exit calls can change
// the flag. The exit call is what lets the next attack start.
TEST(StaticCharacterManager, TheAttackHookHoldsIsAttackingWhileTheStateRuns) {
  WormWorld world;
  StaticCharacterManager* worm = world.Worm({0, 0, 0}, 0, 2, true);
  WormStateMachineBehaviour hook;
  auto& animator = *worm->gameObject().GetComponent<engine::Animator>();
  engine::AnimatorStateInfo info;
  info.shortName = "attack 1";
  hook.OnStateEnter(animator, info, 0);
  EXPECT_TRUE(worm->isAttacking);
  hook.OnStateExit(animator, info, 0);
  EXPECT_FALSE(worm->isAttacking);
}

// Heads 1 and 2 spit from their bones; otherwise the spit starts at the worm's own position. Only
// a valid head whose bone is absent is worth a warning, and it comes once although the event fires
// twice; an argument outside 1 and 2 falls back silently.
TEST(StaticCharacterManagerCases, SpitStart) {
  struct Case {
    const char* what;
    int head;
    bool heads;       // the bones are there
    glm::vec3 from;   // the worm stands at (1, 0, 0)
    int logs;         // warnings after two events
  } cases[] = {
      {"head 1 by its bone", 1, true, {0.5f, 1.0f, 0.0f}, 0},
      {"head 2 by its bone", 2, true, {1.5f, 1.2f, 0.0f}, 0},
      {"head 1 without the bone", 1, false, {1, 0, 0}, 1},
      {"argument 0", 0, true, {1, 0, 0}, 0},
      {"argument 3", 3, true, {1, 0, 0}, 0},
      {"argument -1", -1, true, {1, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    WormWorld world({1, 0, 4});
    StaticCharacterManager* worm = world.Worm({1, 0, 0}, 0, 2, c.heads);
    worm->isAttacking = true;  // no attack of its own meanwhile
    worm->MeleeAttackDamage(c.head);
    worm->MeleeAttackDamage(c.head);
    const auto spits = world.Spits();
    ASSERT_EQ(spits.size(), 2u);
    // No frame has run since the two calls, so this is the place of birth, before any flight.
    EXPECT_TRUE(Near(spits[0]->transform().position(), c.from));
    EXPECT_EQ(log.Count("no head bone"), static_cast<std::size_t>(c.logs));
  }
}

TEST(StaticCharacterManager, TheAttackClipsEventSpitsTheWormsDamageAndTheSpitEndsByItsHit) {
  WormWorld world({0, 0, 3});
  StaticCharacterManager* worm = world.Worm();
  // Added to the template before the attack, so that the spit copied from it carries the component
  // whose damage and shooter are checked below.
  world.slime->AddComponent<ExplodingProjectile>();
  worm->isAttacking = true;
  worm->gameObject().GetComponent<engine::Animator>()->CrossFade("attack 2", 0.0f);
  int frames = 0;
  // The limit of 12 frames turns a clip event that does not fire into a failed count below instead
  // of an endless loop.
  while (world.Spits().empty() && frames < 12) {
    world.Frames(1, 0.1f);
    ++frames;
  }
  EXPECT_EQ(frames, 7);  // the event at 0.6 s of the clip
  const auto spits = world.Spits();
  ASSERT_GE(spits.size(), 1u);
  auto* projectile = spits[0]->GetComponent<ExplodingProjectile>();
  ASSERT_NE(projectile, nullptr);
  EXPECT_FLOAT_EQ(projectile->damage, 9.0f);
  EXPECT_EQ(projectile->whoShot.Get(), &worm->gameObject());
  // Read once the spit exists but before it lands, so the later difference is the damage of
  // exactly one hit.
  const float hp = world.b.survivor->hp;
  // It hits the survivor by its own hit, long before its 3 s are up.
  world.Frames(10, 0.1f);
  EXPECT_TRUE(world.Spits().empty());
  EXPECT_FLOAT_EQ(world.b.survivor->hp, hp - 9.0f);
}

// The spit moves throwingForce units per second of game time: the same way in the same time at
// any frame rate, and nothing along a zero aim.
TEST(StaticCharacterManagerCases, ScaledFlight) {
  // With a force of 8, half a second covers 4 units whatever the frame length. A target y of -0.65
  // cancels the raise and leaves a level aim: (3, 0, 4) has length 5, so the direction is (0.6, 0,
  // 0.8) and the spit ends at (2.4, 0, 3.2). The zero aim has no direction to normalise and must
  // stay put, not turn into NaN.
  struct Case {
    const char* what;
    float dt;
    int frames;
    glm::vec3 to;     // from the origin; the aim is raised by 0.65
    glm::vec3 after;  // where the spit is
  } cases[] = {
      {"20 frames a second for 0.5 s", 0.05f, 10, {0, -0.65f, 10}, {0, 0, 4}},
      {"10 frames a second for 0.5 s", 0.1f, 5, {0, -0.65f, 10}, {0, 0, 4}},
      {"raised aim", 0.1f, 5, {3, -0.65f, 4}, {2.4f, 0, 3.2f}},
      {"a zero aim", 0.1f, 5, {0, -0.65f, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The survivor stands behind the worm, out of its sight, so the worm adds no spit of its own
    // and the count of one below holds.
    WormWorld world({0, 0, -10});
    StaticCharacterManager* worm = world.Worm({5, 0, 5});
    worm->throwingForce = 8.0f;
    ASSERT_TRUE(worm->FireBullet({0, 0, 0}, c.to).value);
    world.Frames(c.frames, c.dt);
    const auto spits = world.Spits();
    ASSERT_EQ(spits.size(), 1u);
    EXPECT_TRUE(Near(spits[0]->transform().position(), c.after, 1e-3f)) << spits[0]->transform().position().z;
  }
}

// Frames default to 0.1 s: after 29 of them, 2.9 s, the spit still flies, and after 32 it is gone.
// The routine gets one more frame before it is checked, as it may end later than the object it
// removes.
TEST(StaticCharacterManager, ASpitThatHitsNothingIsGoneAfterThreeSeconds) {
  WormWorld world({0, 0, -10});
  StaticCharacterManager* worm = world.Worm({5, 0, 5});
  const engine::RoutineId spit = worm->FireBullet({0, 10, 0}, {0, 10, 10});
  world.Frames(29);
  EXPECT_EQ(world.Spits().size(), 1u);
  EXPECT_TRUE(worm->IsRoutineRunning(spit));
  world.Frames(3);
  EXPECT_TRUE(world.Spits().empty());
  world.Frames(1);
  EXPECT_FALSE(worm->IsRoutineRunning(spit));
}

// A null template is reported by a routine id of 0. The attack event is tried as well, since it
// must cope with the same lack.
TEST(StaticCharacterManager, WithoutTemplateNoSpit) {
  WormWorld world({0, 0, -10});
  StaticCharacterManager* worm = world.Worm();
  worm->bulletPrefab = nullptr;
  EXPECT_FALSE(worm->FireBullet({0, 0, 0}, {0, 0, 5}).value);
  worm->MeleeAttackDamage(1);
  EXPECT_TRUE(world.Spits().empty());
}

TEST(StaticCharacterManagerCases, Death) {
  struct Case {
    const char* what;
    bool byPlayer;
    bool loot;
  } cases[] = {
      {"by the survivor, with loot", true, true},
      {"by someone else, no loot", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WormWorld world({0, 0, -3});
    GameManager* gm = world.w().AddDirector();
    engine::GameObject* money = world.engine().CreateObject("Money");
    // The template is inactive and is left out of the count below, so only copies made by the
    // death would be counted.
    money->SetActive(false);
    gm->collectableMoney = money;
    StaticCharacterManager* worm = world.Worm();
    worm->gameManager = gm;
    engine::GameObject* other = world.engine().CreateObject("Other");
    worm->guyWhoShotMeLast = c.byPlayer ? &world.b.survivor->gameObject() : other;
    if (c.loot) worm->lootDrop = combat_test::Loot({{12, 0}});
    // The raid is switched on so that a counted kill would show; experience and kills must stay as
    // they were even when the survivor is the killer.
    world.w().Run().playerOnRaid = true;
    const int exp = world.w().Run().raidExp;
    const int kills = world.w().Run().raidKilledEnemies;
    // Events from the setup are dropped, so the single one expected later can only come from this
    // death.
    world.w().hero.clear();
    worm->hp = 0.0f;
    world.Frames(1);
    EXPECT_FALSE(worm->isActive);
    auto* capsule = worm->gameObject().GetComponent<engine::CapsuleCollider>();
    EXPECT_FALSE(capsule->enabled());
    EXPECT_TRUE(capsule->isTrigger);
    ASSERT_EQ(world.w().hero.size(), 1u);
    EXPECT_EQ(world.w().hero[0]->status, HeroEvent::Status::Killer);
    EXPECT_EQ(world.w().hero[0]->victimID, 7);
    EXPECT_EQ(world.w().hero[0]->isPlayer, c.byPlayer);
    EXPECT_EQ(world.w().Run().raidExp, exp);
    EXPECT_EQ(world.w().Run().raidKilledEnemies, kills);
    world.Frames(2);
    const std::string state = WormWorld::State(worm);
    EXPECT_TRUE(state == "death 1" || state == "death 2") << state;
    // Money could be dropped as a root object or under the body, so both places are searched.
    int copies = 0;
    for (engine::GameObject* root : world.engine().AllRoots()) copies += root != money && root->name() == "Money";
    for (std::size_t i = 0; i < worm->gameObject().childCount(); ++i) copies += worm->gameObject().GetChild(i)->name() == "Money";
    EXPECT_EQ(copies, 0);

    world.Frames(28);  // 3.1 s after the death
    engine::Handle<engine::GameObject> body(&worm->gameObject());
    if (c.loot) {
      EXPECT_EQ(body->tag(), "DeadEnemyWithLoot");
    } else {
      EXPECT_TRUE(body.Get() && body->activeSelf());
      // Without loot the body still stands at 3.1 s and must be gone by 5.1 s. Either a destroyed
      // or a deactivated object counts as gone, hence the null check before activeSelf.
      world.Frames(20);
      EXPECT_FALSE(body.Get() && body->activeSelf());
    }
    EXPECT_EQ(world.w().hero.size(), 1u);  // once
  }
}

// The survivor is in plain view and hp is 0, which would make a worm attack or die; type 0 does
// neither, sends no kill event and does not spit when the attack event is called directly.
TEST(StaticCharacterManager, AnotherEntityTypeNeverActs) {
  WormWorld world({0, 0, 3});
  StaticCharacterManager* other = world.Worm({0, 0, 0}, 0, 0);
  other->actionType = "idle";
  world.w().hero.clear();
  other->hp = 0.0f;
  world.Frames(3);
  EXPECT_EQ(other->actionType, "idle");
  EXPECT_FALSE(other->isAttacking);
  EXPECT_TRUE(other->isActive);
  EXPECT_EQ(world.w().Count(HeroEvent::Status::Killer), 0);
  other->MeleeAttackDamage(1);
  EXPECT_TRUE(world.Spits().empty());

  // A spawn order's animation plays for any type; only a worm goes back to "idle battle".
  GameManager::EventData row;
  row.generation_type = 2;
  row.animation = "death 2";
  other->SetEvent(row);
  world.Frames(5);
  EXPECT_EQ(WormWorld::State(other), "death 2");
}

TEST(StaticCharacterManager, GameStartTakesTheSlimeTemplateAndSpawnOrderKeepsItInPlace) {
  WormWorld world({0, 0, 3});
  GameManager* gm = world.w().AddDirector();
  engine::GameObject* slime = world.engine().CreateObject("GreenSlime");
  gm->slimeBulletPrefab = slime;
  // Both templates are set to different objects, so the check below proves that the worm takes the
  // slime one and not the general bullet.
  gm->bulletPrefab = world.slime;
  StaticCharacterManager* worm = world.Worm({2, 0, 2});
  worm->isGameStarted = false;
  worm->player = nullptr;
  worm->bulletPrefab = nullptr;
  auto ev = std::make_shared<HeroEvent>();
  ev->status = HeroEvent::Status::Ready;
  world.w().Bus().Invoke(ev);
  EXPECT_TRUE(worm->isGameStarted);
  EXPECT_EQ(worm->player.Get(), &world.b.survivor->gameObject());
  EXPECT_EQ(worm->gameManager.Get(), gm);
  EXPECT_EQ(worm->bulletPrefab.Get(), slime);

  worm->isActive = false;  // watch the order alone
  GameManager::EventData row;
  row.generation_type = 2;
  row.animation = "death 1";
  row.routeID = 4;
  row.finish_zone_type = 1;
  row.finish_zone = 3;
  worm->SetEvent(row);
  world.Frames(5);
  EXPECT_EQ(WormWorld::State(worm), "idle battle");
  // The order named route 4 and waypoint 3, and neither was taken over: the worm keeps its place
  // and its own idle state, unlike the type 0 character above, which stays in the ordered
  // animation.
  EXPECT_EQ(worm->routeID, 0);
  EXPECT_EQ(worm->currentWaypoint, 0);
  EXPECT_TRUE(Near(worm->gameObject().transform().position(), {2, 0, 2}));
}

}  // namespace

namespace {

// Route orders reach a worm and a static character of another type alike, through the
// characters' own route listener.
TEST(StaticCharacterManager, RouteOrdersComeThroughTheInheritedListener) {
  combat_test::CombatWorld w;
  w.pw.world.EditDictionary(R"SQL(
INSERT INTO EnemiesRoutes (id, enemy_type, start_zone, finish_zone, finish_zone_type, delay, generation_type,
    speed, attack_type, patrol_circle) VALUES (911, '[31]', 1, 8, 1, 0, 1, 4, 1, '0');
)SQL");
  w.Boot();
  w.AddDirector();
  StaticCharacterManager* static_[2] = {};
  for (int type : {0, 2}) {
    engine::GameObject* go = w.engine().CreateObject("Static" + std::to_string(type));
    // Kept inactive while type and id are set, so the object first becomes active with both in
    // place.
    go->SetActive(false);
    go->SetTag("Enemy");
    auto* c = go->AddComponent<StaticCharacterManager>();
    c->entityType = static_cast<BaseCharacterManager::EntityType>(type);
    c->characterID = 31;
    go->SetActive(true);
    // Types 0 and 2 map to slots 0 and 1.
    static_[type / 2] = c;
  }
  auto ev = std::make_shared<RouteEvent>();
  ev->phase = RouteEvent::Phase::Began;
  ev->enemiesRouteID = 911;
  w.Bus().Invoke(ev);
  // One event reaches both through the shared id 31, and routeType 2 marks the row as coming from
  // the enemies table.
  for (StaticCharacterManager* c : static_) {
    SCOPED_TRACE(c->gameObject().name());
    EXPECT_EQ(c->routeID, 911);
    EXPECT_EQ(c->routeType, 2);
  }
}

}  // namespace
