#pragma once
// Keeps its object (the "PlayerCamera" beside the player's body) at a fixed world offset from
// the target, looking at a point lookHeight above it. It follows after everything moved (late
// update), smoothing its motion over smoothTime seconds (0 follows exactly); on its first frame
// it jumps to its place. A frame time of 0 moves and turns nothing.
//
// Without a target set, it takes the first sibling that has a ThirdPersonController.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class GameObject;

class FollowCamera : public Behaviour {
 public:
  Handle<GameObject> target;
  glm::vec3 offset{0.0f, 4.0f, -5.0f};  // world units from the target
  float lookHeight = 1.0f;              // world units above the target's origin
  float smoothTime = 0.15f;             // seconds [Limit: >= 0]

  // The target this frame (set or found), null when there is none.
  GameObject* CurrentTarget();
  // Jumps to the place for the target as it stands now.
  void Snap();

 protected:
  void LateUpdate() override;

 private:
  glm::vec3 velocity_{0.0f};
  bool placed_ = false;
};

}  // namespace engine
