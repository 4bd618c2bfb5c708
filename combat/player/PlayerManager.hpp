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
  // The action button: in search mode it starts the search of the nearest body.
  void Attack();
  // The weapon-class dispatch of an attack: a swing, a throw, a shot or a reload.
  void AttackManager();
  // Restores the body of an earlier death in this scene from the progress variables.
  void CheckAndInstantiatePlayerDeadBody();
  // Ends a raid still marked in the run state with its summary, then clears the tallies.
  void UpdateRaidStatsAfterRestart();

  // Throws.
  // The throw clip's event: a copy of the held weapon flies from the hand along the survivor's
  // facing with a ThrowingHandler, for food and no ammunition. Without a held model nothing
  // is thrown or spent (logged).
  void Throwing() override;

 protected:
  static engine::Routine LateStart(engine::Handle<PlayerManager> self, float waitTime);
  void Update() override {}
};
