#pragma once
// Registers the game-service client's content fields.
namespace engine {
class TypeRegistry;
}

void RegisterNetTypes(engine::TypeRegistry& types);
