#pragma once
namespace engine { class TypeRegistry; }

// The UI widgets content can attach.
void RegisterUiWidgetTypes(engine::TypeRegistry& types);
