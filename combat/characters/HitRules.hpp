#pragma once
// The plain rules of a character's hit and death, kept apart from the components so tests can
// drive them without a scene.
#include <string>

#include <glm/glm.hpp>

namespace HitRules {

// A blow from behind: the direction from attacker to target and the target's forward (both
// normalised) have a dot product above this. Exactly this is a blow from the side.
inline constexpr float kBackStabDot = 0.8f;
inline constexpr float kBackStabFactor = 1.3f;

inline float BackStabFactor(float dot) { return dot > kBackStabDot ? kBackStabFactor : 1.0f; }
// From positions and the target's forward; a zero direction (attacker on the target) is no back-stab.
float BackStabFactor(const glm::vec3& attacker, const glm::vec3& target, const glm::vec3& targetForward);

// A hostile person's death state: "Rifle Die" when the survivor killed it holding the rifle,
// else "Die"; the second form ("... 2") when `secondForm`.
std::string DeathState(bool killedByPlayersRifle, bool secondForm);

// The health share an EnemyHPEvent shows, hp / dictHP x 100; 0 when dictHP is at most 0 (no
// full health to measure against) or the share is not finite.
float HpPercent(float hp, float dictHP);

// `from` turned towards `to` by at most `maxRadians` (directions; lengths are not kept: the
// result is unit length). A zero `to` keeps `from`.
glm::vec3 RotateTowards(const glm::vec3& from, const glm::vec3& to, float maxRadians);

}  // namespace HitRules
