#pragma once
namespace engine {
class TypeRegistry;
// The engine's own components that content can attach.
void RegisterEngineTypes(TypeRegistry& types);
}  // namespace engine
