#pragma once
// A box collider: `size` around `center` (limits: Collider.hpp).
#include "engine/physics/Collider.hpp"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.0f};  // object-local metres [Limit: -kMaxLength <= each <= kMaxLength]
  glm::vec3 size{1.0f};    // metres [Limit: 0 <= each <= kMaxLength]

  void AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;
  ShapeDef Shape(const glm::vec3& scale) const override;
};

}  // namespace engine
