/*
 * Decides what a character can see, which way it turns and what it looks for, from plain values.
 * The vector tests go through SafeNormal, which turns unusable input into zero, and each then
 * gives zero its own answer. Only FromTo changes anything: it draws from the random generator it
 * is given.
 */
#include "combat/characters/SightRules.hpp"

#include <cmath>

#include "engine/core/Random.hpp"

namespace SightRules {

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(Flat(a - b)); }

glm::vec3 SafeNormal(const glm::vec3& v) {
  const float length = glm::length(v);
  if (!std::isfinite(length) || length <= 0.0f) return glm::vec3(0.0f);
  return v / length;
}

float AngleDegrees(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 ua = SafeNormal(a);
  const glm::vec3 ub = SafeNormal(b);
  if (ua == glm::vec3(0.0f) || ub == glm::vec3(0.0f)) return 0.0f;
  // Rounding can push the dot of two unit vectors just past 1, where acos would give NaN; the
  // clamp prevents it.
  return glm::degrees(std::acos(glm::clamp(glm::dot(ua, ub), -1.0f, 1.0f)));
}

bool InFieldOfView(const glm::vec3& facing, const glm::vec3& toCandidate, float fov) {
  const glm::vec3 f = SafeNormal(facing);
  const glm::vec3 d = SafeNormal(toCandidate);
  if (f == glm::vec3(0.0f) || d == glm::vec3(0.0f)) return false;
  return glm::dot(f, d) > fov;
}

// Facing (0,0,1) with direction (-1,0,0) gives a cross height of -1, so left.
bool TurnsLeft(const glm::vec3& facing, const glm::vec3& direction) {
  return glm::cross(SafeNormal(Flat(facing)), SafeNormal(Flat(direction))).y < 0.0f;
}

const char* TargetTag(int side) { return side == 1 ? "Enemy" : "Character"; }

bool LooksAround(int side, int weaponType, const std::string& actionType) {
  if (actionType != "idle") return false;
  return side == 2 || (side == 1 && IsRanged(weaponType));
}

const char* AimState(int weaponType) {
  if (weaponType == 3) return "Pistol";
  if (weaponType == 4) return "Rifle";
  return "";
}

// The order matters: a ranged looker is answered before the field of view is tested, so it also
// notices what is behind it.
Notice Judge(bool lookerRanged, const glm::vec3& lookerFacing, float visibility, float fov, const Candidate& c) {
  if (c.isChest || !c.active || !Sees(c.distance, visibility)) return Notice::No;
  if (lookerRanged) return Notice::Yes;
  if (!IsRanged(c.weaponType) || !InFieldOfView(lookerFacing, c.direction, fov)) return Notice::No;
  return Notice::IfRayClear;
}

// Range leaves out its upper bound, hence b + 1: FromTo(1, 2) draws from Range(1, 3).
int FromTo(engine::Random& random, int a, int b) { return random.Range(a, b + 1); }

}  // namespace SightRules
