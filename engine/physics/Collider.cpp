/*
 * Does the work colliders share: turning local triangles into world ones, joining and leaving the
 * physics system as the component is enabled and disabled, and answering world bounds. The bounds
 * come from the physics body when there is one, else from the triangles.
 */
#include "engine/physics/Collider.hpp"

#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsSystem.hpp"

namespace engine {

void Collider::AppendTransformed(const std::vector<glm::vec3>& local, const std::vector<int>& localIndices,
                                 std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
  const glm::mat4 world = transform().WorldMatrix();
  // A mirroring scale turns every triangle inside out; swapping two corners turns it back.
  const bool mirrored = glm::determinant(glm::mat3(world)) < 0.0f;
  // Local indices count from 0, so they shift by the vertices already present: after 8 vertices,
  // triangle 0 1 2 becomes 8 9 10.
  const int base = static_cast<int>(vertices.size());
  for (const glm::vec3& v : local) vertices.emplace_back(world * glm::vec4(v, 1.0f));
  for (std::size_t i = 0; i + 2 < localIndices.size(); i += 3) {
    int a = localIndices[i], b = localIndices[i + 1], c = localIndices[i + 2];
    if (mirrored) std::swap(b, c);
    indices.insert(indices.end(), {base + a, base + b, base + c});
  }
}

}  // namespace engine

namespace engine {

void Collider::OnEnable() { PhysicsSystem::Of(gameObject().engine()).Attach(*this); }

void Collider::OnDisable() { PhysicsSystem::Of(gameObject().engine()).Detach(*this); }

Bounds Collider::bounds() const {
  if (slot_ >= 0) {
    PhysicsSystem& physics = PhysicsSystem::Of(gameObject().engine());
    physics.SyncMoved();
    // A collider can hold a slot and still have no body; it then falls through to the triangles.
    if (!body_.IsNull()) {
      glm::vec3 lo, hi;
      physics.world().GetBounds(body_, lo, hi);
      return Bounds::FromMinMax(lo, hi);
    }
  }
  // Out of the world: the box around its triangles.
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
  AppendWorldTriangles(vertices, indices);
  // A capsule of radius 0, for one, appends nothing, so the answer is a point at the object's
  // position.
  if (vertices.empty()) return Bounds{transform().position(), glm::vec3(0.0f)};
  // Starting from a real vertex keeps the world origin from stretching the box.
  glm::vec3 lo = vertices[0], hi = vertices[0];
  for (const glm::vec3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  return Bounds::FromMinMax(lo, hi);
}

}  // namespace engine
