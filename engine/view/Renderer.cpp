/*
 * Turns a renderer's local box into an axis-aligned world box by transforming its eight corners
 * and taking their extremes.
 */
#include "engine/view/Renderer.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

Bounds Renderer::bounds() const {
  const glm::mat4 world = transform().WorldMatrix();
  const glm::vec3 half = glm::abs(size) * 0.5f;
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the sign on x, y and z: i = 5 gives +x, -y, +z.
    const glm::vec3 corner = center + glm::vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    const glm::vec3 p = glm::vec3(world * glm::vec4(corner, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Bounds::FromMinMax(lo, hi);
}

}  // namespace engine
