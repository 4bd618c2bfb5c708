#pragma once
// A route's characters are to be spawned (Began), or a route came to its end (Ended).
#include <memory>

#include "foundation/events/GameEvent.hpp"
#include "foundation/events/EventPayloadTypes.hpp"

struct RouteEvent : GameEvent {
  enum class Phase : int { Began = 0, Ended = 1 };

  Phase phase{};
  int friendlyRouteID = 0;  // exactly one of the two ids is set
  int enemiesRouteID = 0;
  std::shared_ptr<DictTypes::FriendlyRoutes> friendlyRouteData{};
  std::shared_ptr<DictTypes::EnemiesRoutes> enemiesRouteData{};
  int permanentPatrolZoneID = 0;  // waypoint where spawned hostiles patrol for good

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("phase", phase);
    f("friendlyRouteID", friendlyRouteID);
    f("enemiesRouteID", enemiesRouteID);
    f("friendlyRouteData", friendlyRouteData);
    f("enemiesRouteData", enemiesRouteData);
    f("permanentPatrolZoneID", permanentPatrolZoneID);
  }
};

inline const char* EnumName(RouteEvent::Phase v) {
  switch (v) {
    case RouteEvent::Phase::Began: return "Began";
    case RouteEvent::Phase::Ended: return "Ended";
  }
  return nullptr;
}
