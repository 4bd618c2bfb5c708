#pragma once
// The plain rules of the survivor's attacks, kept apart from the components so tests can drive
// them without a scene: reach and the 360-degree strike's circle, the front test of a swing,
// the step a gun takes with its ammunition, and the slot an empty weapon falls back to.
#include <string>

#include <glm/glm.hpp>

namespace AttackRules {

// Three or more objects tagged "Enemy" within this distance (inclusive) turn a gun attack
// into the 360-degree strike.
inline constexpr float k360Radius = 1.5f;
inline constexpr int k360Count = 3;
// A swing reaches what lies ahead: forward . offset (not normalised) above this.
inline constexpr float kFrontDot = 0.5f;
// The butt-stroke's five rays: from the body raised this much, this long.
inline constexpr float kButtStrokeHeight = 0.8f;
inline constexpr float kButtStrokeLength = 1.0f;
// Cooldowns in seconds: a swing, strike or butt-stroke until its end; a reload until its state
// ends; a throw until its swing ends.
inline constexpr float kSwingCooldown = 10.0f;
inline constexpr float kReloadCooldown = 50.0f;
inline constexpr float kThrowCooldown = 99.0f;
// A search-mode press or click costs this much food.
inline constexpr float kSearchFood = 5.0f;

// Strict: an enemy at exactly the reach is not struck.
inline bool InReach(float distance, float reach) { return distance < reach; }
inline bool In360Circle(float distance) { return distance <= k360Radius; }
// `forward` is unit length; `offset` runs from the attacker to the object.
inline bool InFront(const glm::vec3& forward, const glm::vec3& offset) { return glm::dot(forward, offset) > kFrontDot; }

// What a gun attack does with the active slot's counter `total` and the clip count `clip`.
enum class GunStep { Empty, Shoot, Reload };
// `slot` is the active weapon slot; the melee slot (11) never runs empty.
GunStep NextGunStep(int slot, int total, int clip);

// The animator state of a melee swing: "Knife", "Axe", else bare hands' "Hook".
std::string SwingState(const std::string& weapon);
// A blade's swing sounds "knife"; anything else a punch.
bool IsBlade(const std::string& weapon);
bool IsGun(const std::string& weapon);

// The slot an empty weapon falls back to: three tests in order, each on the slot the previous
// one left: 9 -> 10 (slot 9 empty, a weapon in 10), 10 -> 12 (slot 10 empty, a weapon in 12),
// 12 -> 11 (slot 12 empty). Counters at 0 or below are empty.
struct SlotState {
  int slot = 9;
  int ammo1 = 0, ammo2 = 0, ammo3 = 0;  // slots 9, 10, 12
  bool weaponIn10 = false, weaponIn12 = false;
};
int FallbackSlot(const SlotState& s);

}  // namespace AttackRules
