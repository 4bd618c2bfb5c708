/*
 * Binds the string names that content and animation events use to the C++ members of the combat
 * components, so an engine's type registry can reach them by name. Two templates hold the member
 * lists that several types share, one for characters and one for searchable scenery, and
 * RegisterCombatTypes passes each type's builder through the matching one before chaining what
 * belongs to that type alone. Fields are data members and operations are methods callable by name.
 * Animator state hooks take a separate route, through StateMachineBehaviour::Register. The code
 * keeps no state of its own: everything it produces goes into the registry passed in.
 */
#include "combat/CombatTypes.hpp"

#include "combat/animation/HitAnimatorStateMachineBehaviour.hpp"
#include "combat/animation/VimbroStateMachineBehaviour.hpp"
#include "combat/animation/WormStateMachineBehaviour.hpp"
#include "combat/characters/BaseCharacterManager.hpp"
#include "combat/characters/CharacterManager.hpp"
#include "combat/characters/StaticCharacterManager.hpp"
#include "combat/effects/DamageIndicatorPositionUpdate.hpp"
#include "combat/loot/CollectableMoneyHandler.hpp"
#include "combat/loot/CollectableResourceHandler.hpp"
#include "combat/loot/GenericResourceHandler.hpp"
#include "combat/player/AttackButton.hpp"
#include "combat/player/PlayerManager.hpp"
#include "combat/projectiles/Bullet.hpp"
#include "combat/projectiles/ExplodingProjectile.hpp"
#include "combat/projectiles/ThrowingHandler.hpp"
#include "engine/anim/StateMachineBehaviour.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/view/Camera.hpp"

namespace {

// The character base's content fields and the operations animation events call.
template <class T>
void BaseCharacterFields(engine::TypeRegistry::Builder<T> b) {
  using B = BaseCharacterManager;
  // The member pointers name BaseCharacterManager, not T, so one list serves every type derived
  // from it; a T without that base would not compile. The compiler checks the pointer but not the
  // string beside it: a misspelt name still builds, and renaming a C++ member leaves its string as
  // it was. Keep the strings stable, since callers look members up by them.
  b.Field("entityType", &B::entityType)
      .Field("hp", &B::hp)
      .Field("dictHP", &B::dictHP)
      .Field("enemyTypeID", &B::enemyTypeID)
      .Field("rotateSpeed", &B::rotateSpeed)
      .Field("attackDamage", &B::attackDamage)
      .Field("meleeAttackDamage", &B::meleeAttackDamage)
      .Field("weaponType", &B::weaponType)
      .Field("damagePrefab", &B::damagePrefab)
      .Field("bloodPrefab", &B::bloodPrefab)
      .Field("attackDistance", &B::attackDistance)
      .Field("attackDistanceOffset", &B::attackDistanceOffset)
      .Field("weaponAttackDistance", &B::weaponAttackDistance)
      .Field("characterID", &B::characterID)
      .Field("characterType", &B::characterType)
      .Field("playerSide", &B::playerSide)
      .Field("characterAttackSpeed", &B::characterAttackSpeed)
      .Field("visibility", &B::visibility)
      .Field("characterFOV", &B::characterFOV)
      .Field("moneyDrop", &B::moneyDrop)
      .Field("pistolFireDelay", &B::pistolFireDelay)
      .Field("moveAfterShotDelay", &B::moveAfterShotDelay)
      .Field("throwingForce", &B::throwingForce)
      .Field("grenadeExplosionDistance", &B::grenadeExplosionDistance)
      .Field("basicAgentSpeed", &B::basicAgentSpeed)
      .Field("pursuitDistance", &B::pursuitDistance)
      .Field("delay", &B::delay)
      .Field("xp", &B::xp)
      .Field("isPlayer", &B::isPlayer)
      .Field("isChest", &B::isChest)
      .Field("chestReloadTime", &B::chestReloadTime)
      .Field("itemsWhichOpenChest", &B::itemsWhichOpenChest)
      .Field("chestPrizes", &B::chestPrizes)
      .Field("chestStatus", &B::chestStatus)
      .Field("chestType", &B::chestType)
      .Field("distanceToSearchMod", &B::distanceToSearchMod)
      .Field("highlightDistanceMod", &B::highlightDistanceMod)
      .Field("isAnimal", &B::isAnimal)
      .Field("panicDistance", &B::panicDistance)
      .Operation("MeleeAttackDamage", &B::MeleeAttackDamage)
      .Operation("MeleeAttackEnded", &B::MeleeAttackEnded)
      .Operation("MeleeAttackStarted", &B::MeleeAttackStarted)
      .Operation("IdleStarted", &B::IdleStarted)
      .Operation("FootstepNoise", &B::FootstepNoise)
      .Operation("Died", &B::Died)
      .Operation("Throwing", &B::Throwing)
      .Operation("HighlightBody", &B::HighlightBody)
      .Operation("DisableObject", &B::DisableObject)
      .Operation("ReviveCharacter", &B::ReviveCharacter);
}

// The searchable scenery's content fields, shared by the resource chest.
template <class T>
void ResourceFields(engine::TypeRegistry::Builder<T> b) {
  using R = CollectableResourceHandler;
  // Works like the character list: T has to be CollectableResourceHandler or derive from it, or
  // the pointers will not convert.
  b.Field("itemID", &R::itemID)
      .Field("playAnimation", &R::playAnimation)
      .Field("eventID", &R::eventID)
      .Field("distanceToSearchMod", &R::distanceToSearchMod)
      .Field("highlightDistanceMod", &R::highlightDistanceMod)
      .Field("chestOpenTime", &R::chestOpenTime);
}

}  // namespace

