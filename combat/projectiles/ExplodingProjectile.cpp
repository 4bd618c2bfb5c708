/*
 * Carries a projectile from its start to its end and applies what it strikes. Update runs the
 * timer, while FixedUpdate steers a guided projectile and casts a ray over the way covered since
 * the last step. The nearest object that is not passed through goes to HitCharacter, which handles
 * it or declines it as an obstacle, and EndHit then decides whether the projectile goes, lingers
 * or waits for its timer. Physics contacts join this path only at EndHit.
 */
#include "combat/projectiles/ExplodingProjectile.hpp"

#include <cmath>
#include <memory>

#include "combat/characters/CharacterManager.hpp"
#include "combat/characters/HitRules.hpp"
#include "combat/player/PlayerManager.hpp"
#include "combat/projectiles/EffectCopy.hpp"
#include "combat/projectiles/ProjectileRules.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/events/EnemyHPEvent.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/scenes/WindowRouter.hpp"
#include "foundation/utils/SaturatingInt.hpp"
#include "player/state/PlayerData.hpp"

namespace {

constexpr float kFaceVelocityAfter = 0.05f;  // seconds of age before the projectile turns with its flight
constexpr float kGuidedLinger = 5.0f;        // seconds a guided projectile stays after its hit
constexpr float kBloodRaise = 0.65f;

}  // namespace

void ExplodingProjectile::Start() {
  engine::GameObject& go = gameObject();
  thisRigidbody = go.GetComponent<engine::Rigidbody>();
  thisCollider = go.GetComponent<engine::Collider>();
  if (Missile) {
    missileTarget = go.engine().FindWithTag("Target");
  }
  // The field defaults to the world origin; without this the first ray would run from there to the
  // projectile.
  previousPosition = go.transform().position();
}

void ExplodingProjectile::Update() {
  timer += gameObject().engine().time().deltaTime;
  if (explodeOnTimer && timer >= explosionTimer) Explode();
}

void ExplodingProjectile::FixedUpdate() {
  engine::Transform& t = gameObject().transform();
  engine::Rigidbody* body = thisRigidbody.Get();
  if (Missile) {
    // The growth compounds with each physics step and counts before the push: speed 10 with
    // multiplier 0.1 pushes with 11, then 12.1.
    projectileSpeed += projectileSpeed * projectileSpeedMultiplier;
    // A lost target only ends the steering; the push below goes on along the last facing. The
    // engine:: prefix on the call is needed because the bool member LookRotation hides the
    // function's name.
    if (engine::GameObject* target = missileTarget.Get())
      t.SetRotation(engine::LookRotation(target->transform().position() - t.position(), engine::kUp, t.rotation()));
    if (body) body->AddForce(t.rotation() * engine::kForward * projectileSpeed);
  }
  // A body at rest (or a kinematic one, which has no velocity) keeps its facing.
  if (LookRotation && timer >= kFaceVelocityAfter && body)
    t.SetRotation(engine::LookRotation(body->velocity(), engine::kUp, t.rotation()));
  // The flight moves per frame and the test runs per physics step, so one ray may span several
  // moves: two moves of 1.5 make a ray of 3. A hit puts the projectile at the hit point, which is
  // then stored as the start of the next ray.
  CheckCollision(previousPosition);
  previousPosition = t.position();
}

void ExplodingProjectile::Explode() {
  engine::GameObject& go = gameObject();
  SpawnEffect(go.engine(), explosionPrefab, go.transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  go.engine().Destroy(&go);
}

// Without a shooter the handle gives null, which no hit object's address equals, so nobody is
// exempt.
bool ExplodingProjectile::PassesThrough(const engine::GameObject& hit) const {
  return hit.layer() == ProjectileRules::kPassLayer || &hit == whoShot.Get() || hit.CompareTag("PlayerPunchCollider") ||
         hit.CompareTag("SleepingEnemy");
}

void ExplodingProjectile::CheckCollision(glm::vec3 prevPos) {
  engine::GameObject& go = gameObject();
  engine::Engine& engine = go.engine();
  const glm::vec3 way = go.transform().position() - prevPos;
  const float length = glm::length(way);
  // A projectile that has not moved gives the ray no direction.
  if (!std::isfinite(length) || length <= 0.0f) return;
  // Every hit on the way, nearest first: what the projectile passes through must not hide what
  // stands behind it.
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(engine, prevPos, way, length, engine::LayerMask::DefaultLayers())) {
    engine::GameObject* other = hit.gameObject();
    if (!other || PassesThrough(*other)) continue;
    // Moved before the hit is applied: the reaction is chosen from this position, and a timed
    // projectile's next ray starts here.
    go.transform().SetPosition(hit.point);
    const glm::quat impactRotation = ProjectileRules::FromForward(hit.normal);
    // HitCharacter runs only for a character tag. When it returns false, the object gets the
    // impact effect like a wall.
    if (!ProjectileRules::IsCharacterTag(other->tag()) || !HitCharacter(*other, impactRotation))
      SpawnEffect(engine, impactPrefab, hit.point, impactRotation);
    EndHit();
    return;
  }
}

