/*
 * Counts positions by x and z, provided the waypoint's own height lies within the bounds.
 */
#include "level/waypoints/ZoneHeadcount.hpp"

namespace ZoneHeadcount {

int Count(const engine::Bounds& zone, float waypointHeight, const std::vector<glm::vec3>& positions) {
  int n = 0;
  for (const glm::vec3& p : positions) n += zone.Contains({p.x, waypointHeight, p.z}) ? 1 : 0;
  return n;
}

}  // namespace ZoneHeadcount
