// The survivor's throw and the thrown copy: its fuse, what it hits (people by contact, animals
// by trigger), the grenade's blast within its radius, the survivor's share of it, and that one
// throw hits once.
#include <gtest/gtest.h>

#include "combat/projectiles/ThrowingHandler.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Collision.hpp"
#include "foundation/global/Settings.hpp"
#include "tests/support/combat/ProjectileWorld.hpp"

namespace {

using combat_test::ProjectileWorld;

class Throwing : public ::testing::Test {
 protected:
  engine::LogCapture log;
  ProjectileWorld w;
  GameManager* director = nullptr;
  PlayerManager* survivor = nullptr;

  void SetUp() override {
    w.Boot();
    director = w.cw.AddDirector();
    survivor = w.cw.AddSurvivor({0, 0, -20});
    survivor->player = &survivor->gameObject();
    survivor->attackDamage = 10;
    w.Frames(2);
  }
  // A thrown copy as the throw makes it, at `position`, with no body (the tests call its
  // handlers) unless `withBody`.
  ThrowingHandler* AddThrown(glm::vec3 position, bool grenade, bool withBody = false) {
    engine::GameObject* go = w.engine().CreateObject("Knife(Clone)");
    go->transform().SetPosition(position);
    if (withBody) {
      go->AddComponent<engine::SphereCollider>()->radius = 0.3f;
      go->AddComponent<engine::Rigidbody>()->useGravity = false;
    }
    auto* h = go->AddComponent<ThrowingHandler>();
    h->damage = 10;
    h->isGrenade = grenade;
    h->explosionDistance = 2;
    h->whoShot = &survivor->gameObject();
    return h;
  }
  static engine::Collision ContactWith(engine::GameObject& other) {
    engine::Collision c;
    c.collider = other.GetComponent<engine::Collider>();
    c.contacts.push_back({other.transform().position(), glm::vec3(0, 1, 0), -0.01f});
    return c;
  }
  engine::GameObject* Template(const std::string& name) {
    engine::GameObject* t = w.engine().CreateObject(name);
    t->SetActive(false);
    return t;
  }
};

// The throw: food for it, a copy of the held model a little under the hand with its collider
// on, a body pushed along the survivor's facing, the handler with the survivor's figures; the
// held model stays and no ammunition is spent.
TEST_F(Throwing, TheThrowLaunchesACopyOfTheHeldModel) {
  for (const char* weapon : {"knife", "grenade"}) {
    SCOPED_TRACE(weapon);
    engine::GameObject* hand = w.engine().CreateObject("Knife", &survivor->gameObject());
    hand->transform().SetLocalPosition({0, 1.2f, 0.3f});
    auto* collider = hand->AddComponent<engine::BoxCollider>();
    collider->size = glm::vec3(0.1f);
    collider->SetEnabled(false);
    survivor->activeWeapon = hand;
    survivor->currentWeapon = weapon;
    survivor->grenadeExplosionDistance = 2.5f;
    survivor->transform().SetRotation(engine::LookRotation({1, 0, 0}));
    G::O->PlayerData->food = 50;
    G::O->Settings->throwingFood = 2;
    const glm::vec3 handAt = hand->transform().position();

    survivor->Throwing();

    EXPECT_FLOAT_EQ(G::O->PlayerData->food, 48);
    engine::GameObject* copy = nullptr;
    for (engine::GameObject* root : w.engine().AllRoots())
      if (root->IsAlive() && root->GetComponent<ThrowingHandler>()) copy = root;
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(hand->IsAlive());
    EXPECT_NEAR(glm::distance(copy->transform().position(), handAt - glm::vec3(0, 0.5f, 0)), 0.0f, 1e-4f);
    EXPECT_TRUE(copy->GetComponent<engine::BoxCollider>()->enabled());
    auto* body = copy->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    const glm::vec3 v = body->velocity();
    EXPECT_NEAR(v.x, survivor->throwingForce / body->mass, 1e-3f);
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
    auto* h = copy->GetComponent<ThrowingHandler>();
    EXPECT_EQ(h->damage, 10);
    EXPECT_EQ(h->explosionDistance, 2.5f);
    EXPECT_EQ(h->whoShot.Get(), &survivor->gameObject());
    EXPECT_EQ(h->isGrenade, std::string(weapon) == "grenade");
    EXPECT_EQ(h->gameManager.Get(), director);
    w.engine().DestroyImmediate(copy);
    w.engine().DestroyImmediate(hand);
  }
}

// The throw clip's event reaches the survivor's throw by its operation name.
TEST_F(Throwing, TheThrowOperationByNameIsTheSurvivors) {
  engine::GameObject* hand = w.engine().CreateObject("Grenade", &survivor->gameObject());
  hand->AddComponent<engine::SphereCollider>()->SetEnabled(false);
  survivor->activeWeapon = hand;
  survivor->currentWeapon = "grenade";
  survivor->Invoke("Throwing", 0.0f);
  w.Frames(1, 0.01f);
  int thrown = 0;
  for (engine::GameObject* root : w.engine().AllRoots())
    if (auto* h = root->IsAlive() ? root->GetComponent<ThrowingHandler>() : nullptr) thrown += h->isGrenade;
  EXPECT_EQ(thrown, 1);
}

// Nothing in the hand: no copy, nothing spent, one line.
TEST_F(Throwing, AThrowWithNothingInHandIsRefused) {
  G::O->PlayerData->food = 50;
  const std::size_t roots = w.engine().AllRoots().size();
  log.Clear();
  survivor->Throwing();
  EXPECT_EQ(w.engine().AllRoots().size(), roots);
  EXPECT_FLOAT_EQ(G::O->PlayerData->food, 50);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.Count("THROW REFUSED"), 1u);
}

