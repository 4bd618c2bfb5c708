/*
 * Gives the box as triangles, which take the whole world matrix, or as a physics shape with only
 * the scale worked in.
 */
#include "engine/physics/BoxCollider.hpp"

#include "engine/physics/ShapeMesh.hpp"

namespace engine {

void BoxCollider::AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
  shape_mesh::Mesh box = shape_mesh::Box(glm::abs(size) * 0.5f);
  for (glm::vec3& v : box.vertices) v += center;
  AppendTransformed(box.vertices, box.indices, vertices, indices);
}

}  // namespace engine

namespace engine {

ShapeDef BoxCollider::Shape(const glm::vec3& scale) const {
  // Half extents stay positive under mirroring: size 2 at scale -3 gives 3.
  return ShapeDef::Box(glm::abs(size * scale) * 0.5f, center * scale);
}

}  // namespace engine
