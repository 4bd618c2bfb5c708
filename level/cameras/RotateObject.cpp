/*
 * Multiplies the step's turn from the left, which keeps the axis the world's up even for a tilted
 * object.
 */
#include "level/cameras/RotateObject.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

void RotateObject::FixedUpdate() {
  engine::Transform& t = transform();
  t.SetRotation(glm::angleAxis(glm::radians(rotationAnglePerUpdate), engine::kUp) * t.rotation());
}
