/*
 * Gives the capsule as world triangles or as a physics shape, by the same size rules. Scale goes
 * into radius and height before the mesh is built, so the caps stay round under uneven scale.
 */
#include "engine/physics/CapsuleCollider.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/physics/ShapeMesh.hpp"

namespace engine {

void CapsuleCollider::AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
  const int axis = std::clamp(direction, 0, 2);
  const glm::vec3 scale = glm::abs(transform().lossyScale());
  // The radius follows the larger of the two cross axes, the height the capsule's own axis.
  const float r = radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  // At least the diameter, so the straight half-length passed below is not negative. Radius 0.5
  // and height 2 along y at scale (1, 3, 1) give r 0.5, h 6 and half-length 2.5.
  const float h = std::max(height * scale[axis], 2.0f * r);
  // Written as a negation so that NaN is turned away too.
  if (!(r > 0.0f)) return;
  const glm::vec3 at = transform().WorldMatrix() * glm::vec4(center, 1.0f);
  shape_mesh::AppendPlaced(shape_mesh::Capsule(r, h * 0.5f - r, axis), transform().rotation(), at, vertices, indices);
}

}  // namespace engine

namespace engine {

ShapeDef CapsuleCollider::Shape(const glm::vec3& scale) const {
  const int axis = std::clamp(direction, 0, 2);
  const glm::vec3 s = glm::abs(scale);
  ShapeDef d;
  d.type = ShapeType::Capsule;
  d.center = center * scale;
  d.axis = axis;
  d.radius = radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  d.height = std::max(height * s[axis], 2.0f * d.radius);
  return d;
}

}  // namespace engine
