/*
 * Registers the base components by name alone, without fields, so content can attach them but sets
 * no values through these entries.
 */
#include "foundation/base/BaseTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "foundation/base/EmptyComponents.hpp"
#include "foundation/base/LibUtils.hpp"
#include "foundation/base/MegaObject.hpp"

void RegisterBaseTypes(engine::TypeRegistry& types) {
  types.Register<MegaObject>("MegaObject");
  types.Register<Entity>("Entity");
  types.Register<Dimmer>("Dimmer");
  types.Register<layout>("layout");
  // The content name writes the C++ scope with a dot.
  types.Register<LibUtils::ObjectProps>("LibUtils.ObjectProps");
}
