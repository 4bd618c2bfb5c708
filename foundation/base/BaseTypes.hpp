#pragma once
namespace engine { class TypeRegistry; }

// Makes the scripted-object bases attachable from content.
void RegisterBaseTypes(engine::TypeRegistry& types);