// True means the hit was taken, not that it hurt: an inactive victim or a survivor behind an open
// window loses no hit points, yet still bleeds and stops the projectile. A chest takes the hit
// without blood.
bool ExplodingProjectile::HitCharacter(engine::GameObject& hit, const glm::quat& impactRotation) {
  engine::Engine& engine = gameObject().engine();
  bool bleeds = true;
  if (hit.CompareTag("Player")) {
    if (!hit.GetComponent<PlayerManager>()) return false;
    HitSurvivor(hit);
  } else {
    auto* victim = hit.GetComponent<CharacterManager>();
    if (!victim) return false;
    if (victim->isChest) {
      bleeds = false;  // projectiles do nothing to chests
    } else if (victim->isActive) {
      if (SimpleAudioManager* audio = Services::SimpleAudioManager())
        audio->PlayOneShot("bullethit_" + std::to_string(engine.random().Range(1, 3)));
      // First: a friend stores the hit points it had before this hit.
      victim->ShowDamage(damage, false);
      victim->hp -= damage;
      // Sent after the subtraction, so the event carries the share that is left.
      if (EventsServer* bus = Services::EventsServer()) {
        auto ev = std::make_shared<EnemyHPEvent>();
        ev->hpPerc = HitRules::HpPercent(victim->hp, victim->dictHP);
        ev->enemyId = victim->enemyTypeID;
        bus->Invoke(ev);
      }
      // Animals skip both the hit animation and the change of action, but still receive the
      // shooter as their target below.
      if (!victim->isAnimal) {
        if (engine::Animator* animator = victim->animator.Get()) {
          engine::Transform& vt = hit.transform();
          const std::string state =
              ProjectileRules::ReactionState(gameObject().transform().position(), vt.position(), vt.rotation() * engine::kForward);
          // A reaction already playing is left to run, so rapid hits do not restart it from its
          // first frame.
          if (!animator->GetCurrentAnimatorStateInfo(0).IsName(state)) animator->CrossFade(state, 0.0f, 0);
        }
        victim->actionType = "attackEnemy";
      }
      // With the shooter gone, the victim keeps its earlier target and attacker; HitSurvivor
      // instead stores the empty handle.
      if (whoShot) {
        victim->enemyToAttack = whoShot;
        victim->guyWhoShotMeLast = whoShot;
      }
    }
  }
  const glm::vec3 raised = hit.transform().position() + glm::vec3(0.0f, kBloodRaise, 0.0f);
  if (bleeds) SpawnEffect(engine, bloodPrefab, raised, ProjectileRules::FromForward(hit.transform().position()));
  // Shown at the blood's raised point rather than where the ray struck, and for chests as well.
  if (alwaysShowImpact) SpawnEffect(engine, impactPrefab, raised, impactRotation);
  return true;
}

void ExplodingProjectile::HitSurvivor(engine::GameObject& hit) {
  // Used without a null check because HitCharacter has already found this component; a new caller
  // must check it too.
  auto* survivor = hit.GetComponent<PlayerManager>();
  engine::Engine& engine = gameObject().engine();
  if (IWindowRouter* router = FindWindowRouter(engine))
    if (router->CheckOpened()) return;  // a main window pauses the world's harm
  if (!survivor->isActive) return;
  // The shooter is its attacker (a gone one leaves none): its hits count as hits taken, so they
  // cancel a search even after the survivor last hurt itself.
  survivor->guyWhoShotMeLast = whoShot;
  survivor->ShowDamage(damage, false);
  // The scene's hit points and the stored health are separate numbers, and a shot lowers both.
  // Without PlayerData only the first one drops.
  survivor->hp -= damage;
  if (PlayerData* data = Services::Get(&Global::PlayerData, "PlayerData"))
    data->changeHealth(-static_cast<float>(Utils::SaturatingInt(damage)));
}

void ExplodingProjectile::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  if (!other || other == whoShot.Get()) return;  // made inside its shooter, it flies on
  // Both the tag and the layer must match here, whereas the ray passes through the layer alone.
  if (other->CompareTag("FX") && other->layer() == ProjectileRules::kPassLayer) return;
  // A contact without points shows no effect but still ends the flight.
  if (!collision.contacts.empty()) {
    const engine::ContactPoint& contact = collision.contacts.front();
    const glm::quat rotation =
        ignorePrevRotation ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : ProjectileRules::FromForward(contact.normal);
    SpawnEffect(gameObject().engine(), impactPrefab, contact.point, rotation);
  }
  EndHit();
}

void ExplodingProjectile::EndHit() {
  engine::GameObject& go = gameObject();
  // Neither destroyed nor stopped here: Update keeps counting and calls Explode when the time is
  // up.
  if (explodeOnTimer && !Missile) return;  // its timer explodes it
  if (!Missile) {
    go.engine().Destroy(&go);
    return;
  }
  // A guided projectile stays in the scene for a while, so its collider, particles and speed are
  // switched off one by one; an empty handle skips just its own step.
  if (engine::Collider* c = thisCollider.Get()) c->SetEnabled(false);
  if (engine::GameObject* particles = particleKillGroup.Get()) particles->SetActive(false);
  if (engine::Rigidbody* body = thisRigidbody.Get()) body->SetVelocity(glm::vec3(0.0f));
  // Update still runs during the wait, so a guided projectile that also has a timer may explode
  // before the 5 seconds are over.
  StartRoutine(DestroyAfter(&go, kGuidedLinger));
}

// The handle is held by value across the wait and checked afterwards, since the object may be gone
// by then.
engine::Routine ExplodingProjectile::DestroyAfter(engine::Handle<engine::GameObject> object, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (engine::GameObject* go = object.Get()) go->engine().Destroy(go);
}
