#include "player/PlayerTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "foundation/global/Global.hpp"
#include "player/state/PlayerData.hpp"

void RegisterPlayerTypes(engine::TypeRegistry& types) {
  // Operations by name: the delayed calls after a weapon switch and after an item banner.
  types.Register<PlayerData>("PlayerData")
      .Operation("dressingEvent", &PlayerData::dressingEvent)
      .Operation("resetLastNotify", &PlayerData::resetLastNotify);
  types.Extend<Global>("Global").Field("PlayerData", &Global::PlayerData);
}
