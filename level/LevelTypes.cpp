#include "level/LevelTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "level/cameras/CameraTypes.hpp"
#include "level/waypoints/WaypointManager.hpp"
#include "level/world/WorldTypes.hpp"

void RegisterLevelTypes(engine::TypeRegistry& types) {
  types.Register<WaypointManager>("WaypointManager")
      .Field("waypointID", &WaypointManager::waypointID)
      .Field("zonePointType", &WaypointManager::zonePointType)
      .Field("zonePointID", &WaypointManager::zonePointID);
  RegisterWorldTypes(types);
  RegisterCameraTypes(types);
}
