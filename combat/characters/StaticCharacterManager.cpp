/*
 * Runs a stationary worm that watches the player, spits at him and dies, driven by bus events and
 * the frame step. AdditionalTasks subscribes it, and OnGameStarted supplies the player and
 * projectile template and lets Update begin. Each Update checks for death first, then Manager
 * picks the action and starts an attack clip. The clip's event calls MeleeAttackDamage, which
 * finds the mouth position and has FireBullet launch a Spit routine. For other entity types only
 * route orders and the generation animation have an effect.
 */
#include "combat/characters/StaticCharacterManager.hpp"

#include "combat/characters/SightRules.hpp"
#include "combat/projectiles/ExplodingProjectile.hpp"
#include "combat/projectiles/ProjectileFlight.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/RouteEvent.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "foundation/global/Services.hpp"

void StaticCharacterManager::AdditionalTasks() {
  EventsServer* bus = Services::EventsServer();
  if (!bus) return;
  bus->AddListener<RouteEvent>(this, &CharacterManager::OnRouteEvent);
  // The route listener is added above this test because every entity type needs it; the other two
  // serve worms alone.
  if (!IsWorm()) return;
  bus->AddListener<HeroEvent>(this, &StaticCharacterManager::OnGameStarted);
  bus->AddListener<SearchCorpseEvent>(this, &BaseCharacterManager::OnSearchCorpseEvent);
}

void StaticCharacterManager::OnGameStarted(std::shared_ptr<HeroEvent> ev) {
  if (!IsWorm() || !ev || ev->status != HeroEvent::Status::Ready) return;
  engine::Engine& engine = gameObject().engine();
  // Opens Update, which does nothing before this. The player, manager and template are set in the
  // same call, so no watching step runs between.
  isGameStarted = true;
  player = engine.FindWithTag("Player");
  engine::GameObject* director = engine.FindWithTag("GameManager");
  gameManager = director ? director->GetComponent<GameManager>() : nullptr;
  if (GameManager* gm = gameManager.Get()) bulletPrefab = gm->slimeBulletPrefab;
}

void StaticCharacterManager::SetEvent(const GameManager::EventData& row) {
  if (!animator) return;
  // An animation of "0" means none. For a worm the second cross-fade follows at once, so "idle
  // battle" is the last state asked for.
  if (row.generation_type == 2 && row.animation != "0") animator->CrossFade(row.animation, kFade);
  if (IsWorm()) animator->CrossFade("idle battle", kFade);
}

void StaticCharacterManager::Update() {
  if (!IsWorm() || !isGameStarted) return;
  // Death is checked first: HPCheck clears isActive, and Manager then returns, so a worm does not
  // start an attack in the frame it dies.
  HPCheck();
  Manager();
}

// Goes from cheap to costly: distance, then field of view, then the ray. Each can refuse on its
// own, and a player exactly on the worm's spot is not seen, having no direction.
bool StaticCharacterManager::SeesPlayer(const engine::GameObject& survivor) const {
  const engine::GameObject& self = gameObject();
  const glm::vec3 position = self.transform().position();
  const glm::vec3 target = survivor.transform().position();
  const glm::vec3 toPlayer = target - position;
  if (!SightRules::Sees(glm::length(toPlayer), visibility)) return false;
  // The facing is the spawned one: a worm never turns.
  const glm::vec3 facing = self.transform().rotation() * engine::kForward;
  if (!SightRules::InFieldOfView(facing, toPlayer, characterFOV)) return false;
  return !engine::Physics::Linecast(self.engine(), position, target, nullptr, SightMask());
}

void StaticCharacterManager::Manager() {
  if (!IsWorm() || !isActive) return;
  engine::GameObject* survivor = player.Get();
  const bool sees = survivor && SeesPlayer(*survivor);
  actionType = sees ? "attackEnemy" : "idle";
  // isAttacking is set here but not cleared in this class's step, so a clip starts once and the
  // next waits until the flag is reset. actionType still follows sight meanwhile.
  if (!sees || isAttacking) return;
  isAttacking = true;
  const int attack = SightRules::FromTo(gameObject().engine().random(), 1, 2);
  if (animator) animator->CrossFade("attack " + std::to_string(attack), kFade);
}

