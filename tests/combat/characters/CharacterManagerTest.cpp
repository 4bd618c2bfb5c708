// A non-player character's start, spawn orders, weapon flags and frame step, and the small
// routines of the base it relies on (an animal's panic, the turn to a target).
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "level/manager/IPinnedObjects.hpp"
#include "tests/support/combat/CombatWorld.hpp"

namespace {

using combat_test::CombatWorld;

// Stands in for the HUD: a death reaches it through the interface, and the counter shows how
// often.
class CountingPins : public engine::Behaviour, public IPinnedObjects {
 public:
  int rescans = 0;
  void UpdatePinnedObjects() override { ++rescans; }
};

class Character : public ::testing::Test {
 protected:
  engine::LogCapture log;
  CombatWorld w;
  GameManager* director = nullptr;
  // The world is booted before the director is added, and each test starts with both in place.
  void SetUp() override {
    w.Boot();
    director = w.AddDirector();
  }
  std::string State(CharacterManager* c) { return c->animator->currentStateName(0); }
  std::shared_ptr<HeroEvent> Hero(HeroEvent::Status s) {
    auto ev = std::make_shared<HeroEvent>();
    ev->status = s;
    return ev;
  }
};

TEST_F(Character, StartsOnTheGameStartedSignalOnly) {
  // The prefabs and the survivor are set up before the signal, because the character takes them
  // over when it starts.
  director->bulletPrefab = w.engine().CreateObject("Bullet");
  director->muzzlePrefab = w.engine().CreateObject("Muzzle");
  PlayerManager* survivor = w.AddSurvivor({3, 0, 4});
  CharacterManager* c = w.AddCharacter("Bandit", "Enemy");
  w.Bus().Invoke(Hero(HeroEvent::Status::Killer));
  EXPECT_FALSE(c->isGameStarted);
  w.Bus().Invoke(Hero(HeroEvent::Status::Ready));  // heard on the bus, registered at creation
  EXPECT_TRUE(c->isGameStarted);
  EXPECT_EQ(c->player.Get(), &survivor->gameObject());
  // The destination starts as the survivor's position, whose x is 3.
  EXPECT_FLOAT_EQ(c->destination.x, 3.0f);
  EXPECT_EQ(c->gameManager.Get(), director);
  EXPECT_EQ(c->bulletPrefab.Get(), director->bulletPrefab.Get());
  EXPECT_EQ(c->muzzlePrefab.Get(), director->muzzlePrefab.Get());
}

TEST_F(Character, ItsFrameStepChecksHitPointsOnceTheGameHasStarted) {
  CharacterManager* c = w.AddCharacter("Bandit", "Enemy");
  // The game has not started, so the hit points set to 0 afterwards go unnoticed until
  // OnGameStarted is called.
  w.Frames(3, 0.1f);
  c->hp = 0;
  w.Frames(1, 0.1f);
  EXPECT_TRUE(c->isActive);
  EXPECT_EQ(w.Count(HeroEvent::Status::Killer), 0);
  // Calls the handler directly, without sending the event over the bus.
  c->OnGameStarted(Hero(HeroEvent::Status::Ready));
  w.Frames(1, 0.1f);
  EXPECT_FALSE(c->isActive);
  EXPECT_EQ(w.Count(HeroEvent::Status::Killer), 1);
}

TEST_F(Character, AWalkingOrder) {
  struct Case {
    // Type 1 makes the zone number a waypoint and also records it as the last one, type 2 makes it
    // a character to walk to, and type 3 ignores it.
    int finishType;
    // Only 1 makes the character wait; the third row shows that 2 does not.
    int isWaiting;
    const char* animation;
    const char* action;
    int currentWaypoint;
    int lastWaypoint;
    bool waiting;
    const char* state;
  } cases[] = {
      {1, 1, "0", "moveToWaypoint", 6, 6, true, "Idle"},
      {2, 0, "Sad Idle", "moveToCharacter", 6, 0, false, "Sad Idle"},
      {3, 2, "0", "idle", 0, 0, false, "Idle"},  // no destination: the template's state stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    CharacterManager* ch = w.AddCharacter("Walker", "Enemy", {}, true);
    ch->actionType = "idle";
    GameManager::EventData order;
    order.generation_type = 2;
    // The same number in each row, so the third row's 0 comes from the finish type and not from an
    // empty order.
    order.finish_zone = 6;
    order.finish_zone_type = c.finishType;
    order.speed = 1.7f;
    order.is_waiting = c.isWaiting;
    order.routeType = 2;
    order.routeID = 9;
    order.animation = c.animation;
    order.is_center = 1;
    order.patrolCircle = "Circle1";
    ch->SetEvent(order);
    // The animator needs frames to reach the ordered state. An animation of "0" leaves it in Idle.
    w.Frames(5, 0.1f);
    EXPECT_EQ(ch->actionType, c.action);
    EXPECT_EQ(ch->currentWaypoint, c.currentWaypoint);
    EXPECT_EQ(ch->lastWaypointID, c.lastWaypoint);
    EXPECT_EQ(ch->isWaitingForPlayer, c.waiting);
    EXPECT_EQ(ch->routeID, 9);
    EXPECT_EQ(ch->routeType, 2);
    EXPECT_EQ(ch->patrolCircle, "Circle1");
    EXPECT_EQ(ch->toWaypointCenter, 1);
    EXPECT_FLOAT_EQ(ch->agent->speed(), 1.7f);
    EXPECT_EQ(State(ch), c.state);
    EXPECT_EQ(ch->gameObject().tag(), "Enemy");
  }
}

// Sleep makes the character inactive and changes its tag, so a search for "Enemy" no longer finds
// it. The patrol is dropped, but the waypoint and the speed of the order are still stored.
TEST_F(Character, ASleepingOrder) {
  CharacterManager* ch = w.AddCharacter("Sleeper", "Enemy", {}, true);
  ch->isPatrolling = true;
  GameManager::EventData order;
  order.generation_type = 3;
  order.finish_zone = 4;
  order.speed = 2.5f;
  ch->SetEvent(order);
  w.Frames(1, 0.1f);
  EXPECT_FALSE(ch->isActive);
  EXPECT_EQ(ch->gameObject().tag(), "SleepingEnemy");
  EXPECT_FALSE(ch->isPatrolling);
  EXPECT_EQ(ch->currentWaypoint, 4);
  EXPECT_FLOAT_EQ(ch->agent->speed(), 2.5f);
  // Which of the four lying states is taken is left open, so each of them passes.
  const std::string state = State(ch);
  EXPECT_TRUE(state == "Lying1" || state == "Lying2" || state == "Lying3" || state == "Lying4") << state;
  // Hit points at 0 do not count while asleep.
  ch->hp = 0;
  // Called directly, so the result does not depend on whether a frame step would have got this
  // far.
  ch->HPCheck();
  EXPECT_EQ(w.Count(HeroEvent::Status::Killer), 0);
}

TEST_F(Character, OtherGenerationTypesOrderNothing) {
  CharacterManager* ch = w.AddCharacter("Walker", "Enemy", {}, true);
  ch->actionType = "idle";
  GameManager::EventData order;
  // With type 2 the same zone fields would send the character walking to waypoint 6.
  order.generation_type = 1;
  order.finish_zone_type = 1;
  order.finish_zone = 6;
  ch->SetEvent(order);
  EXPECT_EQ(ch->actionType, "idle");
  EXPECT_EQ(ch->currentWaypoint, 0);
}

TEST_F(Character, WeaponFlags) {
  struct Case {
    int weapon;
    bool knife;
    bool blunt;
  } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, false, false}, {4, false, false}};
  for (const Case& c : cases) {
    // A new character for each row, so a flag raised by an earlier weapon cannot carry over.
    CharacterManager* ch = w.AddCharacter("Armed", "Enemy");
    ch->weaponType = c.weapon;
    ch->SetWeaponAnimation();
    // Only weapons 1 and 2 have a flag here; unarmed and the ranged 3 and 4 leave both down.
    EXPECT_EQ(ch->animator->GetBool("KnifeWeaponEquipped"), c.knife) << c.weapon;
    EXPECT_EQ(ch->animator->GetBool("BluntWeaponEquipped"), c.blunt) << c.weapon;
  }
}

