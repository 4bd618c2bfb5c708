/*
 * Scales one object against another by comparing their RectTransform rectangles, leaving the
 * rectangles' sizes alone.
 */
#include "foundation/utils/AdjustImageSize.hpp"

#include <algorithm>

#include "engine/canvas/RectTransform.hpp"
#include "engine/core/GameObject.hpp"

namespace Utils {

void adjustImageSize(engine::GameObject* image, engine::GameObject* canvas) {
  if (!image || !canvas) return;
  const auto* imageRect = image->GetComponent<engine::RectTransform>();
  const auto* canvasRect = canvas->GetComponent<engine::RectTransform>();
  if (!imageRect || !canvasRect) return;
  const engine::Rect from = imageRect->rect();
  const engine::Rect to = canvasRect->rect();
  // Both sizes are divisors below.
  if (from.width == 0.0f || from.height == 0.0f) return;
  const float sx = to.width / from.width;
  const float sy = to.height / from.height;
  const glm::vec3 scale = image->transform().localScale();
  // A 1000x500 image on a 1200x900 canvas has sx 1.2 and sy 1.8, so both axes take 1.8 and the
  // width overhangs.
  image->transform().SetLocalScale(glm::vec3(std::max(sx, sy), sy, scale.z));
}

}  // namespace Utils
