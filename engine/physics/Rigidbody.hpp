#pragma once
// A rigid body on a scene object: it simulates the first enabled collider of its object (see
// Collider.hpp). The fields may be changed at any time; the body takes them before the next
// physics step. The calls act on the body at once (a body not yet in the world, or a kinematic
// one, ignores velocity and forces: a kinematic body moves only with its transform).
//
//   mass            kg [Limit: 0 < mass <= kMaxMass (1e6)]; content beyond it fails its load,
//                   a value code sets beyond it is refused with one warning (the last mass
//                   taken is kept; 1 kg for a body that had none yet)
//   isKinematic     moved by its transform only; pushes dynamic bodies at the speed its
//                   transform moves (Transform::Teleport places it without pushing), is not pushed
//   useGravity      falls with the world's gravity
//   freezeRotation  contacts and torques do not turn it
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/FieldLimit.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

class Collider;

enum class ForceMode : std::uint8_t {
  Force,    // newtons, over the next step
  Impulse,  // newton-seconds, at once
};

class Rigidbody : public Component {
 public:
  static constexpr FieldLimit kMassLimit = FieldLimit::AboveUpTo(0.0f, kMaxMass);

  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = true;
  bool freezeRotation = false;

  // m/s; zero without a dynamic body.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& metresPerSecond);
  // rad/s about each world axis.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& radiansPerSecond);
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

  // The collider this body simulates; null when the object has no enabled collider.
  Collider* collider() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  // What the world has, to see the fields change.
  float appliedMass_ = 1.0f;
  bool appliedKinematic_ = false, appliedGravity_ = true, appliedFreeze_ = false;
  int slot_ = -1;
};

}  // namespace engine
