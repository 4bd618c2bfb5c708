#pragma once
namespace engine { class TypeRegistry; }

// The HUD and window components that content can attach.
void RegisterUiTypes(engine::TypeRegistry& types);
