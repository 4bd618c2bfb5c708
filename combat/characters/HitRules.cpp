/*
 * Computes back-stab damage factors, death state names, limited turns between directions and
 * health percentages from plain values. No state is kept between calls, and unusable vectors or a
 * full health of 0 lead to a defined result instead of a division by zero.
 */
#include "combat/characters/HitRules.hpp"

#include <cmath>

namespace HitRules {

namespace {
// The squared length must be finite and above 0, which rules out zero, NaN and overflowing vectors
// before they are normalised.
bool Usable(const glm::vec3& v) {
  const float len2 = glm::dot(v, v);
  return std::isfinite(len2) && len2 > 0.0f;
}
}  // namespace

float BackStabFactor(const glm::vec3& attacker, const glm::vec3& target, const glm::vec3& targetForward) {
  const glm::vec3 toTarget = target - attacker;
  if (!Usable(toTarget) || !Usable(targetForward)) return 1.0f;
  return BackStabFactor(glm::dot(glm::normalize(toTarget), glm::normalize(targetForward)));
}

std::string DeathState(bool killedByPlayersRifle, bool secondForm) {
  std::string state = killedByPlayersRifle ? "Rifle Die" : "Die";
  if (secondForm) state += "2";
  return state;
}

glm::vec3 RotateTowards(const glm::vec3& from, const glm::vec3& to, float maxRadians) {
  if (!Usable(to)) return Usable(from) ? glm::normalize(from) : from;
  const glm::vec3 b = glm::normalize(to);
  if (!Usable(from)) return b;
  const glm::vec3 a = glm::normalize(from);
  const float cosAngle = glm::clamp(glm::dot(a, b), -1.0f, 1.0f);
  const float angle = std::acos(cosAngle);
  if (angle <= maxRadians || angle <= 0.0f) return b;
  if (maxRadians <= 0.0f) return a;
  // The turning plane; for opposite directions any axis across `a` will do.
  glm::vec3 axis = glm::cross(a, b);
  if (!Usable(axis)) axis = glm::cross(a, std::abs(a.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
  axis = glm::normalize(axis);
  // A unit vector in the turning plane, at a right angle to `a` on the side of `b`. From (0,0,1)
  // towards (1,0,0) by 30 degrees this gives about (0.5, 0, 0.87).
  const glm::vec3 ortho = glm::cross(axis, a);
  return glm::normalize(a * std::cos(maxRadians) + ortho * std::sin(maxRadians));
}

}  // namespace HitRules

float HitRules::HpPercent(float hp, float dictHP) {
  if (!(dictHP > 0.0f)) return 0.0f;
  const float share = hp / dictHP * 100.0f;
  return std::isfinite(share) ? share : 0.0f;
}
