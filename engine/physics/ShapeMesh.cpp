/*
 * Builds boxes and capsules as indexed triangle lists and appends them, placed, to a caller's
 * buffers. The builders emit triangles without regard to winding and finish with OrientOutwards,
 * which relies on the shape being convex around the origin. AppendPlaced then rotates and
 * translates the result, which keeps that winding.
 */
#include "engine/physics/ShapeMesh.hpp"

#include <cmath>

namespace engine::shape_mesh {

Mesh Box(const glm::vec3& half) {
  Mesh m;
  // Bits 0, 1 and 2 of the corner number pick the positive side of x, y and z: corner 5 is (+x,
  // -y, +z). The face table relies on this numbering.
  for (int i = 0; i < 8; ++i)
    m.vertices.emplace_back((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
  // Two triangles per face; OrientOutwards sets the winding.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (const auto& f : kFaces) m.indices.insert(m.indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
  OrientOutwards(m, glm::vec3(0.0f));
  return m;
}

Mesh Capsule(float radius, float halfLine, int axis) {
  constexpr int kSegments = 12;  // around the axis
  constexpr int kRings = 3;      // per half sphere, between the pole and the equator
  constexpr float kPi = 3.14159265358979f;
  Mesh m;
  // Built along y, then the axes are swapped.
  std::vector<std::vector<int>> rings;
  m.vertices.emplace_back(0.0f, halfLine + radius, 0.0f);
  const int top = 0;
  for (int cap = 0; cap < 2; ++cap) {
    // With 3 rings per half, cap 0 has polar angles 22.5, 45, 67.5 and 90 degrees, cap 1 has 90,
    // 112.5, 135 and 157.5. Both caps have an equator ring, and the band between these two is the
    // cylinder's side.
    for (int r = 0; r <= kRings; ++r) {
      // cap 0: from near the top pole down to the equator; cap 1: from the equator downwards.
      const float polar = cap == 0 ? kPi / 2 * (r + 1) / (kRings + 1) : kPi / 2 + kPi / 2 * r / (kRings + 1);
      const float y = std::cos(polar) * radius + (cap == 0 ? halfLine : -halfLine);
      const float ringRadius = std::sin(polar) * radius;
      std::vector<int> ring;
      for (int s = 0; s < kSegments; ++s) {
        const float a = 2 * kPi * s / kSegments;
        ring.push_back(static_cast<int>(m.vertices.size()));
        m.vertices.emplace_back(std::cos(a) * ringRadius, y, std::sin(a) * ringRadius);
      }
      rings.push_back(std::move(ring));
    }
  }
  const int bottom = static_cast<int>(m.vertices.size());
  m.vertices.emplace_back(0.0f, -halfLine - radius, 0.0f);
  auto tri = [&](int a, int b, int c) { m.indices.insert(m.indices.end(), {a, b, c}); };
  for (int s = 0; s < kSegments; ++s) {
    const int n = (s + 1) % kSegments;
    tri(top, rings.front()[s], rings.front()[n]);
    tri(bottom, rings.back()[s], rings.back()[n]);
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
      // There are 8 rings, so the band skipped is r = 3, between rings 3 and 4; for a sphere its
      // triangles would have no area.
      if (halfLine == 0.0f && r + 1 == rings.size() / 2) continue;  // the two equators coincide
      tri(rings[r][s], rings[r + 1][s], rings[r + 1][n]);
      tri(rings[r][s], rings[r + 1][n], rings[r][n]);
    }
  }
  // Swapping two coordinates mirrors the mesh and flips its winding, so orienting has to come
  // after it.
  if (axis != 1)
    for (glm::vec3& v : m.vertices) std::swap(v.y, axis == 0 ? v.x : v.z);
  OrientOutwards(m, glm::vec3(0.0f));
  return m;
}

void OrientOutwards(Mesh& mesh, const glm::vec3& inside) {
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec3& a = mesh.vertices[mesh.indices[i]];
    const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]];
    const glm::vec3& c = mesh.vertices[mesh.indices[i + 2]];
    // The normal is compared with the direction from the inside point to the triangle's centroid.
    // A triangle without area gives 0 and is left as it is.
    if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside) < 0.0f) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
  }
}

void AppendPlaced(const Mesh& mesh, const glm::quat& rotation, const glm::vec3& translation,
                  std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
  // Taken before the vertices are added, so the mesh's indices point past those already in the
  // buffer.
  const int base = static_cast<int>(vertices.size());
  for (const glm::vec3& v : mesh.vertices) vertices.push_back(rotation * v + translation);
  for (int i : mesh.indices) indices.push_back(base + i);
}

}  // namespace engine::shape_mesh
