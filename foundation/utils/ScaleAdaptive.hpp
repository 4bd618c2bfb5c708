#pragma once
// Scales a window's content by the screen's shape, r = height / width:
//   [0.57, 0.65] -> 0.9, [0.65, 0.73] -> 0.8, [0.73, 0.8] -> 0.75, [0.8, 0.9] -> 0.7,
// as (s, s, 0). The bands are closed and the later one wins at a shared bound; outside them the
// scale stays. Logs "<height> x <width>".
#include "engine/core/Transform.hpp"

namespace Utils {

void ScaleAdaptive(engine::Transform& transform, int screenWidth, int screenHeight);
// With the current screen size.
void ScaleAdaptive(engine::Transform& transform);

}  // namespace Utils
