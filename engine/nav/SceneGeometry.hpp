#pragma once
// A scene's navigation geometry: the world-space triangles of its colliders marked
// navigationStatic that are solid (not triggers), enabled and on active objects. Walkable
// faces become the navmesh; the rest are obstacles. Trigger volumes (waypoints, pick-up
// zones) never block the mesh.
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Scene;

void CollectNavigationGeometry(Scene& scene, std::vector<glm::vec3>& vertices, std::vector<int>& indices);

}  // namespace engine
