#pragma once
// The bundled start-up scene "Globals" also carries long-lived managers of layers above the
// player (the story director, the popup queue, ...). A test of a lower layer that boots it registers these empty
// stand-ins under their names, so the scene loads; the stand-ins do nothing and the global
// object's fields for them stay empty.
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "foundation/global/Global.hpp"

namespace game_test {

class HigherLayerStandIn : public engine::Behaviour {};

inline void RegisterHigherLayerStandIns(engine::TypeRegistry& types) {
  struct Manager {
    const char* name;
    std::vector<const char*> fields;  // set in the scene, read by nobody here
  };
  const Manager managers[] = {{"StoryManager", {}}, {"PopupsManager", {"popupTemplate"}}};
  for (const Manager& m : managers) {
    if (types.Has(m.name)) continue;
    auto standIn = types.Register<HigherLayerStandIn>(m.name);
    for (const char* field : m.fields)
      standIn.FieldWith(field, [](HigherLayerStandIn&, const nlohmann::json&, engine::LoadContext&) {});
    types.Extend<Global>("Global").FieldWith(m.name, [](Global&, const nlohmann::json&, engine::LoadContext&) {});
  }
}

}  // namespace game_test
