#include "level/LevelTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "foundation/global/Global.hpp"
#include "level/story/StoryManager.hpp"
#include "level/waypoints/WaypointManager.hpp"

void RegisterLevelTypes(engine::TypeRegistry& types) {
  types.Register<WaypointManager>("WaypointManager")
      .Field("waypointID", &WaypointManager::waypointID)
      .Field("zonePointType", &WaypointManager::zonePointType)
      .Field("zonePointID", &WaypointManager::zonePointID);
  types.Register<StoryManager>("StoryManager");
  types.Extend<Global>("Global").Field("StoryManager", &Global::StoryManager);
}
