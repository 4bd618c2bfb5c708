#pragma once
// Spawn orders from route rows: the order of a whole route, and the order each of its
// characters receives.
#include "foundation/data/records/DictCharacters.hpp"
#include "level/manager/GameManager.hpp"

namespace RouteOrder {

// A friendly route: side 1, patrol circle "0", no permanent patrol zone.
GameManager::BaseEventData FromFriendly(const DictTypes::FriendlyRoutes& row);
// A hostile route: side 2, not centred, no animation, the row's patrol circle, and the zone
// the raiser binds the characters to.
GameManager::BaseEventData FromEnemies(const DictTypes::EnemiesRoutes& row, int permanentPatrolZoneID);

// The order of the character at `index` (from 0): the route's fields, its delay times the
// index, its side as route type and no attack type (the spawner applies that itself).
GameManager::EventData ForCharacter(const GameManager::BaseEventData& route, int index);

// Only walking (2) and sleeping (3) routes make characters.
inline bool Spawns(const GameManager::EventData& order) {
  return order.generation_type == 2 || order.generation_type == 3;
}

}  // namespace RouteOrder
