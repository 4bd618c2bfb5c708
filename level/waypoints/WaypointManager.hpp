#pragma once
// One waypoint of a level ("Waypoint" + number, tag "Waypoint"): its number and the zone it
// stands for (0 plain, 1 building, 2 character, 3, 31 and 32 gated zones, 5 sleeping place).
#include "engine/core/Behaviour.hpp"
#include "player/cells/IWaypointLookup.hpp"

class WaypointManager : public engine::Behaviour, public IWaypointLookup {
 public:
  int waypointID = 0;
  int zonePointType = 0;
  int zonePointID = 0;

  int WaypointId() const override { return waypointID; }
  int ZonePointId() const override { return zonePointID; }
};
