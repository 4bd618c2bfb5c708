#pragma once
// A triangle mesh collider from content: `vertices` (object-local metres) and `triangles`
// (three indices into `vertices` per triangle, wound counter-clockwise seen from the front).
// Content with a count not a multiple of three or an index outside the vertices fails its load
// naming the file and the field; code that sets bad triangles gets a logged refusal when the
// physics world takes the collider, and the collider stays out of it until its counts change.
// Static or kinematic only: under a Rigidbody that is not kinematic it still moves kinematically
// (logged).
#include <string>

#include "engine/physics/Collider.hpp"

namespace engine {

class MeshCollider : public Collider {
 public:
  std::vector<glm::vec3> vertices;  // [Limit: -kMaxLength <= each coordinate <= kMaxLength]
  std::vector<int> triangles;

  // "" when the triangles fit the vertices, else why not.
  std::string Validate() const;
  // Nothing for a mesh that does not validate.
  void AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;
  ShapeDef Shape(const glm::vec3& scale) const override;
};

}  // namespace engine
