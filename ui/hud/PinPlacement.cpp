/*
 * Turns an object's offset from the player into a drawn offset and a visibility, then into a world
 * position, keeping no state between calls.
 */
#include "ui/hud/PinPlacement.hpp"

#include <algorithm>
#include <cmath>

#include "level/story/TargetType.hpp"

bool PinPlacement::IsEdgeKept(int targetType) { return TargetType::IsPlace(targetType); }

PinPlacement::Placed PinPlacement::Place(glm::vec2 d, float halfSize, bool edgeKept, bool shown) {
  // A NaN half size fails the test as well and becomes 0.
  const float h = halfSize > 0.0f ? halfSize : 0.0f;  // a clamp needs lo <= hi
  Placed out;
  out.shown = shown;
  for (int axis = 0; axis < 2; ++axis) {  // x before z
    const float v = d[axis];
    float& drawn = out.drawn[axis];
    if (std::isnan(v)) {
      drawn = kHiddenOffset;
      out.shown = false;
    } else if (edgeKept || (v > -kHideDistance && v < kHideDistance)) {
      drawn = std::clamp(v, -h, h);
    } else {
      drawn = v >= kHideDistance ? kHiddenOffset : -kHiddenOffset;
      out.shown = false;
    }
  }
  const auto inside = [](float v) { return v > -kHideDistance && v < kHideDistance; };
  // With halfSize 10, a hidden pin at d (20, 3) is drawn at (18, 3) and stays hidden; at (12, 3)
  // it is drawn at (10, 3) and shows again.
  if (!out.shown && inside(out.drawn.x) && inside(out.drawn.y)) out.shown = true;
  return out;
}

glm::vec3 PinPlacement::WorldPosition(const glm::vec3& arrow, glm::vec2 drawn, float mapScale, float guiScale) {
  return {arrow.x - drawn.x * mapScale * guiScale, arrow.y - drawn.y * mapScale * guiScale, 0.0f};
}
