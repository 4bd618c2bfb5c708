#pragma once
// Snapshots of an object's transform, an aid for inspecting objects while content is made.
// ObjectProps refreshes its two snapshots when enabled and after every frame's late updates
// (the headless stand-in for a drawing pass); nothing in the game reads them.
#include <glm/vec3.hpp>

#include "engine/canvas/Rect.hpp"
#include "foundation/base/MegaObject.hpp"

namespace LibUtils {

struct TransformProps {
  glm::vec3 position{0.0f};       // world
  glm::vec3 localPosition{0.0f};
};

struct RectTransformProps : TransformProps {
  glm::vec3 anchoredPosition{0.0f};  // z is 0
  engine::Rect rect{};
};

class ObjectProps : public MegaObject {
 public:
  TransformProps Transform;
  RectTransformProps RectTransform;  // left as it was on an object without a rectangle transform

  void Snapshot();

 protected:
  void OnEnable() override { Snapshot(); }
  void LateUpdate() override { Snapshot(); }
};

}  // namespace LibUtils
