#pragma once
// A free-flying look-around camera: the mouse turns it (yaw about the up axis, pitch about the
// left axis, both from the local rotation it started with, each kept within its limits) and the
// movement axes fly it along its forward and right directions in the world.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.hpp"

class CameraFly : public engine::Component {
 public:
  float mouseSensitivity = 3.0f;
  float speed = 2.0f;  // units per second at a full axis
  glm::vec3 transfer{0.0f};
  float minimumX = -360.0f;  // degrees of yaw
  float maximumX = 360.0f;
  float minimumY = -60.0f;   // degrees of pitch
  float maximumY = 60.0f;
  float rotationX = 0.0f;
  float rotationY = 0.0f;
  glm::quat originalRotation{1.0f, 0.0f, 0.0f, 0.0f};

  // One turn is taken off an angle beyond +-360 degrees, then it is clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);

 protected:
  void Start() override;
  void Update() override;
};
