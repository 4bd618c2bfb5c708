#pragma once
// The plain rules of a projectile's hit, kept apart from the components so tests can drive them
// without a scene.
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ProjectileRules {

// The layer whose objects projectiles pass through (effects, other projectiles).
inline constexpr int kPassLayer = 14;

// The rotation that turns the forward axis (+Z) onto `direction` (any length). A zero or
// non-finite direction gives no rotation: an impact on a degenerate normal, or blood on a
// character standing at the origin, keeps the template's own facing.
glm::quat FromForward(const glm::vec3& direction);

// The hit reaction of a person shot from `projectile`: "Rifle Back Hit" when the horizontal
// direction from the projectile to the character has a positive dot product with the
// character's (horizontal) forward, i.e. the shot came from behind; else "Rifle Hit". A
// projectile right above the character gives "Rifle Hit".
std::string ReactionState(const glm::vec3& projectile, const glm::vec3& character, const glm::vec3& characterForward);

// Tags that make an object a character for a projectile's hit.
bool IsCharacterTag(std::string_view tag);

}  // namespace ProjectileRules
