/*
 * Turns a thrown copy's first valid touch, or the end of its fuse, into damage and removes the
 * copy. Collisions and triggers are filtered by tag and meet in Hit, which damages the target
 * directly for a plain weapon and leaves a grenade's damage to DestroyObject. That method is the
 * shared end of both paths, and Damage serves the direct hit and the blast alike.
 */
#include "combat/projectiles/ThrowingHandler.hpp"

#include <memory>

#include "combat/characters/CharacterManager.hpp"
#include "combat/characters/HitRules.hpp"
#include "combat/player/PlayerManager.hpp"
#include "combat/projectiles/EffectCopy.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "foundation/events/EnemyHPEvent.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/global/Services.hpp"
#include "level/manager/GameManager.hpp"

namespace {

// Expects hit points already reduced by the hit; without an event server nothing is sent.
void RaiseEnemyHP(float hp, float dictHP, int enemyTypeID) {
  EventsServer* bus = Services::EventsServer();
  if (!bus) return;
  auto ev = std::make_shared<EnemyHPEvent>();
  ev->hpPerc = HitRules::HpPercent(hp, dictHP);
  ev->enemyId = enemyTypeID;
  bus->Invoke(ev);
}

}  // namespace

void ThrowingHandler::Awake() {
  // The name here and in CancelInvoke must stay the same, or a hit could not call off the fuse.
  Invoke("DestroyObject", kFuse);
  engine::GameObject* director = gameObject().engine().FindWithTag("GameManager");
  // Without a manager a grenade shows no effects, but its blast still hurts.
  gameManager = director ? director->GetComponent<GameManager>() : nullptr;
}

void ThrowingHandler::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  if (other && (other->CompareTag("Enemy") || other->CompareTag("Character"))) Hit(*other, true);
}

void ThrowingHandler::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag("Animal")) Hit(go, false);
}

void ThrowingHandler::Hit(engine::GameObject& target, bool byContact) {
  auto* victim = target.GetComponent<CharacterManager>();
  if (!victim) return;  // tagged but no character: passed over
  // A grenade does not damage the struck target here, as the blast would then hurt it twice. It
  // only adds the hit effect, one metre above itself.
  if (!isGrenade) {
    // A chest struck by a thrown weapon tells the HUD nothing.
    Damage(*victim, !(byContact && victim->isChest));
  } else if (GameManager* gm = gameManager.Get()) {
    CopyEffect(gameObject().engine(), gm->grenadeExplosionHitPrefab.Get(), gameObject().transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
  }
  // The fuse is called off first, so the end runs once, now.
  CancelInvoke("DestroyObject");
  DestroyObject();
}

void ThrowingHandler::Damage(CharacterManager& victim, bool raiseEvent) {
  victim.hp -= damage;
  // Animals keep their current action, though they still get the thrower as their target.
  if (!victim.isAnimal) victim.actionType = "attackEnemy";
  if (whoShot) {
    victim.enemyToAttack = whoShot;
    victim.guyWhoShotMeLast = whoShot;
  }
  victim.ShowDamage(damage, false);
  if (raiseEvent) RaiseEnemyHP(victim.hp, victim.dictHP, victim.enemyTypeID);
}

void ThrowingHandler::DestroyObject() {
  engine::GameObject& go = gameObject();
  engine::Engine& engine = go.engine();
  if (isGrenade) {
    const glm::vec3 at = go.transform().position();
    if (GameManager* gm = gameManager.Get()) CopyEffect(engine, gm->grenadeExplosionPrefab.Get(), at);
    // Measured between object positions, not surfaces, and without falloff: at radius 2, someone 2
    // away takes full damage and someone 2.1 away none.
    auto within = [&](const engine::GameObject& o) { return glm::distance(o.transform().position(), at) <= explosionDistance; };
    for (const char* tag : {"Animal", "Enemy", "Character"})
      for (engine::GameObject* o : engine.FindGameObjectsWithTag(tag))
        if (within(*o))
          if (auto* victim = o->GetComponent<CharacterManager>()) Damage(*victim, true);
    // The survivor's stored health stays: only the scene's hit points drop.
    if (engine::GameObject* player = engine.FindWithTag("Player"); player && within(*player)) {
      if (auto* survivor = player->GetComponent<PlayerManager>()) {
        survivor->hp -= damage;
        survivor->ShowDamage(damage, false);
        RaiseEnemyHP(survivor->hp, survivor->dictHP, survivor->enemyTypeID);
      }
    }
  }
  // A plain weapon skips the blast and comes straight here.
  engine.Destroy(&go);
}
