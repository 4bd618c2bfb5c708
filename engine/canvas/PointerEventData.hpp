#pragma once
// The pointer's state as the UI handlers see it. Positions are in screen pixels.
#include <glm/vec2.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace engine {

struct PointerEventData {
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};          // since the previous pointer event
  glm::vec2 pressPosition{0.0f};
  Handle<GameObject> pointerPress;  // the object that took the press (down or click handler)
  Handle<GameObject> pointerDrag;   // the object that takes the drag events
  Handle<GameObject> pointerEnter;  // the top-most raycast target under the pointer
  bool dragging = false;
  bool eligibleForClick = false;  // pressed and not dragged yet
  int clickCount = 0;             // presses on the same object, each within 0.3 s of the last
  double clickTime = 0.0;         // unscaled game time of the last press
};

}  // namespace engine
