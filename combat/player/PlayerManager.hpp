#pragma once
// The survivor's character, on the child "PlayerMain" of the player template. Its delayed start
// raises the level's one game-started signal (HeroEvent Ready), restores the body of an earlier
// death and ends a raid still marked. The death, its restart and the body are in
// PlayerManagerDeath.cpp. Each frame it runs the attack cooldowns down, repeats the
// held button's attack and wears the boots with walking; it shows the equipment on the model and
// takes the weapon and stats from it (PlayerManagerEquipment.cpp); it locks the survivor during
// the level-up effect, hurts it in the gas of the scene "Street" and moves it to bed
// (PlayerManagerStatus.cpp). On a restored corpse (isDummy) it only listens for the end of the
// body's search.
#include <memory>
#include <string>
#include <vector>

#include "combat/characters/BaseCharacterManager.hpp"

namespace engine {
class ThirdPersonController;
}
struct DressingEvent;
struct GameOverEvent;
struct LevelUpEvent;
struct UpdateStatusEvent;

class PlayerManager : public BaseCharacterManager {
 public:
  std::string currentWeaponClass;  // "melee" or "ranged"
  std::string currentWeapon;       // "hands", "knife", "axe", "pistol", "rifle", ...
  int currentWeaponID = 0;
  int currentWeaponType = 0;
  engine::Handle<engine::ThirdPersonController> playerController;
  // The HUD's vital bars on "GUI Layer/Profile": the component implementing IPlayerStatusBar.
  engine::Handle<engine::Component> playerStatusGUI;
  // Templates, taken from the level orchestrator at creation.
  engine::Handle<engine::GameObject> bulletPrefab;
  engine::Handle<engine::GameObject> muzzlePrefab;
  engine::Handle<engine::GameObject> bulletShellPrefab;
  engine::Handle<engine::GameObject> activeWeapon;
  engine::Handle<engine::GameObject> leftHandCollider;
  float rangedAttackTimer = 0.0f;
  float rangedMoveTimer = 0.0f;
  bool isCollidedWithEnemy = false;
  float distanceTravelled = 0.0f;
  glm::vec3 lastPosition{0.0f};
  bool isDummy = false;            // sits on a restored corpse
  bool doNotGenerateBody = false;  // placed at a base spawn point: no corpse restore here
  bool isFiring = false;
  bool isPlayerLocked = false;
  float influenceShoot = 0.0f;
  bool specialMelee360Attack = false;

  void AdditionalTasks() override;
  // The survivor's death, once, at 0 hit points or less (PlayerManagerDeath.cpp): isActive off
  // first; "Die" and the movement lock; HeroEvent Died; the vitals of the next life and the
  // items taken (GeneratePlayerLootAndUpdateStats), one transaction whose equipment refresh
  // releases the lock again unless a search runs; the body tagged and highlighted. A failed
  // write leaves file and memory as before the store work (logged); the survivor stays dead.
  void HPCheck() override;
  void Died() override {}
  // Takes the backpack kinds (DeathRules::TakenAtDeath) of every stored row, wherever placed,
  // into lootDropWithPlacementForOrlend, deleting them when `deleteFromMetrics`; records the
  // body's position and scene; restores the vitals again. A row whose item the static data
  // lacks stays, logged. All of it in one transaction; throws, with memory as before, when a
  // write fails.
  void GeneratePlayerLootAndUpdateStats(bool deleteFromMetrics);
  // The game-over window's choice, heard once (the listener removes itself): RestartWithAmmo
  // adds the taken items back with their placements, Restart ends the raid without its summary
  // and leaves them lost; a "current_base" of 0 becomes 1 (one transaction), then the base's
  // scene loads (base 1's when the base has no start zone). A failed write loads nothing and
  // keeps the choice open.
  void OnRestartEvent(std::shared_ptr<GameOverEvent> ev);

  // Attacks.
  // The action button: nothing while down or swinging; in search mode the search of the
  // nearest body; else the turn to the nearest enemy, then AttackManager.
  void Attack();
  // The weapon-class dispatch of an attack: a swing (or the chest hit), a throw, a gun's
  // 360-degree strike, butt-stroke, shot or reload. The held button's frame step calls it too.
  void AttackManager();
  // The turn to the nearest enemy in reach (animals too with a ranged weapon), one step a
  // frame until a step is under 1 degree; then AttackManager.
  static engine::Routine RotateToTheNearestEnemy(engine::Handle<PlayerManager> self);
  // One shot: after 0.2 s a cartridge of the active slot (dropped when the slot has none left
  // by then), food, the projectile with its damage, shell and muzzle flash; ends once the
  // projectile is gone and pistolFireDelay has passed.
  static engine::Routine FireBullet(engine::Handle<PlayerManager> self);
  // The hit frame of a swing: the nearest enemy in front (every one in reach for the
  // 360-degree strike), the back-stab factor, the chest's tool rule, food per target.
  void MeleeAttackDamage() override;
  // The end of a swing or throw: the body moves again, the cooldowns are cleared.
  void MeleeAttackEnded() override;

  // Restores the body of an earlier death in this scene from the progress variables.
  void CheckAndInstantiatePlayerDeadBody();
  // Ends a raid still marked in the run state with its summary (its length clamped as the base
  // gate's, RaidLength), then clears the tallies.
  void UpdateRaidStatsAfterRestart();

  // Throws.
  // The throw clip's event: a copy of the held weapon flies from the hand along the survivor's
  // facing with a ThrowingHandler, for food and no ammunition. Without a held model nothing
  // is thrown or spent (logged).
  void Throwing() override;

 protected:
  static engine::Routine LateStart(engine::Handle<PlayerManager> self, float waitTime);

  // Life and equipment.
 public:
  // Adds this frame's walk to the total; above 100 units the boots wear and the count restarts.
  void UpdateDistanceTravelled();
  // Shows what is worn and held on the model and takes the weapon, its stats and the speeds
  // from the player state; ends a movement lock unless a body is being searched.
  void UpdatePlayerEquipment();
  // Among `objs` (holders of one kind of item), only the model named `itemName` shows; with
  // `isWeapon` it becomes activeWeapon. No match leaves activeWeapon as it was.
  void SetActiveItem(const std::vector<engine::GameObject*>& objs, const std::string& itemName, bool isWeapon);
  void OnDressingEvent(std::shared_ptr<DressingEvent> ev);
  // "AttackDown", "AttackUp" (stops the rifle's loop), "gotoBed" (to the current base's bed).
  void OnUpdateStatusEvent(std::shared_ptr<UpdateStatusEvent> ev);
  // The level-up effect: the survivor stands locked for 5.5 s.
  void OnLevelUpEvent(std::shared_ptr<LevelUpEvent> ev);
  // One footstep sound, "footstep1" to "footstep9" (an animation event).
  void FootstepNoise() override;
  // Pushes the health share to the HUD's HP bar; without the bar it only looks it up.
  void UpdateBarHP();
  // Replaces this survivor by a new one from the director's template.
  void DisableOldPlayer();

 protected:
  void Update() override;
  static engine::Routine RemoveLocks(engine::Handle<PlayerManager> self, float timeInterval);
  // Every 10 s while alive: in the scene "Street" the mask wears, and without one the gas hurts.
  static engine::Routine CheckForGasMask(engine::Handle<PlayerManager> self);
  // Clears the controller's movement lock and enables it; nothing without a controller.
  void ReleaseController();
};
