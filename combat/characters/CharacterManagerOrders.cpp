// A character's own orders: re-routing by route events (generation type 1) and the guarded
// zones' call to patrol.
#include <cstdint>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "combat/characters/CharacterManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictCharacters.hpp"
#include "foundation/events/RouteEvent.hpp"
#include "foundation/events/WaypointEvent.hpp"
#include "foundation/global/Services.hpp"
#include "level/manager/RouteOrder.hpp"

namespace {

// Whether a list entry is this id: numbers only (a text "5" or a bool names nobody); a
// fraction never equals a whole id.
bool IsId(const nlohmann::json& entry, int id) {
  if (entry.is_number_unsigned()) return id >= 0 && entry.get<std::uint64_t>() == static_cast<std::uint64_t>(id);
  if (entry.is_number_integer()) return entry.get<std::int64_t>() == id;
  if (entry.is_number_float()) return entry.get<double>() == static_cast<double>(id);
  return false;
}

}  // namespace

void CharacterManager::OnRouteEvent(std::shared_ptr<RouteEvent> ev) {
  if (!ev || ev->phase == RouteEvent::Phase::Ended) return;
  if (ev->friendlyRouteID == 0 && ev->enemiesRouteID == 0) return;
  try {
    DataManager* dictionary = Services::Dictionary();
    if (!dictionary) return;
    const BaseEventData row =
        ev->friendlyRouteID != 0
            ? RouteOrder::FromFriendly(*dictionary->GetRowData<DictTypes::FriendlyRoutes>(ev->friendlyRouteID))
            : RouteOrder::FromEnemies(*dictionary->GetRowData<DictTypes::EnemiesRoutes>(ev->enemiesRouteID),
                                      ev->permanentPatrolZoneID);
    GetEventFromBase(row);
  } catch (const std::exception& e) {
    // This character keeps its order; the bus goes on to the other listeners.
    engine::Log::Error("CharacterManager " + gameObject().name() + ": route not applied: " + e.what());
  }
}

void CharacterManager::GetEventFromBase(const BaseEventData& row) {
  if (row.generation_type != 1) return;
  const nlohmann::json list = nlohmann::json::parse(row.characterType, nullptr, false);
  if (!list.is_array()) {
    engine::Log::Warning("CharacterManager " + gameObject().name() + ": route " + std::to_string(row.routeID) +
                         " lists its characters as '" + row.characterType.substr(0, 60) + "', not a JSON array; stays");
    return;
  }
  int position = 0;
  for (const nlohmann::json& entry : list) {
    ++position;
    if (!IsId(entry, characterID)) continue;
    if (baseAnimation != "0" && animator) animator->CrossFade("Idle", 0.0f);
    movingToWaypoint = false;
    toWaypointCenter = row.is_center;
    routeID = row.routeID;
    routeType = row.routeType;
    playerSide = row.playerSide;  // the tag stays: a friend on an enemies route is still "Character"
    if (engine::NavMeshAgent* a = agent.Get()) a->SetSpeed(row.speed);
    patrolWaypoint = 0;
    isPatrolling = false;
    if (row.attackType == 4 || row.attackType == 2) {
      isPatrolling = true;
      patrolCircle = row.patrolCircle;
      if (row.attackType == 2) patrolWaypoint = row.finish_zone;
    }
    // Staggered departures: the n-th listed character waits n times the route's delay.
    if (row.delay > 0) delay = static_cast<float>(position) * static_cast<float>(row.delay);
    isWaitingForPlayer = row.is_waiting == 1;
    if (row.finish_zone_type == 2) {
      currentWaypoint = row.finish_zone;
      actionType = "moveToCharacter";
    } else if (row.finish_zone_type == 1) {
      currentWaypoint = row.finish_zone;
      actionType = "moveToWaypoint";
      lastWaypointID = row.finish_zone;
    }
  }
}

void CharacterManager::OnWaypointLeaved(std::shared_ptr<WaypointEvent> ev) {
  if (!ev || permanentPatrolZoneID == 0 || playerSide == 1) return;
  if (ev->characterID != 0 || ev->waypointID != permanentPatrolZoneID) return;
  isPatrolling = true;
  currentWaypoint = 0;
  patrolWaypoint = permanentPatrolZoneID;
  actionType = "moveToWaypoint";
}
