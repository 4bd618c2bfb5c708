#pragma once
namespace engine { class TypeRegistry; }

// The level director's components that content can attach (waypoints, the level orchestrator,
// the world's props and cameras, the story director).
void RegisterLevelTypes(engine::TypeRegistry& types);
