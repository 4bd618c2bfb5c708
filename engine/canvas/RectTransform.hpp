#pragma once
// Placement of a UI object in its parent's rectangle. The anchors are fractions of the parent's
// rectangle; the object's size is the anchors' span plus sizeDelta, so with coinciding anchors
// it is sizeDelta itself. anchoredPosition places the pivot relative to the anchors.
#include <glm/vec2.hpp>

#include "engine/canvas/Rect.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class RectTransform : public Component {
 public:
  RectTransform() = default;

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{0.0f};

  // The rectangle in the object's own space, with the pivot at the origin. A parent without a
  // RectTransform counts as a rectangle of zero size.
  Rect rect() const;
};

}  // namespace engine
