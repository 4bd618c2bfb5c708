/*
 * Registers the character task panel under its type name, with SelectTarget as an operation
 * content can call.
 */
#include "production/ProductionTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "production/tasks/CharsTaskController.hpp"

void RegisterProductionTypes(engine::TypeRegistry& types) {
  types.Register<CharsTaskController>("CharsTaskController").Operation("SelectTarget", &CharsTaskController::SelectTarget);
}
