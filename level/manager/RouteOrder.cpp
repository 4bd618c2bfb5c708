/*
 * Copies a route row into an order for the whole route, then derives from that order the one a
 * single character gets. The two row builders mark the side in both routeType and playerSide, 1
 * for friendly and 2 for hostile, and ForCharacter later reads the side back from playerSide. The
 * functions keep no state, so a result depends on the arguments alone.
 */
#include "level/manager/RouteOrder.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace RouteOrder {
namespace {

// An absent text column counts as "0" (none), like the content's own "0".
std::string TextOrNone(const std::optional<std::string>& text) { return text ? *text : "0"; }

}  // namespace

GameManager::BaseEventData FromFriendly(const DictTypes::FriendlyRoutes& row) {
  GameManager::BaseEventData order;
  order.generation_type = row.generation_type;
  order.finish_zone = row.finish_zone;
  order.finish_zone_type = row.finish_zone_type;
  order.delay = row.delay;
  order.speed = row.speed;
  order.is_waiting = row.is_waiting;
  order.next_main_scenario = row.next_main_scenario;
  order.next_extra_scenario = row.next_extra_scenario;
  order.animation = TextOrNone(row.animation);
  order.is_center = row.is_center;
  order.attackType = row.attack_type;
  // A row without a type gives an empty string here, unlike the text columns that go through
  // TextOrNone and become "0".
  order.characterType = row.friendly_type.value_or("");
  order.startZone = row.start_zone;
  order.routeType = 1;
  order.routeID = row.id;
  order.playerSide = 1;
  order.permanentPatrolZoneID = 0;
  // patrolCircle keeps its "0" (none).
  return order;
}

// is_waiting and the two next-scenario fields are not set here, so they keep the defaults of
// BaseEventData.
GameManager::BaseEventData FromEnemies(const DictTypes::EnemiesRoutes& row, int permanentPatrolZoneID) {
  GameManager::BaseEventData order;
  order.generation_type = row.generation_type;
  order.finish_zone = row.finish_zone;
  order.finish_zone_type = row.finish_zone_type;
  order.delay = row.delay;
  order.speed = row.speed;
  order.attackType = row.attack_type;
  order.characterType = row.enemy_type.value_or("");
  order.startZone = row.start_zone;
  order.routeType = 2;
  order.routeID = row.id;
  order.playerSide = 2;
  order.is_center = 0;
  // animation keeps its "0" (none).
  order.permanentPatrolZoneID = permanentPatrolZoneID;
  order.patrolCircle = TextOrNone(row.patrol_circle);
  return order;
}

// Staggers the characters of a route: with a delay of 3, index 0 gets 0, index 1 gets 3 and index
// 2 gets 6.
GameManager::EventData ForCharacter(const GameManager::BaseEventData& route, int index) {
  GameManager::EventData order;
  order.generation_type = route.generation_type;
  order.finish_zone = route.finish_zone;
  order.finish_zone_type = route.finish_zone_type;
  order.speed = route.speed;
  order.is_waiting = route.is_waiting;
  order.next_main_scenario = route.next_main_scenario;
  order.next_extra_scenario = route.next_extra_scenario;
  order.routeID = route.routeID;
  order.animation = route.animation;
  order.is_center = route.is_center;
  order.patrolCircle = route.patrolCircle;
  // Widened and clamped: a large delay from the data times the index must not overflow.
  const long long delay = static_cast<long long>(route.delay) * index;
  // With a delay of 2000000000 and index 2 the product is 4000000000, which a 32-bit int cannot
  // hold, so it becomes 2147483647.
  order.delay = static_cast<int>(std::clamp<long long>(delay, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  order.routeType = route.playerSide;
  order.attackType = 0;
  return order;
}

}  // namespace RouteOrder
