#include "engine/physics/Collider.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"

namespace engine {

void Collider::AppendTransformed(const std::vector<glm::vec3>& local, const std::vector<int>& localIndices,
                                 std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
  const glm::mat4 world = transform().WorldMatrix();
  // A mirroring scale turns every triangle inside out; swapping two corners turns it back.
  const bool mirrored = glm::determinant(glm::mat3(world)) < 0.0f;
  const int base = static_cast<int>(vertices.size());
  for (const glm::vec3& v : local) vertices.emplace_back(world * glm::vec4(v, 1.0f));
  for (std::size_t i = 0; i + 2 < localIndices.size(); i += 3) {
    int a = localIndices[i], b = localIndices[i + 1], c = localIndices[i + 2];
    if (mirrored) std::swap(b, c);
    indices.insert(indices.end(), {base + a, base + b, base + c});
  }
}

}  // namespace engine
