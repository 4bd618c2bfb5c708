#pragma once
// The survivor character's plain rules, kept apart from the component so tests drive them
// without a world: one frame's cooldowns, controller release and held-button attack; the boot
// wear of walking; the weapon kind of a gun type; the health share shown on the HP bar.
#include <optional>
#include <string>

namespace SurvivorRules {

// What one frame step sees.
struct FrameState {
  bool locked = false;          // the level-up lock (isPlayerLocked)
  bool active = true;           // alive and acting (isActive)
  bool firing = false;          // the attack button is held (isFiring)
  bool ranged = false;          // a gun in hand (currentWeaponClass "ranged")
  bool examiningBody = false;   // searching a body
  bool hasController = false;   // a third-person controller was found
  float attackTimer = 0.0f;     // rangedAttackTimer, seconds
  float moveTimer = 0.0f;       // rangedMoveTimer, seconds
};

// What it does: the new timers and which steps run.
struct FrameStep {
  float attackTimer = 0.0f;
  float moveTimer = 0.0f;
  bool releaseController = false;  // clear the movement lock and enable the controller
  bool walk = false;               // count the walked distance
  bool attack = false;             // the held button attacks now
};

// dt: the frame's seconds [Limit: >= 0]. A lock stops everything: the cooldowns keep their
// time, nothing is walked, nothing attacks. Each timer runs down only while above 0; the
// controller is released, every such frame, once the move timer has run out with a gun in hand
// and no search going on. The held button attacks once the attack timer has run out, and only
// while the survivor is alive.
FrameStep Frame(const FrameState& state, float dt);

// The walked total after a step of `distance` units, and whether the boots wear: a total above
// 100 units wears them (exactly 100 does not) and starts the count again from 0. A step that is
// not a finite distance of at least 0 is not walked.
struct Walked {
  float total = 0.0f;
  bool bootWear = false;
};
constexpr float kBootWearDistance = 100.0f;
Walked Walk(float total, float distance);

// The held weapon by its gun_type: 1 "knife", 2 "axe" (melee); 3 "pistol", 4 "rifle",
// 5 "throwing", 6 "grenade", 7 "shotgun" (ranged). Any other type names no kind.
struct WeaponKind {
  std::string weapon;
  std::string weaponClass;  // "melee" or "ranged"
};
std::optional<WeaponKind> KindOfGunType(int gunType);

// hp / dictHP x 100, at least 0; 0 without full hit points to measure against (dictHP at most 0
// or not finite) and for a share that is no finite number.
float HpPercent(float hp, float dictHP);

}  // namespace SurvivorRules
