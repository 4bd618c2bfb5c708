/*
 * Builds up yaw and pitch from the mouse and applies them to the rotation saved by Start, then
 * moves the camera along its new directions. Start must run before Update, or the turn would begin
 * from the identity.
 */
#include "level/cameras/CameraFly.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/input/Input.hpp"

float CameraFly::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  // The inner max keeps std::clamp defined when the limits are reversed; min then wins. With
  // limits of -60 and 60, 370 becomes 10 and 100 becomes 60.
  return std::clamp(angle, min, std::max(min, max));
}

void CameraFly::Start() { originalRotation = transform().localRotation(); }

void CameraFly::Update() {
  engine::Engine& engine = gameObject().engine();
  const engine::Input& input = engine::Input::Of(engine);
  rotationX += input.GetAxis("Mouse X") * mouseSensitivity;
  rotationY += input.GetAxis("Mouse Y") * mouseSensitivity;
  rotationX = ClampAngle(rotationX, minimumX, maximumX);
  rotationY = ClampAngle(rotationY, minimumY, maximumY);
  const glm::quat yaw = glm::angleAxis(glm::radians(rotationX), engine::kUp);
  const glm::quat pitch = glm::angleAxis(glm::radians(rotationY), -engine::kRight);
  engine::Transform& t = transform();
  t.SetLocalRotation(originalRotation * yaw * pitch);

  // Read after the turn, so the movement follows this frame's view.
  const glm::quat facing = t.rotation();
  transfer = facing * engine::kForward * input.GetAxis("Vertical") + facing * engine::kRight * input.GetAxis("Horizontal");
  t.SetPosition(t.position() + transfer * speed * engine.time().deltaTime);
}