// A member declared on a shared base belongs in the matching template above, so that each type
// using it gets the entry; a member of one class goes on that class's own chain here.
void RegisterCombatTypes(engine::TypeRegistry& types) {
  // The builder is kept in a variable because its chain is completed in two steps. This
  // registration also comes before StaticCharacterManager, which inherits from it further down.
  auto character = types.Register<CharacterManager>("CharacterManager");
  // The builder is passed by value and the result is not returned, so the copy must write to the
  // same registered type as the variable used next.
  BaseCharacterFields(character);
  // These entries are for CharacterManager and whatever inherits its registration. PlayerManager
  // goes through the base list only, so a field added here does not appear on the survivor.
  character.Field("actionType", &CharacterManager::actionType)
      .Field("waitingForPlayerDistance", &CharacterManager::waitingForPlayerDistance)
      .Field("isPatrolling", &CharacterManager::isPatrolling)
      .Field("attackPlayer", &CharacterManager::attackPlayer)
      .Field("patrolWaypoint", &CharacterManager::patrolWaypoint)
      .Field("patrolDelay", &CharacterManager::patrolDelay)
      .Field("patrolCircle", &CharacterManager::patrolCircle)
      .Field("baseAnimation", &CharacterManager::baseAnimation)
      .Field("toWaypointCenter", &CharacterManager::toWaypointCenter)
      .Field("permanentPatrolZoneID", &CharacterManager::permanentPatrolZoneID)
      .Field("activeWeapon", &CharacterManager::activeWeapon);

  // This variable is used again further down, where the survivor's operations are added.
  auto playerManager = types.Register<PlayerManager>("PlayerManager");
  BaseCharacterFields(playerManager);
  playerManager.Field("isDummy", &PlayerManager::isDummy).Field("doNotGenerateBody", &PlayerManager::doNotGenerateBody);

  // Nothing is added beyond the shared list, so the temporary builder is handed straight over.
  ResourceFields(types.Register<CollectableResourceHandler>("CollectableResourceHandler"));
  auto genericChest = types.Register<GenericResourceHandler>("GenericResourceHandler");
  // The resource chest ends up with eight fields: six from the shared list and the two chained
  // next.
  ResourceFields(genericChest);
  // The character list registers these same two names, but for members of BaseCharacterManager.
  // Here they point at GenericResourceHandler's own, so changing one side leaves the other
  // untouched.
  genericChest.Field("chestReloadTime", &GenericResourceHandler::chestReloadTime)
      .Field("chestPrizes", &GenericResourceHandler::chestPrizes);

  // Life and equipment: the survivor's members without a caller in the code, for content to bind.
  playerManager.Operation("UpdateBarHP", &PlayerManager::UpdateBarHP)
      .Operation("DisableOldPlayer", &PlayerManager::DisableOldPlayer);
  // Projectiles and throws.
  using P = ExplodingProjectile;
  // The strings follow the spelling of the members, capitals included, as in LookRotation and
  // Missile.
  types.Register<ExplodingProjectile>("ExplodingProjectile")
      .Field("impactPrefab", &P::impactPrefab)
      .Field("explosionPrefab", &P::explosionPrefab)
      .Field("bloodPrefab", &P::bloodPrefab)
      .Field("particleKillGroup", &P::particleKillGroup)
      .Field("LookRotation", &P::LookRotation)
      .Field("Missile", &P::Missile)
      .Field("projectileSpeed", &P::projectileSpeed)
      .Field("projectileSpeedMultiplier", &P::projectileSpeedMultiplier)
      .Field("ignorePrevRotation", &P::ignorePrevRotation)
      .Field("explodeOnTimer", &P::explodeOnTimer)
      .Field("explosionTimer", &P::explosionTimer)
      .Field("alwaysShowImpact", &P::alwaysShowImpact)
      .Field("damage", &P::damage);
  // Registered by name alone: no field or operation is chained, and no Inherit call brings in the
  // entries of ExplodingProjectile above.
  types.Register<Bullet>("Bullet");
  // The explosionDistance here is the thrown object's own field, separate from the characters'
  // grenadeExplosionDistance.
  types.Register<ThrowingHandler>("ThrowingHandler")
      .Field("damage", &ThrowingHandler::damage)
      .Field("isGrenade", &ThrowingHandler::isGrenade)
      .Field("explosionDistance", &ThrowingHandler::explosionDistance)
      .Field("whoShot", &ThrowingHandler::whoShot)
      .Operation("DestroyObject", &ThrowingHandler::DestroyObject);
  // Attacks: the HUD's action button (its click wired to Attack in content).
  types.Register<AttackButton>("AttackButton")
      .Field("playerManager", &AttackButton::playerManager)
      .Field("actionImage", &AttackButton::actionImage)
      .Field("weaponDurabilityFill", &AttackButton::weaponDurabilityFill)
      .Field("actionHit", &AttackButton::actionHit)
      .Field("actionPick", &AttackButton::actionPick)
      .Field("pickupTime", &AttackButton::pickupTime)
      .Operation("Attack", &AttackButton::Attack)
      .Operation("unlockPickup", &AttackButton::unlockPickup)
      .Operation("updateEquipedWeapon", &AttackButton::updateEquipedWeapon);
  // State hooks, damage numbers, the money pickup.
  engine::StateMachineBehaviour::Register<HitAnimatorStateMachineBehaviour>(types, "HitAnimatorStateMachineBehaviour");
  // State hooks get just a name here, with no fields chained. The string repeats the class name by
  // hand, so a renamed class needs a decision about both.
  engine::StateMachineBehaviour::Register<VimbroStateMachineBehaviour>(types, "VimbroStateMachineBehaviour");
  // SetExp is an operation, so it is invoked by name, while the four entries before it are values
  // to be set.
  types.Register<DamageIndicatorPositionUpdate>("DamageIndicatorPositionUpdate")
      .Field("scroll", &DamageIndicatorPositionUpdate::scroll)
      .Field("duration", &DamageIndicatorPositionUpdate::duration)
      .Field("damage", &DamageIndicatorPositionUpdate::damage)
      .Field("gameCamera", &DamageIndicatorPositionUpdate::gameCamera)
      .Operation("SetExp", &DamageIndicatorPositionUpdate::SetExp);
  types.Register<CollectableMoneyHandler>("CollectableMoneyHandler")
      .Field("corpse", &CollectableMoneyHandler::corpse)
      .Field("collectMoneyEffect", &CollectableMoneyHandler::collectMoneyEffect)
      .Field("moneyAmount", &CollectableMoneyHandler::moneyAmount);
  // Static enemies: the worm takes the characters' fields and its attack clips' event with the
  // head as argument (the base's argument-less MeleeAttackDamage stays beside it).
  types.Register<StaticCharacterManager>("StaticCharacterManager")
      .Inherit<CharacterManager>()
      .Operation("MeleeAttackDamage", static_cast<void (StaticCharacterManager::*)(int)>(&StaticCharacterManager::MeleeAttackDamage));
  // Only the worm's animator hook is registered here; the component it accompanies has its own
  // entry just above, and the two are independent registrations.
  engine::StateMachineBehaviour::Register<WormStateMachineBehaviour>(types, "WormStateMachineBehaviour");
}
