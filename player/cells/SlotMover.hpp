#pragma once
// The ghost cell of a drag: it marks where the dragged icon came from. While unlocked it glides
// after the finger (its target, in screen units); once the target is more than 60 units from
// its start on either axis it locks, goes back to the start and stays there until the next drag
// start unlocks it. A target of 0 or less on an axis is not followed on that axis.
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"

class SlotMover : public engine::Behaviour {
 public:
  static constexpr float kReach = 60;  // units from the start before it locks

  float targetX = 0, targetY = 0;
  float startX = 0, startY = 0;
  bool lockTarget = false;
  glm::vec3 buttonVelocity{0.0f};
  float smoothTime = 0.2f;
  engine::Handle<engine::GameObject> targetParent;  // kept for content; nothing reads it

 protected:
  void Update() override;
};
