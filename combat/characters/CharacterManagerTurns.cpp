// A non-player character's turns in place and its shot. The turns run one step a frame while
// isRotating suspends the frame step; the shot moves its projectile with ProjectileFlight.
#include "combat/characters/CharacterManager.hpp"
#include "combat/characters/HitRules.hpp"
#include "combat/characters/SightRules.hpp"
#include "combat/projectiles/ExplodingProjectile.hpp"
#include "combat/projectiles/ProjectileFlight.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/Physics.hpp"

namespace {

// A copy of a scene-held template at the active scene's root, switched on (templates may be
// kept inactive). Null when the copy was refused.
engine::GameObject* CopyAt(engine::GameObject& original, const glm::vec3& position, const glm::quat& rotation) {
  // Null here is passed on, not replaced: every caller has to cope with a copy that was refused.
  engine::GameObject* copy = original.engine().Instantiate(original);
  if (!copy) return nullptr;
  copy->transform().Teleport(position, rotation);
  return copy;
}

// Kept apart from CopyAt so that a caller can fill in the copy's fields first. Null is accepted,
// so the result of CopyAt can be passed straight in.
void SwitchOn(engine::GameObject* copy) {
  if (copy && !copy->activeSelf()) copy->SetActive(true);
}

}  // namespace

// Turns once towards the point and returns whether the angle was already below kLastTurnDegrees
// before this step, so the caller still shows the final step. With a 3.6 degree step, a 10 degree
// turn goes 10, 6.4, 2.8, 0, and the fourth call returns true.
bool CharacterManager::TurnStep(const glm::vec3& point) {
  engine::Transform& t = gameObject().transform();
  const glm::quat rotation = t.rotation();
  const glm::vec3 facing = rotation * engine::kForward;
  // The height is dropped, so a target above or below does not tilt the character.
  const glm::vec3 direction = SightRules::Flat(point - t.position());
  // A point on the spot or straight above gives no direction: the facing stays, the turn ends.
  const bool last = SightRules::AngleDegrees(direction, facing) < SightRules::kLastTurnDegrees;
  // rotateSpeed is in degrees per second and the factor is pi / 180: 180 at a frame of 0.02 s
  // gives about 0.063 radians, or 3.6 degrees.
  const float step = rotateSpeed * 0.017453292f * gameObject().engine().time().deltaTime;
  const glm::vec3 turned = HitRules::RotateTowards(facing, direction, step);
  t.SetRotation(engine::LookRotation(turned, engine::kUp, rotation));
  return last;
}

engine::RoutineId CharacterManager::RotateToThePoint(glm::vec3 point) { return StartRoutine(PointTurn(this, point)); }

engine::RoutineId CharacterManager::RotateToTheSpecificEnemy(engine::GameObject* enemy) {
  return StartRoutine(EnemyTurn(this, enemy));
}

engine::RoutineId CharacterManager::RotateToTheNearestEnemy() { return StartRoutine(NearestEnemyTurn(this)); }

engine::RoutineId CharacterManager::FireBullet(glm::vec3 to, bool hasEnemyToAttack) {
  return StartRoutine(Shot(this, to, hasEnemyToAttack));
}

// The character can be destroyed while the routine is suspended, hence the handle: `me` is fetched
// again after the wait, and the routine stops without touching anything once it is gone.
engine::Routine CharacterManager::PointTurn(engine::Handle<CharacterManager> self, glm::vec3 point) {
  CharacterManager* me = self.Get();
  if (!me) co_return;
  me->isRotating = true;
  if (me->animator) {
    engine::Transform& t = me->gameObject().transform();
    // The side is chosen once, before the first step, so the clip does not flip while the angle
    // closes.
    const bool left = SightRules::TurnsLeft(t.rotation() * engine::kForward, point - t.position());
    me->animator->CrossFade(left ? "Turn Left" : "Turn Right", 0.1f);
  }
  for (;;) {
    const bool last = me->TurnStep(point);
    co_await engine::NextFrame{};
    if (!(me = self.Get())) co_return;
    if (last) break;
  }
  if (me->animator) me->animator->CrossFade("Idle", 0.1f);
  // The agent is released before isRotating is cleared, so it is free to move when the frame step
  // resumes. One that is gone or switched off is left alone.
  if (engine::NavMeshAgent* a = me->agent.Get())
    if (a->isActiveAndEnabled()) a->SetStopped(false);
  me->isRotating = false;
}

// Unlike PointTurn, this reads the target's position again at each step, so a moving enemy is
// followed. There is no turning clip; the pose changes in AimAndFire.
engine::Routine CharacterManager::EnemyTurn(engine::Handle<CharacterManager> self, engine::Handle<engine::GameObject> enemy) {
  CharacterManager* me = self.Get();
  if (!me || !enemy) co_return;
  me->isRotating = true;
  for (;;) {
    engine::GameObject* target = enemy.Get();
    if (!target) break;  // gone while turning: the end without a shot
    const bool last = me->TurnStep(target->transform().position());
    co_await engine::NextFrame{};
    if (!(me = self.Get())) co_return;
    if (last) break;
  }
  // Looked up again because the enemy may have vanished during the last wait; null still clears
  // isRotating and takes the aim pose, but fires nothing.
  me->AimAndFire(enemy.Get());
}

