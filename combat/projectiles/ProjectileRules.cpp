/*
 * Answers a hit's geometric and tag questions from plain values, relying on SafeDirection to turn
 * unusable vectors into zero. The define must come before the gtx header, which refuses to compile
 * without it.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include "combat/projectiles/ProjectileRules.hpp"

#include <glm/gtx/quaternion.hpp>

#include "combat/projectiles/ProjectileFlight.hpp"
#include "engine/core/Math.hpp"

namespace ProjectileRules {

glm::quat FromForward(const glm::vec3& direction) {
  const glm::vec3 to = ProjectileFlight::SafeDirection(direction);
  if (to == glm::vec3(0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  // glm::rotation handles the opposite direction (a half turn about some perpendicular axis).
  return glm::rotation(engine::kForward, to);
}

std::string ReactionState(const glm::vec3& projectile, const glm::vec3& character, const glm::vec3& characterForward) {
  glm::vec3 toCharacter = character - projectile;
  // Height is dropped so that a shot from a roof is judged by its heading alone.
  toCharacter.y = 0.0f;
  const float dot = glm::dot(ProjectileFlight::SafeDirection(toCharacter), ProjectileFlight::SafeDirection(characterForward));
  // With the projectile at the origin and the character at (0, 1, 5), facing +Z gives 1, a back
  // hit, and facing -Z gives -1. A shot exactly from the side gives 0 and counts as a front hit.
  return dot > 0.0f ? "Rifle Back Hit" : "Rifle Hit";
}

bool IsCharacterTag(std::string_view tag) {
  return tag == "Enemy" || tag == "Character" || tag == "Player" || tag == "Animal";
}

}  // namespace ProjectileRules
