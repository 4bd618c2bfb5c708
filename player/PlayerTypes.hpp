#pragma once
namespace engine { class TypeRegistry; }

// The player-state components that content can attach, and their place on the global object.
void RegisterPlayerTypes(engine::TypeRegistry& types);
