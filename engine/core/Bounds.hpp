#pragma once
// An axis-aligned box in world space: centre and half extents, metres.
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size, each >= 0

  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) { return Bounds{(min + max) * 0.5f, (max - min) * 0.5f}; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
  // Inside or on the faces.
  bool Contains(const glm::vec3& p) const {
    const glm::vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
};

}  // namespace engine
