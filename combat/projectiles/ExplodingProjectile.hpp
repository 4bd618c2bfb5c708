#pragma once
// The projectile every shot makes (the survivor's, the characters' and the worms'): the shooting
// routine moves it, and it finds what it hit itself, by a ray along the way it moved since the
// previous physics step, and applies the hit (damage, sound, blood and impact, the victim's
// reaction).
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Collider;
struct Collision;
class GameObject;
class Rigidbody;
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
  // The guided target's object (a transform is no Object, so no Handle reaches it directly).
  engine::Handle<engine::GameObject> missileTarget;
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

  // The hit test of one physics step: the nearest object on the way from `prevPos` to where the
  // projectile is now that it does not pass through (layer 14, its shooter, the survivor's fist,
  // sleeping enemies) takes the hit. A zero way tests nothing.
  void CheckCollision(glm::vec3 prevPos);
  // The timed explosion: its effect where the projectile is, then the projectile goes.
  void Explode();
  // A contact shows the impact and ends the flight as a hit does; it never damages (only the
  // ray does). Contacts with its shooter and with effects on layer 14 are passed.
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  // What the ray test passes through.
  bool PassesThrough(const engine::GameObject& hit) const;
  // A person, an animal or the survivor: the hit's damage, reaction, blood. False when `hit`
  // carries no character component (then it is an obstacle like any other).
  bool HitCharacter(engine::GameObject& hit, const glm::quat& impactRotation);
  void HitSurvivor(engine::GameObject& hit);
  // Ends an accepted hit or contact: flies on (timed), stops (guided) or goes at once.
  void EndHit();
  static engine::Routine DestroyAfter(engine::Handle<engine::GameObject> object, float seconds);
};
