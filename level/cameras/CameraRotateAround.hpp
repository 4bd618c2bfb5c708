#pragma once
// An orbiting look-around camera: it circles `target` at `offset`, the mouse turning it about
// the up axis and tilting it within +-limit degrees, the scroll wheel zooming in steps of
// `zoom` between zoomMin and zoomMax units of distance.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

class CameraRotateAround : public engine::Component {
 public:
  engine::Handle<engine::GameObject> target;  // none: the camera stays where it is
  glm::vec3 offset{0.0f};  // from the target, in the camera's turned frame; z is minus the distance
  float sensitivity = 3.0f;
  float limit = 80.0f;  // degrees of tilt either way; at most 90 once started
  float zoom = 0.25f;
  float zoomMax = 10.0f;
  float zoomMin = 3.0f;
  float X = 0.0f;  // heading, degrees
  float Y = 0.0f;  // tilt, degrees

  // The heading about the up axis of a rotation, in [0, 360) degrees, as Euler angles in the
  // order z, x, y read it (for a level rotation, its yaw).
  static float HeadingOf(const glm::quat& rotation);

 protected:
  void Start() override;
  void Update() override;
};
