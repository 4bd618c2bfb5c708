#include "engine/canvas/RectTransform.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

Rect RectTransform::rect() const {
  glm::vec2 size = sizeDelta;
  if (anchorMin != anchorMax) {
    const GameObject* parent = gameObject().parent();
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (parentRect) {
      const Rect p = parentRect->rect();
      size += glm::vec2(p.width, p.height) * (anchorMax - anchorMin);
    }
  }
  return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

}  // namespace engine
