#include "level/world/WorldTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "level/world/DoorHandler.hpp"
#include "level/world/ExitZone.hpp"
#include "level/world/SpawnPointBaseHandler.hpp"

void RegisterWorldTypes(engine::TypeRegistry& types) {
  types.Register<ExitZone>("ExitZone")
      .Field("nextScene", &ExitZone::nextScene)
      .Field("leavingScene", &ExitZone::leavingScene)
      .Field("enteredScene", &ExitZone::enteredScene);
  types.Register<DoorHandler>("DoorHandler");
  types.Register<SpawnPointBaseHandler>("SpawnPointBaseHandler").Field("baseID", &SpawnPointBaseHandler::baseID);
}
