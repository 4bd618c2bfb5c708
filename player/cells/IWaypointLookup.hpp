#pragma once
// What the pin rebuild needs of a level's waypoint object: its waypoint number and the zone
// point it stands for. Player declares it; the level's waypoint component implements it, so the
// item factory finds waypoints without depending on the level.
class IWaypointLookup {
 public:
  virtual ~IWaypointLookup() = default;
  // The waypoint's number; the key of target pins of kinds 11 and 12 and of building pins.
  virtual int WaypointId() const = 0;
  // The zone point it stands for; the key of target pins of kind 33.
  virtual int ZonePointId() const = 0;
};
