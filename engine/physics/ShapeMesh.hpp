#pragma once
// Triangle meshes of the primitive shapes, for AppendWorldTriangles: the navigation mesh reads
// colliders as triangles. Every triangle winds counter-clockwise seen from outside.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::shape_mesh {

struct Mesh {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
};

// A box of half extents `half` (each >= 0) around the origin.
Mesh Box(const glm::vec3& half);
// A capsule along `axis` (0 x, 1 y, 2 z) around the origin: two half spheres of `radius`
// (> 0) whose centres are `halfLine` (>= 0) from the origin; halfLine 0 is a sphere.
Mesh Capsule(float radius, float halfLine, int axis);
// Turns every triangle of a convex mesh around `inside` (a point inside it) to face outwards.
void OrientOutwards(Mesh& mesh, const glm::vec3& inside);
// Appends `mesh` moved by `rotation` then `translation`.
void AppendPlaced(const Mesh& mesh, const glm::quat& rotation, const glm::vec3& translation,
                  std::vector<glm::vec3>& vertices, std::vector<int>& indices);

}  // namespace engine::shape_mesh
