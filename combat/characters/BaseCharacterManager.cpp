/*
 * Runs the life cycle shared by survivor, characters, animals and chests. Awake caches components,
 * and the frame step calls HPCheck, which turns spent hit points into one death, split by chest,
 * friend, animal and hostile. Whoever deals damage lowers hp and records the attacker first, then
 * calls ShowDamage, which reads both. A searched body comes back through OnSearchCorpseEvent,
 * which removes it or, for a chest, starts the refill. isActive is the gate between these steps:
 * death clears it, revival and refill set it again.
 */
#include "combat/characters/BaseCharacterManager.hpp"

#include <cmath>

#include "combat/CombatServices.hpp"
#include "combat/characters/CharacterManager.hpp"
#include "combat/characters/HitRules.hpp"
#include "combat/characters/PinnedObjectsScan.hpp"
#include "combat/effects/DamageIndicatorPositionUpdate.hpp"
#include "combat/loot/CollectableMoneyHandler.hpp"
#include "combat/player/PlayerManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/canvas/Animation.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/view/Outline.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/global/Variables.hpp"
#include "foundation/scenes/WindowRouter.hpp"
#include "foundation/utils/SaturatingInt.hpp"
#include "level/manager/GameManager.hpp"
#include "player/state/PlayerData.hpp"

namespace {

using CombatServices::FindPlayerData;
using CombatServices::PlaySound;
using CombatServices::Raise;

// A friendly character's remembered hit points (the row is made at its first spawn).
void StorePermanentHP(int characterID, float hp) {
  if (characterID <= 0) return;  // no remembered row: a character without an id has none
  DataManager* metrics = Services::Metrics();
  if (!metrics) return;
  auto row = std::make_shared<MetricsTypes::CharactersPermanentHP>();
  row->id = characterID;
  row->hp = Utils::SaturatingInt(hp);
  metrics->UpdateRowData(row);
}

// A copy of a scene-held template under `parent`, switched on (templates may be kept inactive).
engine::GameObject* CopyTemplate(engine::GameObject& original, engine::GameObject& parent) {
  // The copy may be null, so callers test it before placing it.
  engine::GameObject* copy = parent.engine().Instantiate(original, &parent);
  if (copy && !copy->activeSelf()) copy->SetActive(true);
  return copy;
}

}  // namespace

void BaseCharacterManager::Awake() {
  engine::GameObject& go = gameObject();
  animator = go.GetComponent<engine::Animator>();
  agent = go.GetComponent<engine::NavMeshAgent>();
  coll = go.GetComponent<engine::CapsuleCollider>();
  rb = go.GetComponent<engine::Rigidbody>();
  // Remembered because HPCheck and PanicRoutine overwrite the agent's speed; revival and the end
  // of a panic restore this value. Without an agent the field's default stays.
  if (engine::NavMeshAgent* a = agent.Get()) basicAgentSpeed = a->speed();
  isActive = true;
  isAttacking = false;
  UnSyncAnimation();
  // Last, so that a subclass finds the component handles and flags already set.
  AdditionalTasks();
}

void BaseCharacterManager::UnSyncAnimation() { StartRoutine(UnSyncRoutine(this)); }

engine::Routine BaseCharacterManager::UnSyncRoutine(engine::Handle<BaseCharacterManager> self) {
  BaseCharacterManager* me = self.Get();
  // A chest's lid has no idle to fall into step with others: it takes no draw, so chests placed
  // in a level leave the characters' draws (their equipment, loot, routes) as they were.
  if (!me || !me->animator || me->isChest) co_return;
  // The huge speed lasts 0.1 seconds and only moves the idle to a random phase: a draw of 1200
  // advances the animation by about 120 seconds' worth of playback before the speed returns to 1.
  me->animator->speed = static_cast<float>(me->gameObject().engine().random().Range(0, 2000));
  co_await engine::WaitForSeconds{0.1f};
  // The object may have been destroyed during the wait, so the handle is resolved again instead of
  // reusing the old pointer.
  me = self.Get();
  if (me && me->animator) me->animator->speed = 1.0f;
}

