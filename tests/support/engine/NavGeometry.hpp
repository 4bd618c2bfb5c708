#pragma once
// Triangle lists for navigation tests and benchmarks: flat ground and box walls, y up.
#include <vector>

#include <glm/vec3.hpp>

namespace engine::test {

struct Triangles {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;

  // A flat quad at height y spanning [min.x, max.x] x [min.z, max.z], facing up.
  Triangles& Ground(glm::vec3 min, glm::vec3 max, float y = 0.0f) {
    const int b = static_cast<int>(vertices.size());
    for (const glm::vec3& v : {glm::vec3{min.x, y, min.z}, glm::vec3{max.x, y, min.z}, glm::vec3{max.x, y, max.z},
                               glm::vec3{min.x, y, max.z}})
      vertices.push_back(v);
    for (int i : {b, b + 2, b + 1, b, b + 3, b + 2}) indices.push_back(i);
    return *this;
  }
  // A solid box between two corners: its six faces, wound outward.
  Triangles& Box(glm::vec3 lo, glm::vec3 hi) {
    const int b = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i)
      vertices.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    const int faces[12][3] = {{0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}, {0, 1, 5}, {0, 5, 4},
                              {2, 6, 7}, {2, 7, 3}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    for (const auto& f : faces)
      for (int k = 0; k < 3; ++k) indices.push_back(b + f[k]);
    return *this;
  }
};

// 20 m square ground centred on the origin with a wall 12 m long across the middle (along z,
// from z = -6 to 6, 1 m thick, 2 m high): a walk from x = -5 to x = 5 at z = 0 goes around it.
inline Triangles GroundWithWall() {
  Triangles t;
  t.Ground({-10, 0, -10}, {10, 0, 10});
  t.Box({-0.5f, 0.0f, -6.0f}, {0.5f, 2.0f, 6.0f});
  return t;
}

}  // namespace engine::test
