#include "foundation/FoundationTypes.hpp"

#include "engine/EngineTypes.hpp"
#include "foundation/base/BaseTypes.hpp"

void RegisterFoundationTypes(engine::TypeRegistry& types) {
  engine::RegisterEngineTypes(types);
  RegisterBaseTypes(types);
}
