#pragma once
// Registers the view components (cameras, renderers, highlight, the player's controller) for
// content.
namespace engine {

class TypeRegistry;
void RegisterViewTypes(TypeRegistry& types);

}  // namespace engine
