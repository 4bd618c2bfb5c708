#pragma once
// Pushes a decal flush against the surface in front of it: when PressHereToMove is set, a ray
// along the object's forward finds the nearest surface on any layer and, when it lies nearer
// than LookDistance, the object moves forward to Bias short of it. Runs once per request.
#include "engine/core/Component.hpp"

class decal_shift : public engine::Component {
 public:
  bool PressHereToMove = false;
  float LookDistance = 10.0f;
  float Bias = 0.05f;  // the gap left to the surface

  void DoMoveDecal();

 protected:
  void Update() override;
};
