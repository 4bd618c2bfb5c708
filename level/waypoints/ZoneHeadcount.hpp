#pragma once
// Who counts as standing in a waypoint's zone: a position inside the zone collider's bounds once
// its height is replaced by the waypoint's own height, so a body on a roof above the zone still
// counts.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Bounds.hpp"

namespace ZoneHeadcount {

int Count(const engine::Bounds& zone, float waypointHeight, const std::vector<glm::vec3>& positions);

}  // namespace ZoneHeadcount
