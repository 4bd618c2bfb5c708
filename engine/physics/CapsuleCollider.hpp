#pragma once
// A capsule collider: a cylinder capped by two half spheres, `height` (metres, tip to tip,
// taken as at least 2 * radius) along the object-local axis `direction` (0 x, 1 y, 2 z),
// around `center` (object-local metres).
#include "engine/physics/Collider.hpp"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  glm::vec3 center{0.0f};  // object-local metres [Limit: -kMaxLength <= each <= kMaxLength]
  float radius = 0.5f;     // metres [Limit: 0 <= radius <= kMaxLength]
  float height = 2.0f;     // metres [Limit: 0 <= height <= kMaxLength]
  int direction = 1;  // [Limit: 0, 1 or 2]

  void AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;
  ShapeDef Shape(const glm::vec3& scale) const override;
};

}  // namespace engine
