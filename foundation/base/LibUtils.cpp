/*
 * Copies an object's current placement into plain structs, adding the rectangle's values when it
 * has a rectangle transform.
 */
#include "foundation/base/LibUtils.hpp"

namespace LibUtils {

void ObjectProps::Snapshot() {
  const engine::Transform& t = gameObject().transform();
  Transform.position = t.position();
  Transform.localPosition = t.localPosition();
  if (engine::RectTransform* rt = rectTransform()) {
    // Reuses the values just read, so both snapshots agree.
    RectTransform.position = Transform.position;
    RectTransform.localPosition = Transform.localPosition;
    const glm::vec2 anchored = rt->anchoredPosition();
    RectTransform.anchoredPosition = glm::vec3(anchored, 0.0f);
    RectTransform.rect = rt->rect();
  }
}

}  // namespace LibUtils