TEST_F(Character, AnAnimalsPanicRunsDoubleSpeedOnceAtATime) {
  CharacterManager* animal = w.AddCharacter("Cock", "Enemy", {}, true);
  animal->isAnimal = true;
  animal->basicAgentSpeed = 2.0f;
  // A pause in progress, which the panic must cancel for the animal to run at once.
  animal->delay = 4.0f;
  animal->AnimalPanicMode(3.0f);
  EXPECT_TRUE(animal->inPanicMode);
  EXPECT_FLOAT_EQ(animal->delay, 0.0f);
  EXPECT_FLOAT_EQ(animal->agent->speed(), 4.0f);
  // Two of the three seconds pass, so the second call falls inside the first panic.
  w.Frames(20, 0.1f);
  animal->AnimalPanicMode(6.0f);  // running: not extended
  // Brings the total to 3.1 seconds, one frame past the end to allow for rounding. Had the second
  // call restarted the panic with its 6 seconds, it would last until 8.
  w.Frames(11, 0.1f);
  EXPECT_FALSE(animal->inPanicMode);
  // The speed goes back to basicAgentSpeed, not to half of whatever the agent has.
  EXPECT_FLOAT_EQ(animal->agent->speed(), 2.0f);
}

TEST_F(Character, TurnsTowardItsTargetAtItsTurningSpeed) {
  CharacterManager* ch = w.AddCharacter("Turner", "Enemy");
  engine::GameObject* target = w.engine().CreateObject("Target");
  target->transform().SetPosition({10, 0, 0});
  ch->rotateSpeed = 90.0f;
  // Raises the cap on a frame's time, so that the half second below is not cut short.
  w.engine().SetMaxFrameTime(0.5f);
  w.Frames(1, 0.5f);  // the frame time the turn reads
  // 90 degrees a second for 0.5 seconds turns it 45 degrees from +z toward +x, and the sine of 45
  // degrees is the root of 0.5.
  ch->RotateToTheEnemy(target, false);
  glm::vec3 facing = ch->gameObject().transform().rotation() * engine::kForward;
  EXPECT_NEAR(facing.x, std::sqrt(0.5f), 1e-4f);  // 45 degrees in half a second
  // The flag skips the turning speed, so the rest of the turn is done without another frame.
  ch->RotateToTheEnemy(target, true);             // at once
  facing = ch->gameObject().transform().rotation() * engine::kForward;
  EXPECT_NEAR(facing.x, 1.0f, 1e-4f);
}

TEST_F(Character, ADeathAsksTheHudToRescanItsPins) {
  CharacterManager* first = w.AddCharacter("Bandit", "Enemy");
  CharacterManager* second = w.AddCharacter("Bandit", "Enemy");
  // Two deaths with no HUD in the scene; the second must not repeat the message.
  for (CharacterManager* c : {first, second}) {
    c->hp = 0;
    c->HPCheck();
  }
  EXPECT_EQ(log.Count("pins are not rescanned"), 1u);  // one line per scene without a HUD
  // Added only after the failed lookups: a later death must still find it, so a miss may not be
  // remembered for good.
  engine::GameObject* gui = w.engine().CreateObject("GUI Layer");
  auto* pins = gui->AddComponent<CountingPins>();
  CharacterManager* third = w.AddCharacter("Bandit", "Enemy");
  third->hp = 0;
  third->HPCheck();
  // Just the third death counts; the two earlier ones are not made up for.
  EXPECT_EQ(pins->rescans, 1);
}

}  // namespace
