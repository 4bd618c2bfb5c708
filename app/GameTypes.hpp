#pragma once
namespace engine { class TypeRegistry; }

// Every component type of the game that content can attach: each subsystem library's own
// registration, in layer order.
void RegisterGameTypes(engine::TypeRegistry& types);
