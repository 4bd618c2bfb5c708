#pragma once
// The projectile every shot makes (the survivor's, the characters' and the worms'): the shooting
// routine moves it, and it finds what it hit itself, by a ray along the way it moved since the
// previous physics step, and applies the hit (damage, sound, blood and impact, the victim's
// reaction).
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

class ExplodingProjectile : public engine::Behaviour {
 public:
  std::string impactPrefab;     // effect on what is not a character (template path)
  std::string explosionPrefab;  // effect of the timed explosion
  std::string bloodPrefab;      // effect on a character
  engine::Handle<engine::Rigidbody> thisRigidbody;
  engine::Handle<engine::GameObject> particleKillGroup;
  engine::Handle<engine::Collider> thisCollider;
  bool LookRotation = true;
  bool Missile = false;
  engine::Handle<engine::Transform> missileTarget;
  float projectileSpeed = 0.0f;
  float projectileSpeedMultiplier = 0.0f;
  bool ignorePrevRotation = false;
  bool explodeOnTimer = false;
  float explosionTimer = 0.0f;
  float timer = 0.0f;
  glm::vec3 previousPosition{0.0f};
  float damage = 0.0f;                       // set by the shooting routine
  engine::Handle<engine::GameObject> whoShot;  // set by the shooting routine; never hit by its own shot
  bool alwaysShowImpact = false;
};
