// PlayerManager: the survivor's attacks, from the button's press to the hit.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "combat/characters/CharacterManager.hpp"
#include "combat/characters/HitRules.hpp"
#include "combat/player/AttackRules.hpp"
#include "combat/CombatServices.hpp"
#include "combat/player/PlayerManager.hpp"
#include "combat/projectiles/ExplodingProjectile.hpp"
#include "combat/projectiles/ProjectileFlight.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/events/EnemyHPEvent.hpp"
#include "foundation/global/Settings.hpp"
#include "level/manager/GameManager.hpp"
#include "player/inventory/Placement.hpp"

using namespace CombatServices;

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kTurnDoneDegrees = 1.0f;
constexpr float kShotWait = 0.2f;     // from the trigger to the projectile
constexpr float kAimAhead = 3.0f;     // the aim point lies this far ahead of the survivor
constexpr float kMuzzleAhead = 0.2f;  // the flash sits this far toward the aim point
constexpr const char* kRifleLoop = "assault-rifle-loop";
constexpr int kUpperBody = 1;  // the animator layer of the shot and reload states

void StopRifleLoop() { StopLoopSound(kRifleLoop); }

void SpendFood(float cost) {
  if (PlayerData* data = FindPlayerData()) data->changeFood(-cost);
}

float MeleeFood() {
  const Settings* settings = Services::Settings();
  return settings ? settings->meleeFood : 1.0f;
}

// The active slot's counter: slots 9, 10 and 12 have one; any other slot none (null).
int* SlotCounter(PlayerData& data) {
  switch (data.currentWeaponSlot) {
    case Placement::Rifle: return &data.valueAmmo1;
    case Placement::Pistol: return &data.valueAmmo2;
    case Placement::Throwing: return &data.valueAmmo3;
    default: return nullptr;
  }
}

// The slot a gun is worn in: the rifle's 9, the pistol's and the shotgun's 10.
int GunSlot(const std::string& gun) { return gun == "rifle" ? Placement::Rifle : Placement::Pistol; }

// Starts a swing (its clip's events hit and end it). The next swing of a held button can start
// while the last one fades out: a cross-fade would only turn that fade round with the clip past
// its events, and no hit nor end would come. That swing starts again from its beginning.
void Swing(engine::Animator* anim, const std::string& state) {
  if (!anim) return;
  if (anim->IsInTransition(0) && anim->GetCurrentAnimatorStateInfo(0).IsName(state))
    anim->Play(state, 0, 0.0f);
  else
    anim->CrossFade(state, 0.1f);
}

// A copy of a scene-held template, switched on (templates may be kept inactive).
engine::GameObject* CopyOf(engine::GameObject& original, engine::GameObject* parent = nullptr) {
  engine::GameObject* copy = original.engine().Instantiate(original, parent);
  if (copy && !copy->activeSelf()) copy->SetActive(true);
  return copy;
}

