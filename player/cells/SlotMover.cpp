/*
 * Eases the ghost cell toward its target each frame, then checks how far that target has strayed
 * from the start.
 */
#include "player/cells/SlotMover.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"

void SlotMover::Update() {
  engine::Transform& t = transform();
  const glm::vec3 at = t.position();
  if ((targetX > 0 && targetX != at.x) || (targetY > 0 && targetY != at.y))
    t.SetPosition(engine::SmoothDamp(at, glm::vec3(targetX, targetY, at.z), buttonVelocity, smoothTime,
                                     gameObject().engine().time().deltaTime));
  // With startX at 100, a targetX of 160 still follows and 161 locks.
  if (std::fabs(targetX - startX) > kReach || std::fabs(targetY - startY) > kReach) {
    lockTarget = true;
    targetX = startX;
    targetY = startY;
  }
}
