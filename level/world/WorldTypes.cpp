#include "level/world/WorldTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/view/Camera.hpp"
#include "engine/view/Outline.hpp"
#include "level/world/CheckForWallVisibility.hpp"
#include "level/world/DoorHandler.hpp"
#include "level/world/ExitZone.hpp"
#include "level/world/SpawnPointBaseHandler.hpp"

void RegisterWorldTypes(engine::TypeRegistry& types) {
  types.Register<ExitZone>("ExitZone")
      .Field("nextScene", &ExitZone::nextScene)
      .Field("leavingScene", &ExitZone::leavingScene)
      .Field("enteredScene", &ExitZone::enteredScene);
  types.Register<DoorHandler>("DoorHandler");
  types.Register<CheckForWallVisibility>("CheckForWallVisibility")
      .Field("player", &CheckForWallVisibility::player)
      .Field("playerCamera", &CheckForWallVisibility::playerCamera)
      .Field("playerHighlightEffect", &CheckForWallVisibility::playerHighlightEffect)
      .Field("fadeSpeed", &CheckForWallVisibility::fadeSpeed)
      .Field("RayLength", &CheckForWallVisibility::RayLength)
      .Operation("SetPlayerAndCamera", &CheckForWallVisibility::SetPlayerAndCamera);
  types.Register<SpawnPointBaseHandler>("SpawnPointBaseHandler").Field("baseID", &SpawnPointBaseHandler::baseID);
}
