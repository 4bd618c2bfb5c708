#pragma once
// Content registration of the world's props: exits, doors, spawn points, wall visibility.
namespace engine {
class TypeRegistry;
}

void RegisterWorldTypes(engine::TypeRegistry& types);
