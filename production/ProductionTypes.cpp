#include "production/ProductionTypes.hpp"

#include "engine/core/TypeRegistry.hpp"

void RegisterProductionTypes(engine::TypeRegistry& types) {
  (void)types;
}
