#pragma once
namespace engine { class TypeRegistry; }

// The production, research and task components that content can attach.
void RegisterProductionTypes(engine::TypeRegistry& types);
