/*
 * Gives a sphere collider as world triangles and as a physics shape, both with the radius scaled
 * by the largest absolute axis: radius 0.5 under scale (-2, 1, 1) becomes 1.
 */
#include "engine/physics/SphereCollider.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/ShapeMesh.hpp"

namespace engine {

void SphereCollider::AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
  const glm::vec3 scale = glm::abs(transform().lossyScale());
  const float r = radius * std::max(scale.x, std::max(scale.y, scale.z));
  // Written negated so that a NaN radius is turned away too.
  if (!(r > 0.0f)) return;
  const glm::vec3 at = transform().WorldMatrix() * glm::vec4(center, 1.0f);
  shape_mesh::AppendPlaced(shape_mesh::Capsule(r, 0.0f, 1), transform().rotation(), at, vertices, indices);
}

}  // namespace engine

namespace engine {

// The centre takes the signed scale, so a mirrored object moves it to the other side.
ShapeDef SphereCollider::Shape(const glm::vec3& scale) const {
  const glm::vec3 s = glm::abs(scale);
  return ShapeDef::Sphere(radius * std::max(s.x, std::max(s.y, s.z)), center * scale);
}

}  // namespace engine
