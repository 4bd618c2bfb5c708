#pragma once
// A sphere collider: `radius` around `center` (limits: Collider.hpp). A scaled object scales the
// radius by its largest axis.
#include "engine/physics/Collider.hpp"

namespace engine {

class SphereCollider : public Collider {
 public:
  glm::vec3 center{0.0f};  // object-local metres [Limit: -kMaxLength <= each <= kMaxLength]
  float radius = 0.5f;     // metres [Limit: 0 <= radius <= kMaxLength]

  void AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;
  ShapeDef Shape(const glm::vec3& scale) const override;
};

}  // namespace engine
