#pragma once
// Content registration of the look-around cameras and the small movers of scenes.
namespace engine {
class TypeRegistry;
}

void RegisterCameraTypes(engine::TypeRegistry& types);
