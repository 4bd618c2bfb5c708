#pragma once
namespace engine { class TypeRegistry; }

// Every component type of the foundation that content can attach.
void RegisterFoundationTypes(engine::TypeRegistry& types);
