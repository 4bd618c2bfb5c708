#include "combat/CombatTypes.hpp"

#include "engine/core/TypeRegistry.hpp"

void RegisterCombatTypes(engine::TypeRegistry& types) {
  (void)types;
}
