#pragma once
// The bundled start-up scene "Globals" also carries long-lived managers of layers above the
// player (the story director, ...). A test of a lower layer that boots it registers these empty
// stand-ins under their names, so the scene loads; the stand-ins do nothing and the global
// object's fields for them stay empty.
#include "engine/core/Behaviour.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "foundation/global/Global.hpp"

namespace game_test {

class HigherLayerStandIn : public engine::Behaviour {};

inline void RegisterHigherLayerStandIns(engine::TypeRegistry& types) {
  for (const char* name : {"StoryManager"}) {
    if (types.Has(name)) continue;
    types.Register<HigherLayerStandIn>(name);
    types.Extend<Global>("Global").FieldWith(name, [](Global&, const nlohmann::json&, engine::LoadContext&) {});
  }
}

}  // namespace game_test