float AngleDegrees(const glm::vec3& a, const glm::vec3& b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (!(la > 0.0f) || !(lb > 0.0f)) return 0.0f;
  return glm::degrees(std::acos(glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

}  // namespace

void PlayerManager::Attack() {
  if (!isActive || isAttacking) return;
  GameManager* gm = gameManager.Get();
  if (gm && gm->canExamineCorpse) {
    gm->ExamineNearestBody();
    return;
  }
  if (currentWeaponClass == "melee") {
    isAttacking = true;
  } else if (currentWeaponClass == "ranged" && rangedAttackTimer > 0.0f) {
    return;  // cooldown
  }
  StartRoutine(RotateToTheNearestEnemy(this));
}

engine::Routine PlayerManager::RotateToTheNearestEnemy(engine::Handle<PlayerManager> self) {
  PlayerManager* me = self.Get();
  if (!me) co_return;
  engine::Engine& engine = me->gameObject().engine();
  const bool ranged = me->currentWeaponClass == "ranged";
  // Animals can be shot: for a ranged search they count as enemies.
  if (ranged)
    for (engine::GameObject* animal : engine.FindGameObjectsWithTag("Animal")) animal->SetTag("Enemy");

  me->enemyToAttack = nullptr;
  float best = std::numeric_limits<float>::infinity();
  const float reach = ranged ? me->weaponAttackDistance : me->attackDistance + me->attackDistanceOffset;
  const glm::vec3 at = me->gameObject().transform().position();
  engine::GameObject* weapon = me->activeWeapon.Get();
  const glm::vec3 from = weapon ? weapon->transform().position() : at;
  // Friends, the survivor and the waypoints do not block a shot; neither do triggers kept off
  // the casts' default layers nor projectiles in flight.
  const std::uint32_t blockers =
      engine::LayerMask::DefaultLayers() & ~engine::LayerMask::GetMask({"Enemy", "Player", "Waypoints", "Character"});
  for (engine::GameObject* obj : engine.FindGameObjectsWithTag("Enemy")) {
    auto* c = obj->GetComponent<CharacterManager>();
    if (!c) continue;  // tagged without a character: passed over
    const glm::vec3 to = obj->transform().position();
    const float d = glm::distance(at, to);
    if (AttackRules::InReach(d, reach) && c->isActive && d < best &&
        !(ranged && engine::Physics::Linecast(engine, from, to, nullptr, blockers))) {
      me->enemyToAttack = obj;
      best = d;
    }
    if (c->isAnimal) obj->SetTag("Animal");
  }

  engine::GameObject* target = me->enemyToAttack.Get();
  if (!target) {
    me->AttackManager();
    co_return;
  }
  glm::vec3 direction = target->transform().position() - at;
  direction.y = 0.0f;
  const float speed = me->rotateSpeed * kDegToRad;
  for (;;) {
    me = self.Get();
    if (!me) co_return;
    engine::Transform& t = me->gameObject().transform();
    const glm::quat rotation = t.rotation();
    const glm::vec3 before = rotation * engine::kForward;
    const glm::vec3 after = HitRules::RotateTowards(before, direction, speed * engine.time().deltaTime);
    const bool done = AngleDegrees(before, after) < kTurnDoneDegrees;
    t.SetRotation(engine::LookRotation(after, engine::kUp, rotation));
    co_await engine::NextFrame{};
    if (done) break;
  }
  if ((me = self.Get())) me->AttackManager();
}

void PlayerManager::AttackManager() {
  engine::Engine& engine = gameObject().engine();
  engine::Animator* anim = animator.Get();
  auto lockBody = [this] {
    if (engine::ThirdPersonController* controller = playerController.Get()) {
      controller->lockMovement = true;
      controller->SetEnabled(false);
    }
  };

  if (currentWeaponClass == "melee") {
    lockBody();
    engine::GameObject* body = player.Get();
    if (engine::Rigidbody* r = body ? body->GetComponent<engine::Rigidbody>() : rb.Get()) r->SetVelocity(glm::vec3(0.0f));
    engine::GameObject* target = enemyToAttack.Get();
    auto* chest = target ? target->GetComponent<CharacterManager>() : nullptr;
    if (chest && chest->isChest) {
      // No cooldown here: a held button hits the chest again every frame.
      Swing(anim, "Chest");
      return;
    }
    StopRifleLoop();
    Swing(anim, AttackRules::SwingState(currentWeapon));
    rangedAttackTimer = AttackRules::kSwingCooldown;
    isAttacking = true;
    return;
  }
  if (!AttackRules::IsGun(currentWeapon)) {
    if (currentWeaponClass != "ranged") return;
    lockBody();
    rangedAttackTimer = AttackRules::kThrowCooldown;
    rangedMoveTimer = AttackRules::kThrowCooldown;
    if (currentWeapon == "throwing" || currentWeapon == "grenade") Swing(anim, "Throwing");
    return;
  }

  const glm::vec3 at = gameObject().transform().position();
  int close = 0;
  for (engine::GameObject* obj : engine.FindGameObjectsWithTag("Enemy"))
    close += AttackRules::In360Circle(glm::distance(at, obj->transform().position()));
  if (close >= AttackRules::k360Count) {
    Swing(anim, "Hit360");
    specialMelee360Attack = true;
    rangedAttackTimer = AttackRules::kSwingCooldown;
    isAttacking = true;
    return;
  }

  isCollidedWithEnemy = false;
  const glm::vec3 forward = gameObject().transform().rotation() * engine::kForward;
  const glm::vec3 origin = at + glm::vec3(0.0f, AttackRules::kButtStrokeHeight, 0.0f);
  const std::uint32_t enemies = engine::LayerMask::GetMask({"Enemy"});
  for (int k = -2; k <= 2; ++k) {
    // Along the world's x axis, not the survivor's right side.
    const glm::vec3 direction = forward + static_cast<float>(k) * 0.5f * engine::kRight;
    if (engine::Physics::Raycast(engine, origin, direction, AttackRules::kButtStrokeLength, enemies))
      isCollidedWithEnemy = true;
  }
  if (isCollidedWithEnemy) {
    Swing(anim, engine.random().Range(0, 2) == 0 ? "Rifle Melee1" : "Rifle Melee2");
    rangedAttackTimer = AttackRules::kSwingCooldown;
    isAttacking = true;
    return;
  }

  if (anim) {
    if (currentWeapon == "pistol") anim->CrossFade(influenceShoot >= 3.0f ? "Pistol Powerful" : "Pistol", 0.1f, kUpperBody);
    if (currentWeapon == "shotgun") anim->CrossFade("Rifle", 0.1f, kUpperBody);
  }
  if (!activeWeapon) return;
  PlayerData* data = FindPlayerData();
  if (!data) return;
  int* counter = SlotCounter(*data);
  if (!counter || data->currentWeaponSlot != GunSlot(currentWeapon)) {
    // The held model follows a swap 0.2 s after the slot: a gun still in the hand on another
    // slot would shoot for nothing on the melee slot, or spend that slot's bullets.
    StopRifleLoop();
    return;
  }
  switch (AttackRules::NextGunStep(data->currentWeaponSlot, *counter, data->getClipAmmo())) {
    case AttackRules::GunStep::Empty: StopRifleLoop(); return;
    case AttackRules::GunStep::Shoot: StartRoutine(FireBullet(this)); return;
    case AttackRules::GunStep::Reload: break;
  }
  // The reload spends a bullet, leaving the clip size minus one in the clip; the end of the
  // reload state clears the cooldown.
  rangedAttackTimer = AttackRules::kReloadCooldown;
  --*counter;
  if (currentWeapon == "rifle") StopRifleLoop();
  PlaySound("reload");
  if (anim) anim->CrossFade("Rifle Reload", 0.1f, kUpperBody);
  RaiseStatus("clipChange");
}

engine::Routine PlayerManager::FireBullet(engine::Handle<PlayerManager> self) {
  PlayerManager* me = self.Get();
  if (!me || !me->bulletPrefab) co_return;
  RaiseUseWeapon();
  if (!(me = self.Get())) co_return;
  const PlayerData* before = FindPlayerData();
  const int slot = before ? before->currentWeaponSlot : 0;
  me->rangedAttackTimer = me->pistolFireDelay;
  me->rangedMoveTimer = me->moveAfterShotDelay;
  co_await engine::WaitForSeconds{0.0f};
  co_await engine::WaitForSeconds{kShotWait};

  me = self.Get();
  if (!me) co_return;
  engine::GameObject* weapon = me->activeWeapon.Get();
  engine::GameObject* templ = me->bulletPrefab.Get();
  if (!weapon || !templ) co_return;
  PlayerData* data = FindPlayerData();
  int* counter = data ? SlotCounter(*data) : nullptr;
  // Shots closer together than the wait were all let through on the same last cartridge. A
  // swap during the wait put the gun away: its shot would be free on the melee slot, or spend
  // another slot's bullets.
  if (counter && *counter <= 0) co_return;
  if (data && data->currentWeaponSlot != slot) co_return;

  if (me->currentWeapon == "pistol") {
    PlaySound("pistol1-shooting");
  } else if (me->currentWeapon == "rifle" && !me->isAttacking) {
    if (!me->isFiring || me->specialMelee360Attack) {
      PlaySound("assault-rifle-single-shot");
    } else if (SimpleAudioManager* audio = Services::SimpleAudioManager()) {
      audio->PlayLoopSound(kRifleLoop);  // started once; runs until stopped
    }
  }
  if (counter) --*counter;

  const glm::vec3 muzzleAt = weapon->transform().position();
  engine::GameObject* shot = CopyOf(*templ);
  if (!shot) co_return;
  shot->transform().SetPosition(muzzleAt);
  if (auto* projectile = shot->GetComponent<ExplodingProjectile>()) {
    projectile->damage = me->attackDamage;
    projectile->whoShot = &me->gameObject();
  }
  if (const Settings* settings = Services::Settings())
    if (data) data->changeFood(-(me->currentWeaponType == 4 ? settings->machineGunFood : settings->pistolFood));

  const engine::Transform& body = me->gameObject().transform();
  glm::vec3 aim = body.position() + (body.rotation() * engine::kForward) * kAimAhead;
  aim.y = shot->transform().position().y;
  const glm::vec3 flight = aim - shot->transform().position();
  shot->transform().SetRotation(engine::LookRotation(flight, engine::kUp, shot->transform().rotation()));

  if (engine::GameObject* shell = me->bulletShellPrefab.Get()) {
    if (engine::GameObject* copy = CopyOf(*shell)) {
      copy->transform().SetPosition(muzzleAt);
      copy->transform().SetRotation(weapon->transform().rotation());
    }
  }
  if (engine::GameObject* flash = me->muzzlePrefab.Get()) {
    if (engine::GameObject* copy = CopyOf(*flash, weapon)) {
      copy->SetTag("Muzzle");
      const std::vector<engine::GameObject*>& points = me->FindObjectsByTag(weapon, "MuzzlePoint");
      const glm::vec3 place = points.empty() ? muzzleAt : points.front()->transform().position();
      copy->transform().SetPosition(place);
      copy->transform().SetRotation(shot->transform().rotation());
      // Toward the aim point; an aim point on the muzzle leaves it where it is.
      copy->transform().SetPosition(place + ProjectileFlight::SafeDirection(aim - place) * kMuzzleAhead);
      shot->transform().SetPosition(copy->transform().position());
    }
  }

  const engine::RoutineId flying = me->StartRoutine(ProjectileFlight::Fly(shot, flight));
  co_await engine::WaitForRoutine{flying};
  me = self.Get();
  if (!me) co_return;
  co_await engine::WaitForSeconds{me->pistolFireDelay};
}

void PlayerManager::MeleeAttackDamage() {
  engine::Engine& engine = gameObject().engine();
  const engine::Transform& body = gameObject().transform();
  const glm::vec3 at = body.position();
  const glm::vec3 forward = body.rotation() * engine::kForward;
  const float reach = attackDistance + attackDistanceOffset;

  std::vector<engine::Handle<CharacterManager>> targets;
  engine::Handle<CharacterManager> nearest;
  float best = std::numeric_limits<float>::infinity();
  float bestBack = 0.0f;
  float factor = 1.0f;
  for (engine::GameObject* obj : engine.FindGameObjectsWithTag("Enemy")) {
    auto* c = obj->GetComponent<CharacterManager>();
    if (!c) continue;
    const glm::vec3 offset = obj->transform().position() - at;
    const float d = glm::length(offset);
    if (!AttackRules::InReach(d, reach) || !c->isActive) continue;
    if (specialMelee360Attack) {
      targets.push_back(c);
      nearest = c;
    }
    if (!AttackRules::InFront(forward, offset)) continue;
    // In front the offset is longer than 0.5: it normalises.
    const float back = glm::dot(offset / d, obj->transform().rotation() * engine::kForward);
    if (HitRules::BackStabFactor(back) > 1.0f) factor = HitRules::kBackStabFactor;  // for the whole swing
    if (d < best) {
      enemyToAttack = obj;
      nearest = c;
      bestBack = back;
      best = d;
    }
  }
  if (!specialMelee360Attack) {
    targets.clear();
    if (nearest) targets.push_back(nearest);
  }
  specialMelee360Attack = false;

  if (!nearest) {
    SpendFood(MeleeFood());  // a swing at nothing costs food too
    return;
  }
  StopRifleLoop();
  PlaySound(AttackRules::IsBlade(currentWeapon) ? std::string("knife")
                                                : "punch" + std::to_string(engine.random().Range(1, 7)));

  for (const engine::Handle<CharacterManager>& handle : targets) {
    CharacterManager* c = handle.Get();
    if (!c) continue;
    // A chest's own factor: swept first in a 360-degree strike, it took the others' with it.
    float hit = factor;
    if (c->isChest) {
      const std::vector<int>& tools = c->itemsWhichOpenChest;
      hit = std::find(tools.begin(), tools.end(), currentWeaponID) != tools.end() ? 1.0f : 0.0f;
      if (hit == 0.0f) {
        if (!tools.empty()) {
          if (PlayerData* data = FindPlayerData()) data->itemNeededBanner(tools.front(), "");
        } else {
          // Nothing to name in a toast: the chest just takes no damage.
          print("CHEST OPENS WITH NO TOOL", c->gameObject().name());
        }
      }
    }
    const float damage = hit * meleeAttackDamage;
    c->hp -= damage;
    c->guyWhoShotMeLast = &gameObject();
    c->ShowDamage(damage, false);
    SpendFood(MeleeFood());
    auto hpEvent = std::make_shared<EnemyHPEvent>();
    hpEvent->hpPerc = HitRules::HpPercent(c->hp, c->dictHP);
    hpEvent->enemyId = c->enemyTypeID;
    hpEvent->isCharacterID = c->isChest;
    Raise(hpEvent);
    if (!(c = handle.Get())) continue;
    if (!c->isChest) {
      c->actionType = "attackEnemy";
      if (!c->isAnimal && c->animator) c->animator->CrossFade(bestBack > 0.0f ? "Rifle Back Hit" : "Rifle Hit", 0.0f);
    }
  }
}

void PlayerManager::MeleeAttackEnded() {
  if (engine::ThirdPersonController* controller = playerController.Get()) {
    controller->lockMovement = false;
    controller->SetEnabled(true);
  }
  isAttacking = false;
  rangedAttackTimer = 0.0f;
  rangedMoveTimer = 0.0f;
}