// Called from the frame step. Exactly zero hit points already count as dead, and a character that
// is not active is skipped, which is why revival and refill must restore hp along with isActive.
void BaseCharacterManager::HPCheck() {
  if (!isActive || hp > 0.0f) return;
  isActive = false;  // first, so a death is handled once

  engine::GameObject& go = gameObject();
  if (isChest) {
    ChestOpenClose(true);
  } else {
    if (engine::NavMeshAgent* a = agent.Get()) {
      a->SetSpeed(0.0f);
      a->SetStopped(true);
      a->SetEnabled(false);
    }
    RescanPinnedObjects(go.engine());
    if (go.CompareTag("Character")) {
      // Downed: waits for the survivor's medical item, not searchable.
      if (animator) animator->CrossFade("Sad Idle", 0.3f);
      GameManager* gm = gameManager.Get();
      if (gm && gm->lowHPPrefab) {
        if (engine::GameObject* marker = CopyTemplate(*gm->lowHPPrefab, go)) {
          marker->transform().SetPosition(go.transform().position() + glm::vec3(0.0f, 1.8f, 0.0f));
          // Kept so that ReviveCharacter can destroy the marker.
          lowHP = marker;
        }
      }
    } else if (isAnimal) {
      if (auto* clip = go.GetComponent<engine::Animation>()) clip->Play("Arm_cock|dead");
      // An animal without loot is never marked, so it does not become searchable here.
      if (!lootDrop->empty()) Invoke("HighlightBody", 3.0f);
    } else {
      // Hands the body to physics; Died makes it kinematic again.
      if (rb) rb->isKinematic = false;
      if (animator) {
        animator->SetBool("isAttacking", false);
        animator->SetBool("isDead", true);
      }
      engine::GameObject* killer = guyWhoShotMeLast.Get();
      // The last attacker may be gone or unset. The death then counts as not caused by the player
      // and takes the non-rifle animation.
      const bool byPlayer = killer && killer->CompareTag("Player");
      PlayerManager* killerPlayer = byPlayer ? killer->GetComponent<PlayerManager>() : nullptr;
      // Reads the weapon held now, not the one that dealt the blow: a survivor who fired the rifle
      // and switched before this check does not count as a rifle killer.
      const bool byRifle = killerPlayer && killerPlayer->currentWeapon == "rifle";
      const bool second = go.engine().random().Range(0, 2) == 1;
      if (animator) animator->CrossFade(HitRules::DeathState(byRifle, second), 0.0f);
      auto ev = std::make_shared<HeroEvent>();
      ev->status = HeroEvent::Status::Killer;
      ev->victimID = enemyTypeID;
      ev->isPlayer = byPlayer;
      Raise(ev);
      if (Variables* run = Services::Variables()) {
        run->raidExp += xp;  // also outside a raid; only the kill count needs one
        if (run->playerOnRaid) run->raidKilledEnemies += 1;
      }
      // With the flag true the call shows only the experience number: 25 points appear as "25XP",
      // with no wear, blood or panic.
      ShowDamage(static_cast<float>(xp), true);
    }
  }

  // Money falls from every hostile, chests included.
  if (playerSide == 2 && moneyDrop != 0) {
    // Friends (side 1) drop nothing. The amount is not cleared here, so a refilled chest that is
    // opened again reaches this step with the moneyDrop it then has.
    GameManager* gm = gameManager.Get();
    if (gm && gm->collectableMoney) {
      if (engine::GameObject* money = CopyTemplate(*gm->collectableMoney, go)) {
        money->transform().SetPosition(go.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
        if (auto* pickup = money->GetComponent<CollectableMoneyHandler>()) {
          pickup->moneyAmount = moneyDrop;
          pickup->corpse = &go;
        }
      }
    }
  }
}

// Expects hp to be lowered and guyWhoShotMeLast to be set already: the first is stored for a
// friendly character, the second decides whose equipment wears.
void BaseCharacterManager::ShowDamage(float damage, bool showExp) {
  engine::GameObject& go = gameObject();
  engine::GameObject* self = &go;
  engine::GameObject* survivor = player.Get();
  engine::GameObject* attacker = guyWhoShotMeLast.Get();
  if (!showExp) {
    if (playerSide == 1 && go.CompareTag("Character")) StorePermanentHP(characterID, hp);
    // The survivor was hit by someone else; an unknown attacker counts too, since null differs
    // from the survivor. A self-inflicted hit matches neither this branch nor the next and wears
    // nothing.
    if (survivor == self && attacker != survivor) {
      PlaySound("get-hit-02");
      if (PlayerData* data = FindPlayerData()) {
        data->itemWear(1, 1);
        data->itemWear(2, 1);
      }
      // The fraction is dropped here, while the label below rounds up: a hit of 7.9 adds 7 to the
      // raid's lost hit points but is shown as 8.
      if (Variables* run = Services::Variables())
        if (run->playerOnRaid) run->raidWastedHP = Utils::SaturatingInt(static_cast<double>(run->raidWastedHP) + std::trunc(damage));
      // Being hit breaks off a corpse search in progress.
      if (examiningBody) {
        auto ev = std::make_shared<SearchCorpseEvent>();
        ev->status = SearchCorpseEvent::Status::CancelSearch;
        Raise(ev);
      }
    } else if (survivor && attacker == survivor && self != survivor) {
      // The survivor dealt the damage, so other slots wear than when the survivor is struck.
      if (PlayerData* data = FindPlayerData()) {
        data->itemWear(7, 1);
        data->itemWear(8, 1);
      }
    }
  }

  // Offsets the parent's scale, as the number and the blood are made as its children: under a
  // parent scaled by 2 the factor is 0.35, which gives 0.7 of the template's size again. Only x is
  // read, so the scale must be uniform and not zero.
  const float inverseScale = 0.7f / go.transform().localScale().x;
  if (!damagePrefab.empty()) {
    if (engine::GameObject* number = go.engine().resources().Instantiate(damagePrefab, &go)) {
      number->transform().SetPosition(go.transform().position() + glm::vec3(0.0f, 1.5f, 0.0f));
      number->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      number->transform().SetLocalScale(number->transform().localScale() * inverseScale);
      if (auto* indicator = number->GetComponent<DamageIndicatorPositionUpdate>()) {
        // Rounded up, digits only: the same text on every device.
        const std::string shown = std::to_string(Utils::SaturatingInt(std::ceil(static_cast<double>(damage))));
        if (engine::TextMesh* label = indicator->damage.Get()) label->text = showExp ? shown + "XP" : shown;
        if (showExp) indicator->SetExp();
      }
    }
    if (showExp) return;
  }
  // Needed besides the return above for characters without a damage template; experience must not
  // reach the blood and panic steps.
  if (showExp) return;

  if (!bloodPrefab.empty()) {
    if (engine::GameObject* blood = go.engine().resources().Instantiate(bloodPrefab, &go)) {
      const float raise = isAnimal ? 0.0f : 0.7f;
      blood->transform().SetPosition(go.transform().position() + glm::vec3(0.0f, raise, 0.0f));
      blood->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      blood->transform().SetLocalScale(blood->transform().localScale() * inverseScale);
    }
  }
  // Hits during a running panic change nothing, because PanicRoutine refuses a second start.
  if (isAnimal) AnimalPanicMode(6.0f);
}

// Decides the blow at the moment of the call: the distance is measured anew, so a target that has
// moved out of reach since the swing began is not hurt.
void BaseCharacterManager::MeleeAttackDamage() {
  engine::GameObject* target = enemyToAttack.Get();
  if (!target) target = player.Get();
  if (!target) return;
  engine::GameObject& go = gameObject();
  const glm::vec3 from = go.transform().position();
  const glm::vec3 to = target->transform().position();
  // With the default fields the reach is 1.5 + 0.2 = 1.7, and a target at exactly that distance is
  // missed. The negated test also rejects a distance that is not a number.
  if (!(glm::distance(from, to) < attackDistance + attackDistanceOffset)) return;  // stepped away

  const glm::vec3 targetForward = target->transform().rotation() * engine::kForward;
  const float damage = HitRules::BackStabFactor(from, to, targetForward) * attackDamage;

  // The survivor is handled first and returns, so the general branch below cannot deduct the same
  // blow twice.
  if (auto* survivor = target->GetComponent<PlayerManager>()) {
    if (!survivor->isActive) return;
    if (IWindowRouter* router = FindWindowRouter(go.engine()))
      if (router->CheckOpened()) return;  // a main window pauses the world's harm
    survivor->hp -= damage;
    // Must precede ShowDamage, which compares this attacker with the survivor to choose the wear
    // and to cancel a search.
    survivor->guyWhoShotMeLast = &go;
    survivor->ShowDamage(damage, false);
    // The survivor's health is kept in two places: hp loses the exact damage, PlayerData a whole
    // number of it.
    if (PlayerData* data = FindPlayerData()) data->changeHealth(-static_cast<float>(Utils::SaturatingInt(damage)));
    return;
  }
  if (auto* victim = target->GetComponent<BaseCharacterManager>()) {
    if (!victim->isActive) return;
    victim->hp -= damage;
    victim->ShowDamage(damage, false);
  }
}

void BaseCharacterManager::RotateToTheEnemy(engine::GameObject* target, bool maxSpeed) {
  if (!target) return;
  engine::Transform& t = gameObject().transform();
  const float dt = gameObject().engine().time().deltaTime;
  // The step is in radians for this frame. At 200 degrees per second and a frame of 0.02 seconds
  // it is about 0.07, or 4 degrees; maxSpeed gives 2 radians, about 115 degrees.
  const float step = maxSpeed ? 100.0f * dt : rotateSpeed * 0.017453292f * dt;
  const glm::quat rotation = t.rotation();
  const glm::vec3 facing = HitRules::RotateTowards(rotation * engine::kForward, target->transform().position() - t.position(), step);
  t.SetRotation(engine::LookRotation(facing, engine::kUp, rotation));
}

// Freezes the body and takes its collider out of the world, ending the physics fall that HPCheck
// started.
void BaseCharacterManager::Died() {
  if (rb) rb->isKinematic = true;
  if (engine::CapsuleCollider* c = coll.Get()) {
    c->SetEnabled(false);
    c->isTrigger = true;
  }
}

// Reverses the downed state set by HPCheck: the agent runs again at its remembered speed, the idle
// replaces "Sad Idle" and the marker goes.
void BaseCharacterManager::ReviveCharacter() {
  isActive = true;
  // Without full hit points the next HPCheck would down the character again at once. The value is
  // also what gets stored below.
  hp = dictHP;
  if (engine::NavMeshAgent* a = agent.Get()) {
    a->SetEnabled(true);
    a->SetSpeed(basicAgentSpeed);
    a->SetStopped(false);
  }
  if (animator) animator->CrossFade("Idle", 0.3f);
  StorePermanentHP(characterID, hp);
  if (engine::GameObject* marker = lowHP.Get()) gameObject().engine().Destroy(marker);
  lowHP = nullptr;
  // Comes last, so the subclass resumes with the agent, hit points and marker already settled.
  OnRevived();
}

// The tag is what marks the object as lootable, and it is set even when there is no outline.
// Opened chests use this as well as dead animals.
void BaseCharacterManager::HighlightBody() {
  gameObject().SetTag("DeadEnemyWithLoot");
  if (auto* outline = gameObject().GetComponent<engine::Outline>()) {
    outline->SetHighlighted(true);
    if (isPlayer) {
      outline->SetGlowStrength(0.4f);
      outline->SetOverlayStrength(0.5f);
      outline->SetOverlayMinIntensity(0.5f);
    }
  }
}

void BaseCharacterManager::OnSearchCorpseEvent(std::shared_ptr<SearchCorpseEvent> ev) {
  // Only the finished search of this very object matters; events that name another body are
  // ignored.
  if (!ev || ev->status != SearchCorpseEvent::Status::EndSearch || ev->gameObject.Get() != &gameObject()) return;
  // Takes over the event's list itself, not a copy. A missing list becomes a new empty one, so
  // lootDrop stays usable and the body counts as emptied.
  lootDrop = ev->lootItems ? ev->lootItems : NewLootList();
  if (!lootDrop->empty()) return;  // keeps what is left and stays searchable

  if (auto* outline = gameObject().GetComponent<engine::Outline>()) outline->SetHighlighted(false);
  if (isPlayer) {
    if (DataManager* metrics = Services::Metrics()) {
      // The survivor's corpse has been emptied, so its remembered place is wiped.
      metrics->SetVariable("player_corpse_position", std::string());
      metrics->SetVariable("player_corpse_scene", std::string());
    }
  }
  // A chest stays in the level and refills; a tree goes the way of the bodies and is removed.
  if (isChest && chestType != ChestType::Tree) {
    ResetChest();
    return;
  }
  if (engine::CapsuleCollider* c = coll.Get()) c->SetEnabled(false);
  DisableObject();
}

void BaseCharacterManager::DisableObject() {
  engine::GameObject& go = gameObject();
  // Retagged and switched off before the destruction, so a search for lootable bodies no longer
  // matches it.
  go.SetTag("DeadEnemy");
  go.SetActive(false);
  go.engine().Destroy(&go);
}

void BaseCharacterManager::AnimalPanicMode(float boostTime) { StartRoutine(PanicRoutine(this, boostTime)); }

engine::Routine BaseCharacterManager::PanicRoutine(engine::Handle<BaseCharacterManager> self, float boostTime) {
  BaseCharacterManager* me = self.Get();
  // The flag belongs to the object, so only one routine at a time changes the speed and restores
  // it.
  if (!me || me->inPanicMode) co_return;  // a running panic is not extended
  me->inPanicMode = true;
  me->delay = 0.0f;
  // With a basic speed of 3 the animal runs at 6 until the wait is over.
  if (me->agent) me->agent->SetSpeed(me->basicAgentSpeed * 2.0f);
  co_await engine::WaitForSeconds{boostTime};
  me = self.Get();
  if (!me) co_return;
  if (me->agent) me->agent->SetSpeed(me->basicAgentSpeed);
  me->inPanicMode = false;
}

engine::GameObject* BaseCharacterManager::findCharacterByID(int ID) const {
  engine::Engine& engine = gameObject().engine();
  // Hostiles also carry id 0, so without this case a search for the survivor could return one of
  // them.
  if (ID == 0) return engine.FindWithTag("Player");
  for (CharacterManager* c : engine.FindObjectsOfType<CharacterManager>())
    if (c->characterID == ID) return &c->gameObject();
  return nullptr;
}

engine::GameObject* BaseCharacterManager::findCharacterByType(int type) const {
  // Returns the first match in the engine's order, so with several characters of one type the
  // caller cannot choose which.
  for (CharacterManager* c : gameObject().engine().FindObjectsOfType<CharacterManager>())
    if (c->characterType == type) return &c->gameObject();
  return nullptr;
}

// A null object gives an empty list. A second call on this component overwrites the first result,
// so copy it if both are needed.
std::vector<engine::GameObject*>& BaseCharacterManager::FindObjectsByTag(engine::GameObject* obj, const std::string& tag) {
  dummy.clear();
  if (obj) GetChildObject(obj, tag);
  return dummy;
}

// Appends without clearing and does not test the parent itself, which must not be null. A child
// that is no longer alive is skipped together with its whole subtree.
void BaseCharacterManager::GetChildObject(engine::GameObject* parent, const std::string& tag) {
  for (std::size_t i = 0; i < parent->childCount(); ++i) {
    engine::GameObject* child = parent->GetChild(i);
    if (!child->IsAlive()) continue;
    if (child->CompareTag(tag)) dummy.push_back(child);
    GetChildObject(child, tag);
  }
}