void StaticCharacterManager::MeleeAttackDamage(int head) {
  if (!IsWorm()) return;
  engine::GameObject& self = gameObject();
  engine::GameObject* survivor = player.Get();
  if (!survivor) return;  // nobody to aim at before the game start
  glm::vec3 from = self.transform().position();
  const char* path = head == 1 ? kHead1 : head == 2 ? kHead2 : nullptr;
  if (path) {
    if (engine::GameObject* bone = self.Find(path)) {
      from = bone->transform().position();
    } else if (missingReported_ != path) {
      missingReported_ = path;
      engine::Log::Warning(self.name() + ": no head bone '" + path + "', spits from its own position");
    }
  }
  FireBullet(from, survivor->transform().position());
}

engine::RoutineId StaticCharacterManager::FireBullet(glm::vec3 from, glm::vec3 to) {
  engine::GameObject* prefab = bulletPrefab.Get();
  if (!prefab) return {};
  engine::Engine& engine = gameObject().engine();
  // The raise of 0.65 is added before subtracting `from`, so it lifts the aim point and not the
  // muzzle. From (0,1,0) to (0,0,10) the aim runs along (0, -0.35, 10).
  const glm::vec3 direction = ProjectileFlight::SafeDirection(to + glm::vec3(0.0f, 0.65f, 0.0f) - from);
  engine::GameObject* spit = engine.Instantiate(*prefab);
  if (!spit) return {};
  spit->transform().Teleport(from, engine::LookRotation(direction, engine::kUp, prefab->transform().rotation()));
  if (!spit->activeSelf()) spit->SetActive(true);
  if (auto* projectile = spit->GetComponent<ExplodingProjectile>()) {
    projectile->damage = attackDamage;
    projectile->whoShot = &gameObject();
  }
  // attackDamage went into the copy and throwingForce is passed by value, so later changes to the
  // worm do not affect a spit in flight.
  return StartRoutine(Spit(spit, direction, throwingForce));
}

// Works only through the spit's handle and its own arguments, so it never touches the worm. The
// handle is resolved again each frame because a hit may destroy the spit.
engine::Routine StaticCharacterManager::Spit(engine::Handle<engine::GameObject> spit, glm::vec3 direction, float speed) {
  float life = 0.0f;
  co_await engine::NextFrame{};
  for (;;) {
    engine::GameObject* shot = spit.Get();
    if (!shot || !shot->IsAlive()) co_return;
    const float dt = shot->engine().time().deltaTime;
    // At speed 10 and a frame of 0.02 s it moves 0.2 units a frame, about 30 units over a lifetime
    // of 3 s.
    if (life < ProjectileFlight::kLifetime) {
      // Scaled by the frame time, unlike the shots' fixed step.
      shot->transform().SetPosition(shot->transform().position() + direction * speed * dt);
      life += dt;
    } else {
      // The loop does not leave here: the next pass finds the spit gone or no longer alive and
      // ends the routine.
      shot->engine().Destroy(shot);
    }
    co_await engine::NextFrame{};
  }
}

// Requiring isActive and clearing it below is what makes a death happen once, although Update
// calls this every frame.
void StaticCharacterManager::HPCheck() {
  if (!IsWorm() || !isActive || hp > 0.0f) return;
  engine::GameObject& go = gameObject();
  if (engine::CapsuleCollider* c = coll.Get()) {
    c->SetEnabled(false);
    c->isTrigger = true;
  }
  // Cleared before the event goes out, so a listener that leads back here cannot announce the same
  // death twice.
  isActive = false;
  const int death = SightRules::FromTo(go.engine().random(), 1, 2);
  if (animator) animator->CrossFade("death " + std::to_string(death), kFade);
  auto ev = std::make_shared<HeroEvent>();
  ev->status = HeroEvent::Status::Killer;
  ev->victimID = enemyTypeID;
  engine::GameObject* killer = guyWhoShotMeLast.Get();
  // A shooter that no longer exists counts as not the player.
  ev->isPlayer = killer && killer->CompareTag("Player");
  if (EventsServer* bus = Services::EventsServer()) bus->Invoke(ev);
  // The experience number only: a worm adds nothing to the raid's figures and drops no money.
  ShowDamage(static_cast<float>(xp), true);
  // A body with loot stays and is highlighted after 3 s; an empty one is disabled after 5 s.
  if (!lootDrop->empty()) {
    Invoke("HighlightBody", 3.0f);
  } else {
    if (engine::CapsuleCollider* c = coll.Get()) c->SetEnabled(false);
    Invoke("DisableObject", 5.0f);
  }
}
