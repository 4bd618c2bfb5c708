// The projectile's hit: what the ray passes through and what takes the hit, the hit on a
// character (damage, sound, reaction, attackers, blood) and on the survivor, contacts, the
// timed explosion, the guided mode, and that one projectile hits once.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/projectiles/ExplodingProjectile.hpp"
#include "combat/projectiles/ProjectileRules.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Collision.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "tests/support/combat/ProjectileWorld.hpp"

namespace {

using combat_test::ProjectileWorld;

class Projectile : public ::testing::Test {
 protected:
  engine::LogCapture log;
  ProjectileWorld w;
  GameManager* director = nullptr;
  CharacterManager* shooter = nullptr;

  void SetUp() override {
    w.Boot();
    director = w.cw.AddDirector();
    shooter = w.cw.AddCharacter("Shooter", "Enemy", {0, 0, -3});
    w.Frames(2);  // past the unsync of creation
  }
  // A projectile started where `from` is, then moved to `to`: the next physics step tests the
  // way between.
  ExplodingProjectile* Fly(glm::vec3 from, glm::vec3 to, float damage = 12.0f) {
    ExplodingProjectile* p = w.AddProjectile(from, &shooter->gameObject(), damage);
    w.Frames(1, 0.0f);  // its start records the position
    p->transform().SetPosition(to);
    w.Frames(1, 0.02f);  // one physics step
    return p;
  }
};

// The nearest object on the way that the projectile does not pass through takes the hit, also
// when something it passes through lies in front: the shooter, the survivor's fist, a sleeping
// enemy, an effect on layer 14.
TEST_F(Projectile, TheNearestObjectItDoesNotPassThroughTakesTheHit) {
  struct Case {
    const char* front;  // what stands on the way before the target
    bool targetHit;
  } cases[] = {{"none", true},         {"shooter", true}, {"PlayerPunchCollider", true}, {"SleepingEnemy", true},
               {"layer14", true},      {"wall", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.front);
    CharacterManager* target = w.cw.AddCharacter("Target", "Enemy", {0, 0, 6});
    target->hp = 100;
    std::string front = c.front;
    engine::GameObject* blocker = nullptr;
    if (front == "shooter") shooter->transform().SetPosition({0, 0, 3});
    if (front == "PlayerPunchCollider" || front == "SleepingEnemy" || front == "wall") {
      blocker = w.AddWall("Blocker", {0, 0.5f, 3});
      if (front != "wall") blocker->SetTag(front);
    }
    if (front == "layer14") {
      blocker = w.engine().CreateObject("Blocker");
      blocker->SetLayer(14);
      blocker->transform().SetPosition({0, 0.5f, 3});
      blocker->AddComponent<engine::BoxCollider>()->size = glm::vec3(4, 4, 0.2f);
    }
    w.Frames(1);
    w.enemyHP.clear();
    Fly({0, 0.5f, 0}, {0, 0.5f, 9});
    EXPECT_EQ(target->hp, c.targetHit ? 88.0f : 100.0f);
    EXPECT_EQ(w.enemyHP.size(), c.targetHit ? 1u : 0u);
    EXPECT_EQ(w.Count("Projectile"), 0);  // the hit ended the flight either way
    if (c.targetHit) {
      EXPECT_EQ(w.Count("Blood"), 1);
      EXPECT_EQ(w.Count("Impact"), 0);
    } else {
      ASSERT_EQ(w.Count("Impact"), 1);
      EXPECT_NEAR(w.First("Impact")->transform().position().z, 2.9f, 1e-3f);
    }
    if (blocker) w.engine().DestroyImmediate(blocker);
    w.engine().DestroyImmediate(&target->gameObject());
    for (const char* e : {"Blood", "Impact"})
      while (engine::GameObject* o = w.First(e)) w.engine().DestroyImmediate(o);
    shooter->transform().SetPosition({0, 0, -3});
    w.Frames(1);
  }
}

// A hit on an active person: the hit sound, the number first (a friend remembers the hit points
// it had), then the damage, the HUD's share, the reaction, and the shooter as its target.
TEST_F(Projectile, AnActivePersonTakesTheHitAndTurnsOnTheShooter) {
  CharacterManager* friendly = w.cw.AddCharacter("Friend", "Character", {0, 0, 5});
  friendly->playerSide = 1;
  friendly->characterID = 3;
  friendly->hp = 50;
  friendly->dictHP = 80;
  friendly->enemyTypeID = 9;
  friendly->actionType = "idle";
  friendly->transform().SetRotation(engine::LookRotation({0, 0, -1}));  // facing the shooter
  auto remembered = std::make_shared<MetricsTypes::CharactersPermanentHP>();
  remembered->id = 3;
  remembered->hp = 77;
  w.cw.Progress().AddRowData(remembered);
  w.Frames(2);
  Fly({0, 0.5f, 0}, {0, 0.5f, 9});

  EXPECT_EQ(friendly->hp, 38.0f);
  auto rows = w.cw.Progress().GetTableData<MetricsTypes::CharactersPermanentHP>();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->hp, 50);  // what it had before the hit
  ASSERT_EQ(w.enemyHP.size(), 1u);
  EXPECT_FLOAT_EQ(w.enemyHP[0]->hpPerc, 38.0f / 80.0f * 100.0f);
  EXPECT_EQ(w.enemyHP[0]->enemyId, 9);
  EXPECT_EQ(w.Played("bullethit_"), 1);
  EXPECT_EQ(friendly->actionType, "attackEnemy");
  EXPECT_EQ(friendly->enemyToAttack.Get(), &shooter->gameObject());
  EXPECT_EQ(friendly->guyWhoShotMeLast.Get(), &shooter->gameObject());
  ASSERT_EQ(w.Count("Blood"), 1);
  EXPECT_NEAR(w.First("Blood")->transform().position().y, 0.65f, 1e-5f);
  w.Frames(1);
  EXPECT_EQ(friendly->animator->currentStateName(0), "Rifle Hit");  // shot from the front
}

