/*
 * Places an object's active children in a grid of equal cells, filling each row from the left and
 * the rows from the top.
 */
#include "engine/canvas/GridLayoutGroup.hpp"

#include <algorithm>

#include "engine/canvas/RectTransform.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

void GridLayoutGroup::Arrange() {
  GameObject& self = gameObject();
  const int columns = std::max(constraintCount, 1);
  int index = 0;
  for (std::size_t i = 0; i < self.childCount(); ++i) {
    GameObject* child = self.GetChild(i);
    if (!child->IsAlive() || !child->activeSelf()) continue;
    auto* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    const int col = index % columns, row = index / columns;
    // Counts placed children only, so skipped ones leave no gap.
    ++index;
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f, 1.0f);
    rt->pivot = glm::vec2(0.5f);
    rt->sizeDelta = cellSize;
    // With cells of 100 by 50, spacing 10, no padding and 3 columns, index 4 lands at (160, -85).
    rt->SetAnchoredPosition({padding.x + static_cast<float>(col) * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                             -(padding.y + static_cast<float>(row) * (cellSize.y + spacing.y) + cellSize.y * 0.5f)});
  }
}

}  // namespace engine
