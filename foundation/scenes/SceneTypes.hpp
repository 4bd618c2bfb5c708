#pragma once
namespace engine { class TypeRegistry; }

// The start-up component and the scene loader for content.
void RegisterSceneTypes(engine::TypeRegistry& types);
