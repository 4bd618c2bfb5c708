#pragma once
// The survivor's character, on the child "PlayerMain" of the player template. Its delayed start
// raises the level's one game-started signal (HeroEvent Ready), restores the body of an earlier
// death and ends a raid still marked; it follows the equipment and holds the attack cooldowns.
// On a restored corpse (isDummy) it only listens for the end of the body's search.
#include <memory>
#include <string>

#include "combat/characters/BaseCharacterManager.hpp"

namespace engine {
class ThirdPersonController;
}

class PlayerManager : public BaseCharacterManager {
 public:
  std::string currentWeaponClass;  // "melee" or "ranged"
  std::string currentWeapon;       // "hands", "knife", "axe", "pistol", "rifle", ...
  int currentWeaponID = 0;
  int currentWeaponType = 0;
  engine::Handle<engine::ThirdPersonController> playerController;
  // The HUD's vital bars on "GUI Layer/Profile" (a HUD component, held untyped here).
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
  // The player's own death comes with its restart; until then a death is not judged here (the
  // base check would count the survivor as a kill).
  void HPCheck() override {}
  void Died() override {}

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
  // Ends a raid still marked in the run state with its summary, then clears the tallies.
  void UpdateRaidStatsAfterRestart();

 protected:
  static engine::Routine LateStart(engine::Handle<PlayerManager> self, float waitTime);
  void Update() override {}
};