// Picks the nearest reachable hostile, stores it in enemyToAttack, then turns and fires as
// EnemyTurn does. The search runs before the first wait, so it is complete within one frame.
engine::Routine CharacterManager::NearestEnemyTurn(engine::Handle<CharacterManager> self) {
  CharacterManager* me = self.Get();
  if (!me) co_return;
  // Cleared first, so a search that finds nobody leaves no earlier target behind.
  me->enemyToAttack = nullptr;
  me->isRotating = true;
  engine::GameObject& go = me->gameObject();
  engine::Engine& engine = go.engine();
  const glm::vec3 position = go.transform().position();
  engine::GameObject* weapon = me->activeWeapon.Get();
  const glm::vec3 muzzle = weapon ? weapon->transform().position() : position;
  const bool ranged = SightRules::IsRanged(me->weaponType);
  const std::uint32_t mask = SightMask(false);
  engine::GameObject* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (engine::GameObject* candidate : engine.FindGameObjectsWithTag(SightRules::TargetTag(me->playerSide))) {
    if (candidate == &go) continue;
    auto* other = candidate->GetComponent<BaseCharacterManager>();
    // Chests are tagged as hostiles too, but there is nobody to shoot in them.
    if (!other || !other->isActive || other->isChest) continue;
    const glm::vec3 there = candidate->transform().position();
    const float distance = glm::distance(there, position);
    // Reach is strict and a tie keeps the first one found: with reach 10 and distances 10, 7, 7, 4
    // the first is skipped, the first 7 is taken, the second is not, and 4 wins. The negated form
    // also refuses a distance that is not a number.
    if (!(distance < me->weaponAttackDistance) || (nearest && !(distance < nearestDistance))) continue;
    // Tested last, so a ray is cast only for a candidate that would become the nearest. Melee
    // characters skip it.
    if (ranged && engine::Physics::Linecast(engine, muzzle, there, nullptr, mask)) continue;
    nearest = candidate;
    nearestDistance = distance;
  }
  if (!nearest) {
    // AimAndFire is not reached on this path, so the flag has to be cleared here or the frame step
    // would stay suspended.
    me->isRotating = false;
    me->actionType = "idle";
    co_return;
  }
  me->enemyToAttack = nearest;
  for (;;) {
    // Read from the member at each step: a target replaced during the turn is followed, a cleared
    // one ends it.
    engine::GameObject* target = me->enemyToAttack.Get();
    if (!target) break;
    const bool last = me->TurnStep(target->transform().position());
    co_await engine::NextFrame{};
    if (!(me = self.Get())) co_return;
    if (last) break;
  }
  me->AimAndFire(me->enemyToAttack.Get());
}

// Common end of both enemy turns. The enemy's position is taken now, so the shot goes where it
// stood when the turn ended, not where it moves during the delay in Shot.
void CharacterManager::AimAndFire(engine::GameObject* enemy) {
  isRotating = false;
  const char* aim = SightRules::AimState(weaponType);
  if (animator && *aim) animator->CrossFade(aim, 0.1f);
  if (enemy) FireBullet(enemy->transform().position(), true);
}

engine::Routine CharacterManager::Shot(engine::Handle<CharacterManager> self, glm::vec3 to, bool hasEnemyToAttack) {
  CharacterManager* me = self.Get();
  if (!me || !me->bulletPrefab) co_return;
  // Set before the wait, so the delay counts even if the shot is abandoned further down.
  me->rangedAttackTimer = me->pistolFireDelay;
  co_await engine::WaitForSeconds{0.2f};
  if (!(me = self.Get())) co_return;
  // Weapon and template are looked up after the wait, since either may have changed or gone in
  // those 0.2 s.
  engine::GameObject* weapon = me->activeWeapon.Get();
  engine::GameObject* prefab = me->bulletPrefab.Get();
  if (!weapon || !prefab) co_return;

  const glm::vec3 from = weapon->transform().position();
  glm::vec3 aim = to + glm::vec3(0.0f, 0.65f, 0.0f);
  // Without an enemy `to` is ignored: the aim is 3 units ahead of the player, levelled to the
  // muzzle so the flight is horizontal. A player at x = 5 facing along +x gives x = 8.
  if (!hasEnemyToAttack) {
    engine::GameObject* survivor = me->player.Get();
    if (!survivor) co_return;
    const engine::Transform& p = survivor->transform();
    aim = p.position() + (p.rotation() * engine::kForward) * 3.0f;
    aim.y = from.y;
  }
  // An aim point on the muzzle gives no direction: the projectile keeps the template's facing
  // and flies nowhere (its lifetime still ends it).
  const glm::vec3 direction = aim - from;
  const glm::quat rotation = engine::LookRotation(direction, engine::kUp, prefab->transform().rotation());
  engine::GameObject* bullet = CopyAt(*prefab, from, rotation);
  if (!bullet) co_return;
  // Filled in before SwitchOn, so a copy of an inactive template already knows its damage and
  // shooter when it becomes active.
  if (auto* projectile = bullet->GetComponent<ExplodingProjectile>()) {
    projectile->damage = me->attackDamage;
    projectile->whoShot = &me->gameObject();
  }
  SwitchOn(bullet);

  // The flash sits 0.2 units from the first muzzle point towards the aim, or from the weapon's
  // position when it has no such point.
  if (engine::GameObject* flashPrefab = me->muzzlePrefab.Get()) {
    const std::vector<engine::GameObject*>& points = me->FindObjectsByTag(weapon, "MuzzlePoint");
    const glm::vec3 at = points.empty() ? from : points.front()->transform().position();
    const glm::vec3 toward = SightRules::SafeNormal(aim - at) * 0.2f;
    SwitchOn(CopyAt(*flashPrefab, at + toward, rotation));
  }

  const engine::Handle<engine::GameObject> flying(bullet);
  const engine::RoutineId flight = me->StartRoutine(ProjectileFlight::Fly(flying, direction));
  co_await engine::WaitForRoutine{flight};
  if (!(me = self.Get())) co_return;
  // The routine stays unfinished for this delay after the flight, so whoever waits on the id from
  // FireBullet waits for both.
  co_await engine::WaitForSeconds{me->pistolFireDelay};
}
