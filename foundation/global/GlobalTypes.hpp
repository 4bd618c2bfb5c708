#pragma once
namespace engine { class TypeRegistry; }

// Global, Settings, Variables and DoNotDestroy for content.
void RegisterGlobalTypes(engine::TypeRegistry& types);
