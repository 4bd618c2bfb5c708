#pragma once
// A capsule collider: a cylinder capped by two half spheres, `height` (metres, tip to tip,
// taken as at least 2 * radius) along the object-local axis `direction` (0 x, 1 y, 2 z),
// around `center` (object-local metres).
#include "engine/physics/Collider.hpp"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // [Limit: 0, 1 or 2]

  void AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;
  ShapeDef Shape(const glm::vec3& scale) const override;
};

}  // namespace engine
