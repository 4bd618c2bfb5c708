#pragma once
// Content registration of the sound manager.
namespace engine {
class TypeRegistry;
}

void RegisterAudioTypes(engine::TypeRegistry& types);
