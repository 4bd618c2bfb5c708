#pragma once
// A turntable: each physics step turns the object about the world's up axis, so it spins at the
// same speed whatever the frame rate.
#include "engine/core/Component.hpp"

class RotateObject : public engine::Component {
 public:
  float rotationAnglePerUpdate = 1.5f;  // degrees per physics step

 protected:
  void FixedUpdate() override;
};