// The two hit sounds are both drawn.
TEST_F(Projectile, EitherHitSoundPlays) {
  CharacterManager* target = w.cw.AddCharacter("Target", "Enemy", {0, 0, 5});
  target->hp = 1e6f;
  w.Frames(1);
  for (int i = 0; i < 20; ++i) Fly({0, 0.5f, 0}, {0, 0.5f, 9}, 1.0f);
  EXPECT_GT(w.Played("bullethit_1"), 0);
  EXPECT_GT(w.Played("bullethit_2"), 0);
  EXPECT_EQ(w.Played("bullethit_"), 20);
}

// Who the character is decides what the hit does.
TEST_F(Projectile, WhatAHitDoesDependsOnTheCharacter) {
  struct Case {
    const char* kind;  // "chest", "dead", "animal", "noTable"
    float hpAfter;
    int events, blood, sounds;
    const char* actionAfter;
    bool attackerSet;
  } cases[] = {
      {"chest", 100, 0, 0, 0, "idle", false},
      {"dead", 100, 0, 1, 0, "idle", false},
      {"animal", 88, 1, 1, 1, "idle", true},
      {"noTable", 88, 1, 1, 1, "attackEnemy", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::string kind = c.kind;
    CharacterManager* v = w.cw.AddCharacter("Victim", kind == "animal" ? "Animal" : "Enemy", {0, 0, 5});
    v->hp = 100;
    v->actionType = "idle";
    v->isChest = kind == "chest";
    v->isAnimal = kind == "animal";
    if (kind == "noTable") v->dictHP = 0;
    w.Frames(2);
    if (kind == "dead") v->isActive = false;
    w.enemyHP.clear();
    engine::PlayedSounds::Get().Clear();
    const std::string before = v->animator->currentStateName(0);
    Fly({0, 0.5f, 0}, {0, 0.5f, 9});
    w.Frames(1);
    EXPECT_EQ(v->hp, c.hpAfter);
    ASSERT_EQ(static_cast<int>(w.enemyHP.size()), c.events);
    if (c.events) {
      EXPECT_EQ(w.enemyHP[0]->hpPerc, kind == "noTable" ? 0.0f : 88.0f);
    }
    EXPECT_EQ(w.Count("Blood"), c.blood);
    EXPECT_EQ(w.Played("bullethit_"), c.sounds);
    EXPECT_EQ(v->actionType, c.actionAfter);
    EXPECT_EQ(v->guyWhoShotMeLast.Get() == &shooter->gameObject(), c.attackerSet);
    if (kind == "animal") {
      EXPECT_EQ(v->animator->currentStateName(0), before);  // no reaction
    }
    EXPECT_EQ(w.Count("Projectile"), 0);
    w.engine().DestroyImmediate(&v->gameObject());
    while (engine::GameObject* o = w.First("Blood")) w.engine().DestroyImmediate(o);
  }
}

// Shot from behind "Rifle Back Hit", from the front or the side "Rifle Hit"; a projectile
// straight above gives the front's.
TEST(ProjectileRules, ReactionComesFromWhereTheShotCame) {
  const glm::vec3 at(0, 0, 0), forward(0, 0, 1);
  EXPECT_EQ(ProjectileRules::ReactionState({0, 1, -2}, at, forward), "Rifle Back Hit");
  EXPECT_EQ(ProjectileRules::ReactionState({0, 1, 2}, at, forward), "Rifle Hit");
  EXPECT_EQ(ProjectileRules::ReactionState({2, 1, 0}, at, forward), "Rifle Hit");
  EXPECT_EQ(ProjectileRules::ReactionState({0, 3, 0}, at, forward), "Rifle Hit");
  EXPECT_EQ(ProjectileRules::ReactionState({0, 1, -2}, at, glm::vec3(0)), "Rifle Hit");
}

// No zero vector is normalised into a rotation: a zero or non-finite direction gives none.
TEST(ProjectileRules, FromForwardOfNothingIsNoRotation) {
  const glm::quat none(1, 0, 0, 0);
  EXPECT_EQ(ProjectileRules::FromForward(glm::vec3(0)), none);
  EXPECT_EQ(ProjectileRules::FromForward(glm::vec3(NAN, 0, 1)), none);
  EXPECT_EQ(ProjectileRules::FromForward(glm::vec3(INFINITY, 0, 0)), none);
  struct Case {
    glm::vec3 to;
  } cases[] = {{{0, 0, 3}}, {{0, 0, -1}}, {{0, 1, 0}}, {{1, 1, 0}}};
  for (const Case& c : cases) {
    const glm::vec3 got = ProjectileRules::FromForward(c.to) * engine::kForward;
    const glm::vec3 want = glm::normalize(c.to);
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
  }
}

// The reaction does not restart a character already in it.
TEST_F(Projectile, AReactionAlreadyPlayingIsNotRestarted) {
  CharacterManager* v = w.cw.AddCharacter("Victim", "Enemy", {0, 0, 5});
  v->transform().SetRotation(engine::LookRotation({0, 0, 1}));  // its back to the shooter
  v->hp = 1000;
  w.Frames(2);
  Fly({0, 0.5f, 0}, {0, 0.5f, 9});
  w.Frames(1, 0.1f);
  ASSERT_EQ(v->animator->currentStateName(0), "Rifle Back Hit");
  const double before = v->animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  ASSERT_GT(before, 0.0);
  Fly({0, 0.5f, 0}, {0, 0.5f, 9});
  EXPECT_EQ(v->animator->currentStateName(0), "Rifle Back Hit");
  EXPECT_GE(v->animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
}

// The survivor: with a main window open no harm but blood; else the shooter becomes its
// attacker before the number (so the hit counts as one taken and cancels a search even after
// the survivor last hurt itself), its hit points and stored health drop by the damage.
TEST_F(Projectile, TheSurvivorsHitCountsAsOneTakenFromTheShooter) {
  struct Case {
    bool windowOpen;
    bool active;
  } cases[] = {{false, true}, {true, true}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.windowOpen << " active " << c.active);
    auto* router = w.cw.pw.AddWindows(c.windowOpen);
    PlayerManager* survivor = w.cw.AddSurvivor({0, 0, 5});
    survivor->player = &survivor->gameObject();
    w.Frames(2);
    survivor->isActive = c.active;
    survivor->hp = 100;
    survivor->guyWhoShotMeLast = &survivor->gameObject();  // after the gas: its own attacker
    survivor->examiningBody = true;
    G::O->PlayerData->health = 100;
    const float healthBefore = G::O->PlayerData->health;
    w.cw.searches.clear();
    engine::PlayedSounds::Get().Clear();
    Fly({0, 0.5f, 0}, {0, 0.5f, 9}, 12.7f);
    const bool harmed = c.active && !c.windowOpen;
    EXPECT_FLOAT_EQ(survivor->hp, harmed ? 100 - 12.7f : 100);
    EXPECT_FLOAT_EQ(G::O->PlayerData->health, harmed ? healthBefore - 12 : healthBefore);
    EXPECT_EQ(w.Count("Blood"), 1);
    EXPECT_EQ(w.Played("get-hit-02"), harmed ? 1 : 0);
    EXPECT_EQ(w.cw.searches.size(), harmed ? 1u : 0u);
    if (harmed) {
      EXPECT_EQ(survivor->guyWhoShotMeLast.Get(), &shooter->gameObject());
    }
    w.engine().DestroyImmediate(survivor->gameObject().transform().parent() ? &survivor->gameObject().transform().parent()->gameObject()
                                                                           : &survivor->gameObject());
    w.engine().DestroyImmediate(&router->gameObject());
    while (engine::GameObject* o = w.First("Blood")) w.engine().DestroyImmediate(o);
  }
}

// Blood on a character standing at the origin (its position gives no direction) keeps the
// template's rotation; a kinematic projectile (no velocity) keeps its facing.
TEST_F(Projectile, NoZeroVectorReachesATransform) {
  CharacterManager* v = w.cw.AddCharacter("Victim", "Enemy", {0, 0, 0});
  v->hp = 100;
  shooter->transform().SetPosition({0, 0, -10});
  w.Frames(2);
  ExplodingProjectile* p = w.AddProjectile({0, 0.5f, -5}, &shooter->gameObject());
  p->gameObject().AddComponent<engine::Rigidbody>()->isKinematic = true;
  p->transform().SetRotation(engine::LookRotation({0, 0, 1}));
  w.Frames(1, 0.0f);
  p->timer = 1.0f;
  w.Frames(3, 0.02f);  // no way flown, no velocity
  const glm::quat facing = p->transform().rotation();
  EXPECT_TRUE(std::isfinite(facing.w) && std::isfinite(facing.x));
  EXPECT_NEAR(facing.w, engine::LookRotation({0, 0, 1}).w, 1e-6f);
  p->transform().SetPosition({0, 0.5f, 3});
  w.Frames(1, 0.02f);
  ASSERT_EQ(w.Count("Blood"), 1);
  EXPECT_EQ(w.First("Blood")->transform().rotation(), glm::quat(1, 0, 0, 0));
}

// A contact: the impact at the first point turned onto its normal (or not turned), the flight
// ends; contacts with the shooter (a projectile made inside it) and with effects are passed.
TEST_F(Projectile, AContactShowsTheImpactUnlessItIsTheShootersOrAnEffects) {
  engine::GameObject* wall = w.AddWall("Wall", {0, 0, 5});
  engine::GameObject* fx = w.AddWall("Fx", {0, 0, 8});
  fx->SetTag("FX");
  fx->SetLayer(14);
  shooter->gameObject().AddComponent<engine::BoxCollider>();
  struct Case {
    const char* other;
    bool ignorePrevRotation;
    bool impact;
  } cases[] = {{"shooter", false, false}, {"fx", false, false}, {"wall", false, true}, {"wall", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.other << " " << c.ignorePrevRotation);
    ExplodingProjectile* p = w.AddProjectile({0, 0.5f, 0}, &shooter->gameObject());
    p->ignorePrevRotation = c.ignorePrevRotation;
    w.Frames(1, 0.0f);
    engine::GameObject* other = std::string(c.other) == "shooter" ? &shooter->gameObject()
                                : std::string(c.other) == "fx"    ? fx
                                                                  : wall;
    engine::Collision contact;
    contact.collider = other->GetComponent<engine::Collider>();
    contact.contacts.push_back({glm::vec3(1, 2, 3), glm::vec3(0, 1, 0), -0.01f});
    p->OnCollisionEnter(contact);
    engine::Handle<engine::GameObject> alive(&p->gameObject());
    EXPECT_EQ(static_cast<bool>(alive), !c.impact);
    ASSERT_EQ(w.Count("Impact"), c.impact ? 1 : 0);
    if (c.impact) {
      engine::GameObject* impact = w.First("Impact");
      EXPECT_EQ(impact->transform().position(), glm::vec3(1, 2, 3));
      const glm::vec3 facing = impact->transform().rotation() * engine::kForward;
      EXPECT_NEAR(facing.y, c.ignorePrevRotation ? 0.0f : 1.0f, 1e-5f);
      w.engine().DestroyImmediate(impact);
    } else {
      w.engine().DestroyImmediate(&p->gameObject());
    }
    EXPECT_TRUE(w.cw.hero.empty());
  }
}

// A projectile made inside its shooter (a real contact in the physics step) flies on.
TEST_F(Projectile, AProjectileMadeInsideItsShooterFliesOn) {
  ExplodingProjectile* p = w.AddProjectile(shooter->transform().position(), &shooter->gameObject());
  p->gameObject().AddComponent<engine::SphereCollider>()->radius = 0.2f;
  auto* body = p->gameObject().AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  engine::Handle<engine::GameObject> alive(&p->gameObject());
  w.Frames(5, 0.02f);
  EXPECT_TRUE(alive);
  EXPECT_EQ(w.Count("Impact"), 0);
}

// One projectile hits once: a ray hit in the first of two physics steps of a frame, with its
// body also touching the victim, gives one hit, one event, no contact impact: the engine calls
// no dying component, neither its later fixed step nor its contacts.
TEST_F(Projectile, AProjectileHitsOnceInAFrameOfTwoSteps) {
  CharacterManager* v = w.cw.AddCharacter("Victim", "Enemy", {0, 0, 5});
  v->hp = 100;
  w.Frames(2);
  ExplodingProjectile* p = w.AddProjectile({0, 0.5f, 0}, &shooter->gameObject());
  p->gameObject().AddComponent<engine::SphereCollider>()->radius = 0.3f;
  p->gameObject().AddComponent<engine::Rigidbody>()->useGravity = false;
  w.Frames(1, 0.0f);
  p->transform().Teleport({0, 0.5f, 5});  // inside the victim: a contact in the step
  w.Frames(1, 0.045f);                    // two physics steps
  EXPECT_EQ(v->hp, 88.0f);
  EXPECT_EQ(w.enemyHP.size(), 1u);
  EXPECT_EQ(w.Count("Blood"), 1);
  EXPECT_EQ(w.Count("Impact"), 0);
  EXPECT_EQ(w.Count("Projectile"), 0);
}

// Two contacts in one batch: one impact.
TEST_F(Projectile, TwoContactsInABatchEndTheFlightOnce) {
  w.AddWall("WallA", {0, 0.5f, 0.25f}, glm::vec3(4, 4, 0.2f));
  w.AddWall("WallB", {0, 0.5f, -0.25f}, glm::vec3(4, 4, 0.2f));
  ExplodingProjectile* p = w.AddProjectile({0, 0.5f, 0}, &shooter->gameObject());
  p->gameObject().AddComponent<engine::SphereCollider>()->radius = 0.3f;
  p->gameObject().AddComponent<engine::Rigidbody>()->useGravity = false;
  w.Frames(1, 0.02f);
  w.Frames(1, 0.02f);
  EXPECT_EQ(w.Count("Impact"), 1);
  EXPECT_EQ(w.Count("Projectile"), 0);
}

// The timed explosion: a hit does not end the flight, the timer does, with its effect where
// the projectile is.
TEST_F(Projectile, ATimedProjectileExplodesOnItsTimerAndFliesThroughHits) {
  w.AddWall("Wall", {0, 0.5f, 3});
  ExplodingProjectile* p = w.AddProjectile({0, 0.5f, 0}, &shooter->gameObject());
  p->explodeOnTimer = true;
  p->explosionTimer = 0.3f;
  engine::Handle<engine::GameObject> alive(&p->gameObject());
  w.Frames(1, 0.0f);
  p->transform().SetPosition({0, 0.5f, 6});
  w.Frames(1, 0.1f);
  EXPECT_EQ(w.Count("Impact"), 1);
  EXPECT_TRUE(alive);
  EXPECT_EQ(w.Count("Explosion"), 0);
  w.Frames(1, 0.1f);
  EXPECT_TRUE(alive);
  w.Frames(1, 0.1f);  // 0.3 s
  EXPECT_FALSE(alive);
  ASSERT_EQ(w.Count("Explosion"), 1);
  EXPECT_NEAR(w.First("Explosion")->transform().position().z, 2.9f, 1e-3f);
  EXPECT_EQ(w.First("Explosion")->transform().rotation(), glm::quat(1, 0, 0, 0));
}

// Guided: it turns to the object tagged "Target"; after a hit its collider is off, the particle
// group is switched off, it stops, and it goes 5 s later.
TEST_F(Projectile, AGuidedProjectileStopsAtItsHitAndGoesLater) {
  engine::GameObject* target = w.engine().CreateObject("Goal");
  target->SetTag("Target");
  target->transform().SetPosition({10, 0.5f, 0});
  w.AddWall("Wall", {0, 0.5f, 3});
  ExplodingProjectile* p = w.AddProjectile({0, 0.5f, 0}, &shooter->gameObject());
  p->Missile = true;
  p->projectileSpeed = 1.0f;
  p->projectileSpeedMultiplier = 0.5f;
  p->LookRotation = false;
  engine::GameObject* particles = w.engine().CreateObject("Particles", &p->gameObject());
  p->particleKillGroup = particles;
  p->gameObject().AddComponent<engine::SphereCollider>()->radius = 0.05f;
  p->gameObject().AddComponent<engine::Rigidbody>()->useGravity = false;
  engine::Handle<engine::GameObject> alive(&p->gameObject());
  w.Frames(1, 0.0f);
  w.Frames(1, 0.02f);
  EXPECT_EQ(p->missileTarget.Get(), target);
  EXPECT_FLOAT_EQ(p->projectileSpeed, 1.5f);
  const glm::vec3 facing = p->transform().rotation() * engine::kForward;
  EXPECT_NEAR(facing.x, 1.0f, 1e-4f);
  p->transform().SetPosition({0, 0.5f, 6});
  w.Frames(1, 0.02f);
  EXPECT_EQ(w.Count("Impact"), 1);
  EXPECT_FALSE(p->thisCollider->enabled());
  EXPECT_FALSE(particles->activeSelf());
  EXPECT_EQ(p->thisRigidbody->velocity(), glm::vec3(0));
  w.Frames(49, 0.1f);
  EXPECT_TRUE(alive);
  w.Frames(2, 0.1f);
  EXPECT_FALSE(alive);
}

// A template missing from the content skips its effect with a warning; the hit still counts.
TEST_F(Projectile, AMissingEffectTemplateSkipsTheEffectOnly) {
  CharacterManager* v = w.cw.AddCharacter("Victim", "Enemy", {0, 0, 5});
  v->hp = 100;
  w.AddWall("Wall", {3, 0.5f, 3});
  w.Frames(2);
  for (bool onCharacter : {true, false}) {
    SCOPED_TRACE(onCharacter ? "blood" : "impact");
    ExplodingProjectile* p = w.AddProjectile(onCharacter ? glm::vec3(0, 0.5f, 0) : glm::vec3(3, 0.5f, 0), &shooter->gameObject());
    p->bloodPrefab = "Effects/NoBlood";
    p->impactPrefab = "Effects/NoImpact";
    engine::Handle<engine::GameObject> alive(&p->gameObject());
    w.Frames(1, 0.0f);
    log.Clear();
    p->transform().SetPosition(onCharacter ? glm::vec3(0, 0.5f, 9) : glm::vec3(3, 0.5f, 9));
    w.Frames(1, 0.02f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(log.Count(onCharacter ? "'Effects/NoBlood' is missing" : "'Effects/NoImpact' is missing"), 1u);
    EXPECT_EQ(w.Count("NoBlood") + w.Count("NoImpact"), 0);
  }
  EXPECT_EQ(v->hp, 88);
}

}  // namespace
