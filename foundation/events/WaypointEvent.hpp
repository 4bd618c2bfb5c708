#pragma once
// Someone reached or left a waypoint.
#include "foundation/events/GameEvent.hpp"

struct WaypointEvent : GameEvent {
  enum class Status : int { Leaved = 0, Reached = 1 };

  Status status{};
  int waypointID = 0;  // 0: a character reached its current target point
  int characterID = 0;  // 0 for the player, else the enemy type id
  int friendlyRouteID = 0;
  int enemiesRouteID = 0;

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("status", status);
    f("waypointID", waypointID);
    f("characterID", characterID);
    f("friendlyRouteID", friendlyRouteID);
    f("enemiesRouteID", enemiesRouteID);
  }
};

inline const char* EnumName(WaypointEvent::Status v) {
  switch (v) {
    case WaypointEvent::Status::Leaved: return "Leaved";
    case WaypointEvent::Status::Reached: return "Reached";
  }
  return nullptr;
}
