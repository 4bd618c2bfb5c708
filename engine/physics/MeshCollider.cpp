/*
 * Checks a triangle mesh's indices and hands the mesh out as world-space triangles or as a scaled
 * shape for the physics world.
 */
#include "engine/physics/MeshCollider.hpp"

namespace engine {

std::string MeshCollider::Validate() const {
  // An empty list passes (0 % 3 is 0); 7 indices leave a remainder of 1 and are reported.
  if (triangles.size() % 3 != 0)
    return "triangles: " + std::to_string(triangles.size()) + " indices is not a whole number of triangles";
  for (std::size_t i = 0; i < triangles.size(); ++i)
    if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= vertices.size())
      return "triangles[" + std::to_string(i) + "]: index " + std::to_string(triangles[i]) + " outside the " +
             std::to_string(vertices.size()) + " vertices";
  return "";
}

void MeshCollider::AppendWorldTriangles(std::vector<glm::vec3>& outVertices, std::vector<int>& outIndices) const {
  if (!Validate().empty()) return;
  AppendTransformed(vertices, triangles, outVertices, outIndices);
}

}  // namespace engine

namespace engine {

// Validate is not called here: bad indices are copied as they stand, and the physics world refuses
// the shape when it takes it.
ShapeDef MeshCollider::Shape(const glm::vec3& scale) const {
  ShapeDef d;
  d.type = ShapeType::Mesh;
  d.vertices.reserve(vertices.size());
  // Scale is baked into the vertices because a body is given only a position and a rotation.
  for (const glm::vec3& v : vertices) d.vertices.push_back(v * scale);
  d.indices = triangles;
  // A mirroring scale turns the triangles inside out; the corner swap turns them back.
  if (scale.x * scale.y * scale.z < 0.0f)
    for (std::size_t i = 0; i + 2 < d.indices.size(); i += 3) std::swap(d.indices[i + 1], d.indices[i + 2]);
  return d;
}

}  // namespace engine
