#pragma once
namespace engine {
class TypeRegistry;
// The colliders' and the rigid body's content fields.
void RegisterPhysicsTypes(TypeRegistry& types);
}  // namespace engine
