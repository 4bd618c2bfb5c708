#pragma once
// An axis-aligned box in world space (a renderer's bounds, a waypoint's walking area).
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size on each axis, >= 0

  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  glm::vec3 size() const { return extents * 2.0f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  // Faces included.
  bool Contains(const glm::vec3& p) const {
    const glm::vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  bool Intersects(const Bounds& o) const {
    const glm::vec3 d = glm::abs(o.center - center);
    const glm::vec3 r = extents + o.extents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
  }
  // The nearest point of the box to p (p itself when inside).
  glm::vec3 ClosestPoint(const glm::vec3& p) const { return glm::clamp(p, min(), max()); }
};

}  // namespace engine