// A thrown weapon touching nothing that counts (the ground) lies there, harms nobody, and goes
// 3 s after the throw.
TEST_F(Throwing, AThrownWeaponOnTheGroundGoesAfterThreeSeconds) {
  CharacterManager* bandit = w.cw.AddCharacter("Bandit", "Enemy", {10, 0, 0});
  bandit->hp = 100;
  engine::GameObject* ground = w.AddWall("Ground", {0, -1, 0}, glm::vec3(10, 0.2f, 10));
  ThrowingHandler* h = AddThrown({0, 0, 0}, false);
  engine::Handle<engine::GameObject> alive(&h->gameObject());
  h->OnCollisionEnter(ContactWith(*ground));
  w.Frames(29, 0.1f);
  EXPECT_TRUE(alive);
  w.Frames(2, 0.1f);
  EXPECT_FALSE(alive);
  EXPECT_EQ(bandit->hp, 100);
  EXPECT_TRUE(w.enemyHP.empty());
}

// What a thrown weapon does to what it touches: people by contact, animals by trigger; the
// person turns on the thrower, the animal only takes it as its attacker; a chest's contact
// tells the HUD nothing; a grenade explodes there instead.
TEST_F(Throwing, AThrownWeaponHurtsThePersonOrAnimalItTouches) {
  struct Case {
    const char* tag;
    bool chest, animal, byTrigger;
    bool hit;
    int events;
    const char* actionAfter;
  } cases[] = {
      {"Enemy", false, false, false, true, 1, "attackEnemy"},
      {"Character", false, false, false, true, 1, "attackEnemy"},
      {"Enemy", true, false, false, true, 0, "attackEnemy"},
      {"Animal", false, true, true, true, 1, "idle"},
      {"Animal", false, true, false, false, 0, "idle"},  // an animal's contact: bounces
      {"Enemy", false, false, true, false, 0, "idle"},   // a person's trigger: nothing
      {"Untagged", false, false, false, false, 0, "idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << " chest " << c.chest << " trigger " << c.byTrigger);
    CharacterManager* v = w.cw.AddCharacter("Victim", c.tag, {10, 0, 0});
    v->hp = 100;
    v->dictHP = 100;
    v->enemyTypeID = 4;
    v->isChest = c.chest;
    v->isAnimal = c.animal;
    v->actionType = "idle";
    w.Frames(1);
    w.enemyHP.clear();
    ThrowingHandler* h = AddThrown({10, 0, 0}, false);
    engine::Handle<engine::GameObject> alive(&h->gameObject());
    if (c.byTrigger) h->OnTriggerEnter(*v->gameObject().GetComponent<engine::Collider>());
    else h->OnCollisionEnter(ContactWith(v->gameObject()));
    EXPECT_EQ(v->hp, c.hit ? 90 : 100);
    EXPECT_EQ(static_cast<bool>(alive), !c.hit);
    ASSERT_EQ(static_cast<int>(w.enemyHP.size()), c.events);
    if (c.events) {
      EXPECT_FLOAT_EQ(w.enemyHP[0]->hpPerc, 90);
      EXPECT_EQ(w.enemyHP[0]->enemyId, 4);
    }
    EXPECT_EQ(v->actionType, c.actionAfter);
    EXPECT_EQ(v->guyWhoShotMeLast.Get() == &survivor->gameObject(), c.hit);
    EXPECT_EQ(v->enemyToAttack.Get() == &survivor->gameObject(), c.hit);
    if (alive) w.engine().DestroyImmediate(alive.Get());
    w.engine().DestroyImmediate(&v->gameObject());
  }
}

// The blast reaches exactly explosionDistance, animals, people, chests and the downed alike,
// and the survivor within it: its hit points drop, its stored health does not. The effects
// come from the director's templates: the hit's 1 above the grenade, the blast at it.
TEST_F(Throwing, AGrenadeExplodesAtTheFirstPersonItTouches) {
  director->grenadeExplosionHitPrefab = Template("GrenadeHit");
  director->grenadeExplosionPrefab = Template("GrenadeBlast");
  CharacterManager* touched = w.cw.AddCharacter("Touched", "Enemy", {1, 0, 0});
  CharacterManager* atEdge = w.cw.AddCharacter("Edge", "Character", {0, 0, 2});
  CharacterManager* beyond = w.cw.AddCharacter("Beyond", "Enemy", {0, 0, -2.01f});
  CharacterManager* animal = w.cw.AddCharacter("Animal", "Animal", {-1.5f, 0, 0});
  CharacterManager* chest = w.cw.AddCharacter("Chest", "Enemy", {0, 1, 0});
  CharacterManager* downed = w.cw.AddCharacter("Downed", "Character", {1, 0, 1});
  animal->isAnimal = true;
  chest->isChest = true;
  for (CharacterManager* c : {touched, atEdge, beyond, animal, chest, downed}) {
    c->hp = 100;
    c->actionType = "idle";
  }
  w.Frames(1);
  downed->isActive = false;
  survivor->transform().SetPosition({0, 0, 1.5f});
  survivor->hp = 100;
  survivor->dictHP = 100;
  G::O->PlayerData->health = 100;
  w.enemyHP.clear();

  ThrowingHandler* h = AddThrown({0, 0, 0}, true);
  engine::Handle<engine::GameObject> alive(&h->gameObject());
  h->OnCollisionEnter(ContactWith(touched->gameObject()));

  EXPECT_FALSE(alive);
  for (CharacterManager* c : {touched, atEdge, animal, chest, downed}) {
    SCOPED_TRACE(c->gameObject().name());
    EXPECT_EQ(c->hp, 90);
    EXPECT_EQ(c->guyWhoShotMeLast.Get(), &survivor->gameObject());
  }
  EXPECT_EQ(beyond->hp, 100);
  EXPECT_EQ(animal->actionType, "idle");
  EXPECT_EQ(touched->actionType, "attackEnemy");
  EXPECT_EQ(survivor->hp, 90);
  EXPECT_EQ(G::O->PlayerData->health, 100);
  EXPECT_EQ(w.enemyHP.size(), 6u);  // five characters and the survivor
  ASSERT_EQ(w.Count("GrenadeHit"), 1);
  EXPECT_EQ(w.First("GrenadeHit")->transform().position(), glm::vec3(0, 1, 0));
  EXPECT_TRUE(w.First("GrenadeHit")->activeSelf());
  ASSERT_EQ(w.Count("GrenadeBlast"), 1);
  EXPECT_EQ(w.First("GrenadeBlast")->transform().position(), glm::vec3(0, 0, 0));
}

// A grenade touching nothing explodes 3 s after the throw; without the director's templates
// the blast still hurts, with no effect; a survivor outside the radius is untouched.
TEST_F(Throwing, AGrenadeOnItsFuseExplodesWithoutEffectTemplates) {
  CharacterManager* bandit = w.cw.AddCharacter("Bandit", "Enemy", {0, 0, 1});
  bandit->hp = 100;
  w.Frames(1);
  survivor->hp = 100;
  ThrowingHandler* h = AddThrown({0, 0, 0}, true);
  engine::Handle<engine::GameObject> alive(&h->gameObject());
  w.Frames(29, 0.1f);
  EXPECT_EQ(bandit->hp, 100);
  w.Frames(2, 0.1f);
  EXPECT_FALSE(alive);
  EXPECT_EQ(bandit->hp, 90);
  EXPECT_EQ(survivor->hp, 100);
}

// One throw hits once: a thrown knife whose body touches two people in one step hurts one of
// them; a grenade touching two explodes once (the engine skips the destroyed copy's second
// contact and calls no dying component).
TEST_F(Throwing, OneThrowHitsOnceWithTwoContactsInAStep) {
  for (bool grenade : {false, true}) {
    SCOPED_TRACE(grenade ? "grenade" : "knife");
    director->grenadeExplosionPrefab = Template("GrenadeBlast");
    CharacterManager* a = w.cw.AddCharacter("A", "Enemy", {0.5f, 0, 0});
    CharacterManager* b = w.cw.AddCharacter("B", "Enemy", {-0.5f, 0, 0});
    a->hp = b->hp = 100;
    w.Frames(1);
    w.enemyHP.clear();
    ThrowingHandler* h = AddThrown({0, 0.5f, 0}, grenade, true);
    engine::Handle<engine::GameObject> alive(&h->gameObject());
    w.Frames(1, 0.02f);
    EXPECT_FALSE(alive);
    if (grenade) {
      EXPECT_EQ(a->hp, 90);
      EXPECT_EQ(b->hp, 90);
      EXPECT_EQ(w.Count("GrenadeBlast"), 1);
    } else {
      EXPECT_EQ(a->hp + b->hp, 190);
      EXPECT_EQ(w.enemyHP.size(), 1u);
    }
    w.engine().DestroyImmediate(&a->gameObject());
    w.engine().DestroyImmediate(&b->gameObject());
    while (engine::GameObject* o = w.First("GrenadeBlast")) w.engine().DestroyImmediate(o);
    w.Frames(1);
  }
}

}  // namespace
