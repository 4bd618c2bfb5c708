#pragma once
// What a receiver of OnCollisionEnter learns about the contact, seen from its own side.
// Valid for the call only: keep Handles, not the object.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.hpp"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  glm::vec3 point{0.0f};   // world metres, on the other collider's surface
  glm::vec3 normal{0.0f};  // unit, from the other collider towards the receiver
  float separation = 0.0f;  // metres, <= 0 (penetration depth as a negative number)
};

struct Collision {
  Handle<Collider> collider;    // the other collider
  Handle<Collider> ownCollider;  // the receiver's collider that touched
  Handle<Rigidbody> rigidbody;  // the other collider's body; null for a static collider
  glm::vec3 relativeVelocity{0.0f};  // m/s, the other's velocity minus the receiver's
  std::vector<ContactPoint> contacts;  // at least one

  // The other collider's object; null once it is destroyed.
  GameObject* gameObject() const;
};

}  // namespace engine
