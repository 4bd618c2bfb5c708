/*
 * Moves a UI object with the pointer through the begin, drag and end calls, which share the canvas
 * group handle taken in Awake.
 */
#include "foundation/ui/Draggable.hpp"

#include <cstddef>
#include <limits>

#include "engine/core/GameObject.hpp"

void Draggable::Awake() { canvasGroup = engine::Handle<engine::CanvasGroup>(gameObject().GetComponent<engine::CanvasGroup>()); }

void Draggable::OnBeginDrag(engine::PointerEventData&) {
  // Without a canvas group this step is skipped and the object still follows the pointer.
  if (auto* group = canvasGroup.Get()) group->blocksRaycasts = false;
}

void Draggable::OnDrag(engine::PointerEventData& eventData) {
  engine::Transform& t = transform();
  // The pointer gives x and y only, so the object keeps its own depth.
  t.SetPosition({eventData.position.x, eventData.position.y, t.position().z});
  gameObject().SetSiblingIndex(std::numeric_limits<std::size_t>::max());  // last: drawn on top
}

void Draggable::OnEndDrag(engine::PointerEventData&) {
  if (auto* group = canvasGroup.Get()) group->blocksRaycasts = true;
}
