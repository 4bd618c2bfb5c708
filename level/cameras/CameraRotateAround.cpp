/*
 * Orbits a target: Update zooms, turns the camera, then places it by the new rotation. Start must
 * run first, because it makes `limit` a usable range and sets the starting distance.
 */
#include "level/cameras/CameraRotateAround.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"

float CameraRotateAround::HeadingOf(const glm::quat& rotation) {
  const glm::mat3 m = glm::mat3_cast(rotation);  // m[column][row]
  const glm::vec3 forward = m[2];
  float heading;
  if (forward.x * forward.x + forward.z * forward.z > 1e-8f) {
    heading = std::atan2(forward.x, forward.z);
  } else {
    // Looking straight up or down: the heading is in the right axis.
    const glm::vec3 right = m[0];
    heading = std::atan2(-right.z, right.x);
  }
  float degrees = glm::degrees(heading);
  // atan2 gives -180 to 180, so -90 becomes 270. A tiny negative angle can round up to 360
  // exactly, which the next line turns into 0.
  if (degrees < 0.0f) degrees += 360.0f;
  return degrees >= 360.0f ? 0.0f : degrees;
}

void CameraRotateAround::Start() {
  limit = std::min(std::fabs(limit), 90.0f);
  // Replaces the z set in content: with zoomMax 10 the camera starts 5 units away.
  offset = glm::vec3(offset.x, offset.y, -std::fabs(zoomMax) * 0.5f);
  if (engine::GameObject* t = target.Get()) transform().SetPosition(t->transform().position() + offset);
}

void CameraRotateAround::Update() {
  engine::GameObject* t = target.Get();
  if (!t) return;
  const engine::Input& input = engine::Input::Of(gameObject().engine());
  const float wheel = input.GetAxis("Mouse ScrollWheel");
  if (wheel > 0.0f) offset.z += zoom;
  if (wheel < 0.0f) offset.z -= zoom;
  const float far = -std::fabs(zoomMax), near = -std::fabs(zoomMin);
  // The bounds are sorted because std::clamp needs low before high, even if zoomMin exceeds
  // zoomMax. By default z stays within -10 and -3.
  offset.z = std::clamp(offset.z, std::min(far, near), std::max(far, near));

  engine::Transform& own = transform();
  // The heading is read back from the rotation each frame, while the tilt is kept in Y.
  X = HeadingOf(own.localRotation()) + input.GetAxis("Mouse X") * sensitivity;
  Y = std::clamp(Y + input.GetAxis("Mouse Y") * sensitivity, -limit, limit);
  own.SetLocalEulerAngles(glm::vec3(-Y, X, 0.0f));
  own.SetPosition(own.localRotation() * offset + t->transform().position());
}
